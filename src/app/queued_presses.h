// Presses asked for by the console's `press`, delivered at the start of the next frame like a player's tap.
#pragma once

#include <vector>

#include "engine/engine.h"
#include "engine/widgets.h"

namespace app {

class QueuedPresses : public engine::Service {
 public:
  explicit QueuedPresses(engine::Engine&) {}
  void press(engine::Button& button) { pending_.emplace_back(&button); }
  void beginFrame() override;
  int order() const override { return -10; }

 private:
  std::vector<engine::Weak<engine::Button>> pending_;
};

}  // namespace app
