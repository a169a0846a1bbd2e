#include "app/game_app.h"

#include <fstream>
#include <iostream>
#include <thread>

#include "app/asset_root.h"
#include "app/content_check.h"
#include "app/object_path.h"
#include "app/version.h"
#include "engine/audio.h"
#include "engine/focus.h"
#include "engine/headless_renderer.h"
#include "engine/platform.h"
#include "engine/preferences.h"
#include "engine/random.h"
#include "engine/resources.h"
#include "engine/window_loop.h"
#include "engine/window_renderer.h"
#include "game/game.h"

namespace app {

namespace {

constexpr float kHeadlessFrame = 1.0f / 60.0f;

std::filesystem::path assetFolder(const Options& options) {
  return options.assetsDir.empty() ? defaultAssetFolder(runningExecutable())
                                   : std::filesystem::path(options.assetsDir);
}

}  // namespace

GameApp::GameApp(Options options)
    : options_(std::move(options)), engine_(std::make_unique<engine::Engine>()) {}

GameApp::~GameApp() {
  // The scene and the systems go before the renderer whose textures they may hold.
  engine_.reset();
  renderer_.reset();
}

bool GameApp::setUp(std::ostream& err) {
  engine::Engine& e = *engine_;
  std::filesystem::path assets = assetFolder(options_);
  std::error_code ec;
  if (!std::filesystem::is_directory(assets, ec)) {
    err << "rpg: the asset folder " << assets.string() << " does not exist\n";
    return false;
  }
  e.service<engine::Resources>().setRoot(assets);

  auto& platform = e.service<engine::Platform>();
  if (!options_.dataDir.empty()) platform.setDataFolder(options_.dataDir);
  const std::filesystem::path& data = platform.dataFolder();
  if (!e.log().openFile(data / "rpg.log"))
    err << "rpg: cannot write the log file " << (data / "rpg.log").string() << " (going on without it)\n";
  e.log().info("app", std::string("The Silent Bells ") + version() + ", data folder " + data.string());
  e.service<engine::Preferences>().setFile(data / "preferences.ini");
  if (!options_.deviceLanguage.empty()) platform.setDeviceLanguageOverride(options_.deviceLanguage);
  if (options_.seed) e.service<engine::Random>().seed(*options_.seed);
  // A headless run has its renderer at once. In a window the game boots between the start of the video and
  // the window, while workers find the fonts (and load a software OpenGL driver), so that the title shows
  // as soon as the renderer is there; the sound device then opens in the background.
  std::string error;
  if (!(options_.headless ? startHeadless(error) : engine::WindowRenderer::startVideo(error))) {
    err << "rpg: " << error << '\n';
    return false;
  }
  game::install(e, game::Settings{options_.configDir, options_.language});
  if (!e.loadSceneNow(game::firstSceneName())) {
    err << "rpg: the first scene could not be built (see " << e.log().filePath().string() << ")\n";
    return false;
  }
  // The boot runs in the first scene's first frame.
  e.frame(kHeadlessFrame);
  if (!options_.headless) {
    renderer_ = engine::WindowRenderer::create(error);
    if (!renderer_) {
      err << "rpg: " << error << '\n';
      return false;
    }
    e.service<engine::Audio>().openInBackground();
  }
  bootFault_ = game::bootFault(e);
  return bootFault_.empty();
}

bool GameApp::startHeadless(std::string& error) {
  engine_->service<engine::Audio>().open(false);
  renderer_ = engine::HeadlessRenderer::create(error);
  return renderer_ != nullptr;
}

int GameApp::stoppedBoot() {
  // The fault itself is already in the log and on standard error.
  if (options_.headless || !options_.script.empty()) return 3;
  std::vector<std::string> lines = {"The game could not start.", "", bootFault_, "",
                                    "Log: " + engine_->log().filePath().string()};
  engine::runMessageLoop(static_cast<engine::WindowRenderer&>(*renderer_), lines, options_.frames);
  return 3;
}

int GameApp::run(std::istream& standardInput, std::ostream& out, std::ostream& err) {
  // The check needs neither a window nor a sound device.
  if (options_.checkContent) return runContentCheck(assetFolder(options_), options_.configDir, out, err);
  // A script that cannot be read is a bad command line, found before the game starts.
  std::ifstream file;
  if (!options_.script.empty() && options_.script != "-") {
    std::error_code ec;
    if (std::filesystem::is_directory(options_.script, ec)) {
      err << "rpg: the script " << options_.script << " is a directory, not a file\n";
      return 2;
    }
    file.open(options_.script);
    if (!file) {
      err << "rpg: cannot read the script " << options_.script << '\n';
      return 2;
    }
  }
  if (!setUp(err)) return bootFault_.empty() ? 3 : stoppedBoot();
  if (!options_.script.empty()) {
    Console console(*this);
    if (options_.frames) console.limitFrames(*options_.frames);
    return console.run(options_.script == "-" ? standardInput : file, out, err);
  }
  if (options_.headless) {
    if (!options_.frames) {
      err << "rpg: --headless needs --script or --frames\n";
      return 2;
    }
    for (long i = 0; i < *options_.frames && !engine_->quitRequested(); ++i) advanceFrame();
    return engine_->exitCode();
  }
  return engine::runWindowLoop(*engine_, static_cast<engine::WindowRenderer&>(*renderer_), options_.frames);
}

void GameApp::advanceFrame() {
  engine_->frame(kHeadlessFrame);
  // A scripted run in a window shows what it does; headless frames are drawn only for screenshots.
  if (options_.headless) return;
  if (renderer_->drawFrame(*engine_)) engine::noteFramePresented(engine_->log());
  if (options_.realTime) waitForNextFrame();
}

// Sleeps out the rest of the frame's 1/60 s, as play does, so a script's run costs what play costs. A frame
// that ran late starts the count afresh instead of hurrying the next ones.
void GameApp::waitForNextFrame() {
  constexpr auto kFrame = std::chrono::microseconds(16667);
  auto now = std::chrono::steady_clock::now();
  nextFrame_ += kFrame;
  if (nextFrame_ < now)
    nextFrame_ = now;
  else
    std::this_thread::sleep_until(nextFrame_);
}

bool GameApp::screenshot(const std::string& file, std::string& error) {
  renderer_->drawFrame(*engine_);
  return renderer_->screenshot(file, error);
}

std::string GameApp::dump() {
  engine::JsonWriter json;
  json.beginObject();
  json.key("scene").value(engine_->activeSceneName());
  game::dumpState(*engine_, json);
  const auto& focus = engine_->service<engine::FocusNavigator>();
  json.key("focus");
  if (focus.focused() && focus.focusedLayer())
    json.value(pathBelow(*focus.focusedLayer(), focus.focused()->object()));
  else
    json.null();
  json.endObject();
  return json.str();
}

std::string GameApp::debugCommand(const std::vector<std::string>& words) {
  return game::debugCommand(*engine_, words);
}

}  // namespace app
