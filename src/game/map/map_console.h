// What the automation console reads and does on the map.
#pragma once

#include <string>
#include <vector>

#include "engine/json.h"

namespace game {

// The "MapSys" key of `dump`: m_curMapId, m_heroPos and the live hero's position (null when there is none).
void dumpMapSys(engine::JsonWriter& json);
// `warp MAP X Y`: a warp as the game makes it; an error, empty on success.
std::string warpCommand(const std::vector<std::string>& words);

}  // namespace game
