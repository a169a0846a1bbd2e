// The console's dump of the map menus' selection and the advertisement cool-down.
#pragma once

#include "engine/json.h"

namespace game {

void dumpMapUISys(engine::JsonWriter& json);

}  // namespace game
