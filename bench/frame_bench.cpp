// One frame of the game on the shipped village map, with the hero walking: the logic alone, and the logic
// with the frame drawn through the headless (software) renderer; and a frame of the elder's first words
// being typed out, drawn.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <string>

#include "engine/engine.h"
#include "engine/headless_renderer.h"
#include "engine/input.h"
#include "engine/platform.h"
#include "engine/resources.h"
#include "game/game.h"
#include "game/map/map_sys.h"
#include "game/story/story_sys.h"
#include "game/story/story_wnd.h"

namespace {

// The game on the village road, the hero standing, the elder's opening already heard (else his dialogue
// holds the hero still) unless `opening`.
void enterVillage(engine::Engine& engine, bool opening = false) {
  engine.log().setEcho(false);
  std::filesystem::path data = std::filesystem::temp_directory_path() / "rpg-bench-data";
  engine.service<engine::Resources>().setRoot(RPG_ASSETS);
  engine.service<engine::Platform>().setDataFolder(data);
  game::install(engine, game::Settings{});
  engine.loadSceneNow(game::firstSceneName());
  for (int i = 0; i < 3; ++i) engine.frame(1.0f / 60);
  if (!opening) game::StorySys::Instance->setStoryDate(1, 1);
  game::MapSys::Instance->WarpMap(1, {20, -15.5f});
  for (int i = 0; i < 10; ++i) engine.frame(1.0f / 60);
}

std::unique_ptr<engine::HeadlessRenderer> makeRenderer(benchmark::State& state) {
  std::string error;
  std::unique_ptr<engine::HeadlessRenderer> renderer = engine::HeadlessRenderer::create(error);
  if (!renderer) state.SkipWithError(error.c_str());
  return renderer;
}

game::StoryWnd* shownStoryWindow(engine::Engine& engine) {
  game::StoryWnd* found = nullptr;
  for (engine::Object* root : engine.roots())
    root->walk([&found](engine::Object& o) {
      if (auto* window = o.getComponent<game::StoryWnd>(); window && o.activeInHierarchy()) found = window;
    });
  return found;
}

// Walks back and forth along the road, turning every two seconds.
class Walk {
 public:
  explicit Walk(engine::Engine& engine) : input_(engine.service<engine::Input>()) {}
  void step() {
    if (frames_++ % 120 == 0) {
      direction_ = -direction_;
      input_.setAxisOverride(direction_, 0);
    }
  }

 private:
  engine::Input& input_;
  float direction_ = 1;
  int frames_ = 0;
};

void BM_MapFrameWhileWalking(benchmark::State& state) {
  engine::Engine engine;
  enterVillage(engine);
  Walk walk(engine);
  for (auto _ : state) {
    walk.step();
    engine.frame(1.0f / 60);
  }
}
BENCHMARK(BM_MapFrameWhileWalking)->Unit(benchmark::kMicrosecond);

void BM_MapFrameDrawnWhileWalking(benchmark::State& state) {
  engine::Engine engine;
  enterVillage(engine);
  std::unique_ptr<engine::HeadlessRenderer> renderer = makeRenderer(state);
  if (!renderer) return;
  renderer->drawFrame(engine);
  Walk walk(engine);
  int drawn = 0;
  for (auto _ : state) {
    walk.step();
    engine.frame(1.0f / 60);
    drawn += renderer->drawFrame(engine) ? 1 : 0;
  }
  // A walking camera moves every frame: each frame is drawn.
  state.counters["drawn"] = benchmark::Counter(drawn, benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_MapFrameDrawnWhileWalking)->Unit(benchmark::kMicrosecond);

// The elder's first line typed out a letter every few frames, and typed again once it is whole.
void BM_DialogueFrameDrawnWhileTyping(benchmark::State& state) {
  engine::Engine engine;
  enterVillage(engine, true);
  game::StoryWnd* window = shownStoryWindow(engine);
  std::unique_ptr<engine::HeadlessRenderer> renderer = makeRenderer(state);
  if (!renderer) return;
  if (!window || !window->m_textWriteEffect) return state.SkipWithError("the elder's dialogue is not shown");
  game::TextWriteEffect& typing = *window->m_textWriteEffect;
  typing.StartEffect();
  int letters = 0, drawn = 0;
  for (auto _ : state) {
    if (!typing.isPlaying()) typing.StartEffect();
    const int before = typing.currentPos;
    engine.frame(1.0f / 60);
    drawn += renderer->drawFrame(engine) ? 1 : 0;
    letters += typing.currentPos > before ? 1 : 0;
  }
  state.counters["typed"] = benchmark::Counter(letters, benchmark::Counter::kAvgIterations);
  state.counters["drawn"] = benchmark::Counter(drawn, benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_DialogueFrameDrawnWhileTyping)->Unit(benchmark::kMicrosecond);

}  // namespace
