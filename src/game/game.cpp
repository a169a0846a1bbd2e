#include "game/game.h"

#include "game/core/window_root.h"

namespace game {

void install(engine::Engine& /*engine*/, const Settings& /*settings*/) {}

const char* firstSceneName() { return "Boot"; }

void dumpState(engine::Engine& engine, engine::JsonWriter& json) {
  json.key("windows").beginArray();
  for (const std::string& name : shownWindows(engine)) json.value(name);
  json.endArray();
  json.key("instances").beginArray().endArray();
}

std::string debugCommand(engine::Engine& /*engine*/, const std::vector<std::string>& words) {
  const std::string& command = words.front();
  if (command == "set") return "set: the game state is not built yet";
  if (command == "story") return "story: the story engine is not built yet";
  if (command == "battle") return "battle: battles are not built yet";
  return "warp: maps are not built yet";
}

}  // namespace game
