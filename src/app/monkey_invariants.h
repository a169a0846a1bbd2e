// What the monkey run reads of the game: the rules of its state that no input may break, checked after every
// frame, and where the party is.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/engine.h"

namespace app {

// The first broken rule, described; empty when all hold: a known scene, every hero's and battler's HP and MP
// within 0 .. maximum, money and every bag count at least 0.
std::string brokenInvariant(const engine::Engine& engine);
// The id of the map being played, 0 outside the map scene.
int mapInPlay(const engine::Engine& engine);
// Where the hero stands, none outside the map scene.
std::optional<engine::Vec2> heroPosition(const engine::Engine& engine);
// The world places of what the hero may walk to on the map: warp points, characters, objects, story spots.
std::vector<engine::Vec2> placesToVisit(engine::Engine& engine);

}  // namespace app
