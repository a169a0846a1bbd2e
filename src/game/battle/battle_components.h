// The battle's components as layouts name them.
#pragma once

#include "engine/layout.h"

namespace game {

void registerBattleComponents(engine::Layouts& layouts);

}  // namespace game
