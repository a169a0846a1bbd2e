// What a loaded map answers: properties, tiles by id, layers by name, and positions in world units.
#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/tiled.h"

namespace engine::tiled {

// --- lookups ---------------------------------------------------------------------------------------------

const Property* Properties::find(std::string_view name) const {
  // With duplicate names the first one wins. The result points into list, so changing the list can
  // invalidate it.
  auto it = std::find_if(list.begin(), list.end(), [&](const Property& p) { return p.name == name; });
  return it == list.end() ? nullptr : &*it;
}

// The result is a view of the stored value or of the caller's fallback and must not outlive
// either.
std::string_view Properties::getString(std::string_view name, std::string_view fallback) const {
  const Property* property = find(name);
  return property ? std::string_view(property->value) : fallback;
}

// The fallback covers only a missing property; one that exists gives its number field, whatever
// its type.
double Properties::getNumber(std::string_view name, double fallback) const {
  const Property* property = find(name);
  return property ? property->number : fallback;
}

bool Properties::getBool(std::string_view name, bool fallback) const {
  const Property* property = find(name);
  return property ? property->number != 0 : fallback;
}

const Tile* Tileset::tile(int localId) const {
  auto it = tiles.find(localId);
  return it == tiles.end() ? nullptr : &it->second;
}

// Null also for a tile that is listed without properties, so callers need just one test.
const Properties* Tileset::tileProperties(int localId) const {
  const Tile* found = tile(localId);
  return found && !found->properties.list.empty() ? &found->properties : nullptr;
}

bool Tileset::hasTile(int localId) const {
  if (localId < 0) return false;
  // A tile listed explicitly counts even when its id is at or above tileCount, since ids may have
  // gaps.
  if (localId < tileCount || tiles.contains(localId)) return true;
  return tileCount == 0 && !image.empty() && imageWidth == 0;  // an atlas of unknown size
}

std::uint32_t TileLayer::gidAt(int column, int row) const {
  // Widened first, so subtracting the origin cannot overflow an int. With originX -16 and width
  // 32, column -14 in the layer's second row gives x 2, y 1 and index 34.
  const long long x = (long long)column - originX, y = (long long)row - originY;
  if (x < 0 || y < 0 || x >= width || y >= height) return 0;
  return gids[std::size_t(y) * std::size_t(width) + std::size_t(x)];
}

// For an empty cell or an id no tileset covers, tileset is left at its default while the flip
// flags are still filled in; callers test tileset before using localId.
TileRef Map::resolve(std::uint32_t gid) const {
  TileRef ref;
  ref.flipH = gid & kFlipH;
  ref.flipV = gid & kFlipV;
  ref.flipD = gid & kFlipD;
  ref.rotateHex120 = gid & kRotateHex120;
  const std::uint32_t id = gid & ~kFlagBits;
  if (id == 0) return ref;
  // The tileset with the highest firstGid not above the id.
  auto it = std::upper_bound(tilesets.begin(), tilesets.end(), id, [](std::uint32_t value, const Tileset& t) {
    // The search needs tilesets sorted by ascending firstGid. With firstGids 1 and 101, id 100
    // stops at the second set, and the one before it gives local id 99.
    return value < std::uint32_t(t.firstGid);
  });
  if (it == tilesets.begin()) return ref;
  const Tileset& tileset = *std::prev(it);
  const int localId = static_cast<int>(id - std::uint32_t(tileset.firstGid));
  // An id in the gap between two tilesets lands in the lower one and is rejected here.
  if (!tileset.hasTile(localId)) return ref;
  ref.tileset = &tileset;
  ref.localId = localId;
  return ref;
}

const TileLayer* Map::findTileLayer(std::string_view name) const {
  auto it =
      std::find_if(tileLayers.begin(), tileLayers.end(), [&](const TileLayer& l) { return l.name == name; });
  return it == tileLayers.end() ? nullptr : &*it;
}

const ObjectGroup* Map::findObjectGroup(std::string_view name) const {
  auto it = std::find_if(objectGroups.begin(), objectGroups.end(),
                         [&](const ObjectGroup& g) { return g.name == name; });
  return it == objectGroups.end() ? nullptr : &*it;
}

// --- world units -----------------------------------------------------------------------------------------

Vec2 toWorld(const Map& map, Vec2 pixels) {
  // One tile is one world unit and y turns from down to up: 32 pixels down with 16-pixel tiles is
  // y -2.
  return {pixels.x / float(map.tileWidth), -pixels.y / float(map.tileHeight)};
}

Vec2 objectPosition(const Map& map, const MapObject& object) {
  return toWorld(map, {object.x, object.y});
}

Vec2 objectSize(const Map& map, const MapObject& object) {
  // Not sent through toWorld, which would make the height negative.
  return {object.width / float(map.tileWidth), object.height / float(map.tileHeight)};
}

// The rectangle's y is its lower edge, since world y grows upwards. With 16-pixel tiles, a 16x16
// rectangle at pixel (32, 48) has its anchor at (2, -3) and its bottom at -4; a tile object there
// has its bottom at -3. Rotation is not applied.
Rect objectRect(const Map& map, const MapObject& object) {
  const Vec2 size = objectSize(map, object);
  const Vec2 anchor = objectPosition(map, object);
  // Tile objects hang up from their anchor, the others down from it.
  const float bottom = object.shape == ObjectShape::Tile ? anchor.y : anchor.y - size.y;
  return {anchor.x, bottom, size.x, size.y};
}

// Points are turned around the object's position while still in pixels; after toWorld, tiles that
// are not square would skew the angle. At 90 degrees (1, 0) becomes (0, 1), which is downwards on
// screen.
std::vector<Vec2> objectPoints(const Map& map, const MapObject& object) {
  const double radians = double(object.rotation) * std::numbers::pi / 180.0;
  const float c = float(std::cos(radians)), s = float(std::sin(radians));
  std::vector<Vec2> points;
  points.reserve(object.points.size());
  for (Vec2 p : object.points) {
    // Clockwise on screen is the usual rotation matrix in y-down pixels.
    const Vec2 turned{p.x * c - p.y * s, p.x * s + p.y * c};
    points.push_back(toWorld(map, Vec2{object.x, object.y} + turned));
  }
  return points;
}

Rect tileRect(int column, int row) {
  // Row 0 spans y -1 to 0, just below the map's top edge.
  return {float(column), -(float(row) + 1), 1, 1};
}

}  // namespace engine::tiled
