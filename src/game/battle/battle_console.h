// What the automation console reads and does in battle.
#pragma once

#include <string>
#include <vector>

#include "engine/json.h"

namespace game {

// The "BattleSys" key of `dump`: the battle id, both sides' records, the acting order, and the round's
// commands and who has acted.
void dumpBattleSys(engine::JsonWriter& json);
// `battle ID`: a battle started as a story group's end starts it; an error (the refusal), empty on success.
std::string battleCommand(const std::vector<std::string>& words);

}  // namespace game
