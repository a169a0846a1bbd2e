// The short notice the player sees after saving or loading.
#pragma once

#include "engine/engine.h"

namespace game {

// Shows the text in the short notice; also logged as "notice <id>".
void showNotice(engine::Engine& engine, int textId);

}  // namespace game
