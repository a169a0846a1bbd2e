// Tiled (TMX) maps: tile layers, tilesets, object groups and custom properties, loaded into plain data.
// Everything is kept in Tiled's pixels as written; the world accessors at the bottom convert to world
// units (1 unit = 1 tile, y up).
#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/vec2.h"

namespace engine::tiled {

enum class PropertyType { String, Int, Float, Bool, Color, File, Object };

struct Property {
  std::string name;
  PropertyType type = PropertyType::String;
  // The value as written ("#aarrggbb" for colours, the path as written for files).
  std::string value;
  // Int, Float and Object (the object id); Bool as 0 or 1.
  double number = 0;
  // Color as 0xAARRGGBB (0 when the colour is unset).
  std::uint32_t argb = 0;
};

struct Properties {
  std::vector<Property> list;

  const Property* find(std::string_view name) const;
  std::string_view getString(std::string_view name, std::string_view fallback = {}) const;
  double getNumber(std::string_view name, double fallback = 0) const;
  bool getBool(std::string_view name, bool fallback = false) const;
};

struct Frame {
  int localId = 0;
  int durationMs = 0;
};

// A tile of a tileset that has something of its own.
struct Tile {
  std::string type;  // "type", or "class" as Tiled 1.9 writes it
  Properties properties;
  std::filesystem::path image;  // image-collection tilesets: the tile's own picture
  int imageWidth = 0;
  int imageHeight = 0;
  std::vector<Frame> animation;
};

struct Tileset {
  int firstGid = 1;
  std::string name;
  std::filesystem::path source;  // the .tsx file; empty when embedded in the map
  int tileWidth = 0;
  int tileHeight = 0;
  int spacing = 0;
  int margin = 0;
  // From the file, or worked out from the image. An atlas whose file gives neither a count nor the image
  // size accepts any local id.
  int tileCount = 0;
  int columns = 0;
  Vec2 tileOffset;              // pixels
  std::filesystem::path image;  // resolved against the file that names it
  int imageWidth = 0;
  int imageHeight = 0;
  Properties properties;
  std::map<int, Tile> tiles;  // by local id

  const Tile* tile(int localId) const;
  // Properties of a local tile id; null when it has none.
  const Properties* tileProperties(int localId) const;
  bool hasTile(int localId) const;
};

// Bits Tiled stores in the top of a gid.
inline constexpr std::uint32_t kFlipH = 0x80000000u;
inline constexpr std::uint32_t kFlipV = 0x40000000u;
inline constexpr std::uint32_t kFlipD = 0x20000000u;
inline constexpr std::uint32_t kRotateHex120 = 0x10000000u;
inline constexpr std::uint32_t kFlagBits = kFlipH | kFlipV | kFlipD | kRotateHex120;

struct TileRef {
  const Tileset* tileset = nullptr;  // null for an empty cell or a gid no tileset covers
  int localId = -1;
  bool flipH = false;
  bool flipV = false;
  bool flipD = false;
  bool rotateHex120 = false;
};

struct TileLayer {
  int id = 0;
  std::string name;
  // The stored grid in tile coordinates: (originX, originY) is gids[0]. Finite maps start at 0,0 and
  // cover the map; infinite maps cover the bounding box of their chunks.
  int originX = 0;
  int originY = 0;
  int width = 0;
  int height = 0;
  std::vector<std::uint32_t> gids;  // row-major, raw (flip bits included), 0 = empty
  Properties properties;
  bool visible = true;  // false when it or an enclosing group is hidden
  float opacity = 1;    // multiplied by enclosing groups
  Vec2 offset;          // pixels, enclosing groups added

  // The raw gid at a tile coordinate; 0 outside the stored grid.
  std::uint32_t gidAt(int column, int row) const;
};

enum class ObjectShape { Rectangle, Point, Ellipse, Polygon, Polyline, Tile, Text };

struct MapObject {
  int id = 0;
  std::string name;
  std::string type;  // "type", or "class" as Tiled 1.9 writes it
  ObjectShape shape = ObjectShape::Rectangle;
  // Pixels, y down. Tile objects are anchored at their bottom-left corner, others at the top-left.
  float x = 0;
  float y = 0;
  float width = 0;
  float height = 0;
  float rotation = 0;        // degrees, clockwise
  std::uint32_t gid = 0;     // tile objects, flip bits included
  std::vector<Vec2> points;  // polygons and polylines, pixels relative to x,y
  std::string text;          // text objects
  bool visible = true;
  Properties properties;
};

struct ObjectGroup {
  int id = 0;
  std::string name;
  std::vector<MapObject> objects;
  Properties properties;
  bool visible = true;
  float opacity = 1;
  Vec2 offset;
};

enum class LayerKind { Tile, Object };

// One entry of the map's drawing order: an index into tileLayers or objectGroups.
struct LayerRef {
  LayerKind kind = LayerKind::Tile;
  std::size_t index = 0;
};

struct Map {
  std::string orientation;  // "orthogonal", "isometric", "staggered", "hexagonal"
  std::string renderOrder;
  int width = 0;  // tiles
  int height = 0;
  int tileWidth = 0;  // pixels
  int tileHeight = 0;
  bool infinite = false;
  std::vector<Tileset> tilesets;  // ascending firstGid
  std::vector<TileLayer> tileLayers;
  std::vector<ObjectGroup> objectGroups;
  std::vector<LayerRef> layerOrder;  // groups flattened, bottom first
  Properties properties;

  TileRef resolve(std::uint32_t gid) const;
  const TileLayer* findTileLayer(std::string_view name) const;
  const ObjectGroup* findObjectGroup(std::string_view name) const;
};

struct LoadResult {
  std::optional<Map> map;
  std::string error;  // "file:line: what is wrong" when loading failed

  bool ok() const { return map.has_value(); }
};

// Never throws: every failure, on any input, comes back as an error. Every file the map names (tilesets,
// their pictures, templates) must lie inside root: a path that is absolute, holds a backslash, a drive letter
// or NUL, or leads out of root through ".." or a symbolic link fails the load, naming the path.
LoadResult loadMap(const std::filesystem::path& file, const std::filesystem::path& root);
// Confined to the map's own folder.
LoadResult loadMap(const std::filesystem::path& file);
// External tilesets and templates are resolved against baseDir, and confined to it.
LoadResult loadMapFromMemory(std::string_view xml, const std::filesystem::path& baseDir);

// World units: 1 unit = 1 tile, y up. Tiled's pixel (px, py) is (px / tileWidth, -py / tileHeight).
// Layer offsets are drawing offsets and are not applied here.
Vec2 toWorld(const Map& map, Vec2 pixels);
// The object's anchor (its x,y).
Vec2 objectPosition(const Map& map, const MapObject& object);
Vec2 objectSize(const Map& map, const MapObject& object);
// The unrotated area of a rectangle, ellipse, text or tile object; x,y is its corner with the
// smallest coordinates (bottom-left in the world).
Rect objectRect(const Map& map, const MapObject& object);
// Polygon and polyline points, absolute and rotated with the object.
std::vector<Vec2> objectPoints(const Map& map, const MapObject& object);
// Tile (column, row) covers x in [column, column + 1] and y in [-(row + 1), -row].
Rect tileRect(int column, int row);

}  // namespace engine::tiled
