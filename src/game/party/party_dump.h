// The console's dump of the live game state and the learned skills.
#pragma once

#include "engine/json.h"

namespace game {

void dumpSaveSys(engine::JsonWriter& json);
void dumpSkillSys(engine::JsonWriter& json);

}  // namespace game
