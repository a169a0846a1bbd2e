// The story engine's part of the automation console: its keys of `dump` and the `story G` command.
#pragma once

#include <string>
#include <vector>

#include "engine/json.h"

namespace game {

// Writes "StorySys": {"_heroStoryDate": [[k, v], ...] in the order set, "m_curStoryId", "m_curStoryGroupId"}
// into an open object; nothing before the boot.
void dumpStory(engine::JsonWriter& json);
// `story G`: plays group G as the game would. Returns an error, empty on success.
std::string storyCommand(const std::vector<std::string>& words);

}  // namespace game
