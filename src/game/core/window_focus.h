// Keyboard and gamepad play of every window: the shown windows are the focus layers of the engine.
#pragma once

#include "engine/engine.h"

namespace game {

void installWindowFocus(engine::Engine& engine);

}  // namespace game
