// The game as the front ends see it: what it adds to an engine, where it starts, and what the console may
// ask.
#pragma once

#include <string>
#include <vector>

#include "engine/engine.h"
#include "engine/json.h"

namespace game {

// What the command line tells the game.
struct Settings {
  // Where the data tables are read from; empty: "Config/" below the asset root.
  std::string configDir;
  // The language chosen on the command line ("de", "device", ...); empty keeps the stored choice.
  std::string language;
};

// Registers the game's components and scenes with the engine.
void install(engine::Engine& engine, const Settings& settings);
// The scene the application starts in.
const char* firstSceneName();
// Why the boot stopped (a table fault), empty when it went through or has not run yet.
std::string bootFault(engine::Engine& engine);
// Writes the game's keys of the console's `dump` into an open JSON object.
void dumpState(engine::Engine& engine, engine::JsonWriter& json);
// The console's set-up commands (set, story, battle, warp); returns an error, empty on success.
std::string debugCommand(engine::Engine& engine, const std::vector<std::string>& words);

}  // namespace game
