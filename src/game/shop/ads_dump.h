// The console's dump of the advertisement service: which advertisements exist and the reward shown last.
#pragma once

#include "engine/json.h"

namespace game {

void dumpAdsSvc(engine::JsonWriter& json);

}  // namespace game
