// The console's `set`: writes the live game state directly, through the game's own accessors.
#pragma once

#include <string>
#include <vector>

namespace game {

// `set switch K V`, `set money N`, `set bag ID N`, `set ad N`. Empty when done, else why not.
std::string setCommand(const std::vector<std::string>& words);

}  // namespace game
