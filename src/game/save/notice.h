// The short notice: one line that hides itself after a second.
#pragma once

#include <string>

#include "engine/engine.h"

namespace game {

// Shows the text in the short notice; also logged as "notice <id>".
void showNotice(engine::Engine& engine, int textId);
// Shows words composed by the caller (a hero's name and a message); also logged.
void showNotice(engine::Engine& engine, const std::string& words);

}  // namespace game
