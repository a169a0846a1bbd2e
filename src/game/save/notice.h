// The short notice the player sees after saving or loading.
#pragma once

#include "engine/engine.h"

namespace game {

// Logged as "notice <id>" until the short-notice window exists.
void showNotice(engine::Engine& engine, int textId);

}  // namespace game
