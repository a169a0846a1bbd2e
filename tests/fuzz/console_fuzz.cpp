// Arbitrary bytes as a console script, run against a fresh headless game as `rpg --headless --script`
// would: every line parsed and run, the run held to a few hundred frames, saves, preferences, the log and
// screenshots kept inside a scratch folder. The game must end with an exit code, never crash or hang.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <string>

#include "app/game_app.h"

namespace {

namespace fs = std::filesystem;

constexpr std::size_t kMaxScript = 2048;
constexpr long kMaxFrames = 240;

const fs::path& scratch() {
  static const fs::path folder = [] {
    std::string pattern = (fs::temp_directory_path() / "rpg-console-fuzz-XXXXXX").string();
    if (!mkdtemp(pattern.data())) std::abort();
    return fs::path(pattern);
  }();
  return folder;
}

// Screenshots go to one file in the scratch folder, whatever the script names.
std::string confined(std::string_view script) {
  const std::string shot = "screenshot " + (scratch() / "shot.png").string();
  std::string out;
  std::istringstream lines{std::string(script)};
  for (std::string line; std::getline(lines, line);)
    out += (line.find("screenshot") != std::string::npos ? shot : line) + '\n';
  return out;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size > kMaxScript) return 0;
  const fs::path data_dir = scratch() / "data";
  fs::remove_all(data_dir);
  app::Options options;
  options.headless = true;
  options.dataDir = data_dir.string();
  options.seed = 1;
  options.script = "-";
  options.frames = kMaxFrames;
  std::istringstream script(confined(std::string_view(reinterpret_cast<const char*>(data), size)));
  std::ostringstream out, err;
  const int code = app::GameApp(options).run(script, out, err);
  if (code != 0 && code != 1) __builtin_trap();  // the game itself always starts
  return 0;
}
