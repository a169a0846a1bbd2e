// Whether the map and the place a save names can take the hero: a load that would strand the hero on
// nothing, or far from anything the camera can show, is refused before it changes the game.
#pragma once

#include <optional>
#include <string>

#include "engine/vec2.h"

namespace engine {
class Engine;
}

namespace game {

// Why the hero cannot be put at `heroPos` on map `mapId`, or none. The map needs a row and a template that
// reads; the place must lie within the bounding box of the map's Boundary polygon (the area the camera
// keeps to), or of its tiles when it has none, widened by one tile on every side.
std::optional<std::string> whyNotPlaceable(engine::Engine& engine, int mapId, engine::Vec2 heroPos);

}  // namespace game
