// The console's dump of the live game state, the learned skills and the bag selection.
#pragma once

#include "engine/json.h"

namespace game {

void dumpSaveSys(engine::JsonWriter& json);
void dumpSkillSys(engine::JsonWriter& json);
void dumpBagSys(engine::JsonWriter& json);

}  // namespace game
