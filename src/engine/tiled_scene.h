// Turns a Tiled map into objects: one child per layer in drawing order, a tile layer drawing its tiles
// (pictures cut from their tilesets) through a TileGrid, with one object per blocking tile (a static body
// named "column,row"), and one object per map object (named as in Tiled, with its shape and properties kept
// in a TiledObject component).
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/engine.h"
#include "engine/tiled.h"

namespace engine {

// What a map object carried in Tiled, for the game to read (ids, switches, story groups ...).
class TiledObject : public Component {
 public:
  int id = 0;
  std::string type;
  tiled::ObjectShape shape = tiled::ObjectShape::Rectangle;
  // Polygon and polyline points in world units, relative to the object's position.
  std::vector<Vec2> points;
  tiled::Properties properties;
};

// Tiles whose tileset gives them the bool property "collides" get a static box body on this layer.
inline constexpr const char* kWallLayer = "Wall";

// Builds the map at the resource path ("Prefabs/Map/Millbrook" is assets/Prefabs/Map/Millbrook.tmx) under
// parent, in world units with the map's top-left corner at the parent's origin. Returns the map's root
// object (named after the path's last part), or null with `error` set ("file:line: message").
Object* instantiateTiledMap(Engine& engine, std::string_view resourcePath, Object& parent,
                            std::string& error);
// The same for a map already loaded (for tests and tools).
Object* instantiateTiledMap(Engine& engine, const tiled::Map& map, std::string name, Object& parent,
                            std::string& error);

}  // namespace engine
