// The application: sets the engine up from the command line and runs the game in a window, headless, or
// under a console script.
#pragma once

#include <chrono>
#include <iosfwd>
#include <memory>

#include "app/console.h"
#include "app/options.h"
#include "engine/engine.h"

namespace engine {
class Renderer;
}

namespace app {

class GameApp : public ConsoleHost {
 public:
  explicit GameApp(Options options);
  ~GameApp() override;

  // Runs the whole application; returns the process's exit code.
  int run(std::istream& standardInput, std::ostream& out, std::ostream& err);

  engine::Engine& engine() override { return *engine_; }
  void advanceFrame() override;
  bool screenshot(const std::string& file, std::string& error) override;
  std::string dump() override;
  std::string debugCommand(const std::vector<std::string>& words) override;

 private:
  bool setUp(std::ostream& err);
  // The silent audio and the renderer of a headless run; false with `error` set when it cannot draw.
  bool startHeadless(std::string& error);
  // Reports a boot stopped by a table fault; returns the exit code.
  int stoppedBoot();
  void waitForNextFrame();

  Options options_;
  std::unique_ptr<engine::Engine> engine_;
  std::unique_ptr<engine::Renderer> renderer_;
  std::string bootFault_;
  std::chrono::steady_clock::time_point nextFrame_;
};

}  // namespace app
