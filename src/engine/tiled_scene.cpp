/*
 * A resource path is located and loaded, then handed to the overload that builds the object tree
 * from the map. That one walks layerOrder and hangs a holder object under a detached root for each
 * layer, filled by buildTileLayer or buildObjectGroup. One TileSprites serves all tile layers of a
 * build, so they share loaded sheets and cut tiles. A failed load or an unsupported orientation
 * returns null with an error, while a picture that cannot be loaded only logs a warning and leaves
 * its tiles undrawn.
 */
#include "engine/tiled_scene.h"

#include <map>
#include <memory>

#include "engine/physics.h"
#include "engine/resources.h"
#include "engine/tile_grid.h"
#include "engine/widgets.h"

namespace engine {

namespace {

// Cuts tileset pictures into one sprite per tile, each cut once per build.
class TileSprites {
 public:
  explicit TileSprites(Engine& engine) : engine_(engine) {}

  std::shared_ptr<const Sprite> get(const tiled::Tileset& tileset, int localId) {
    // The tileset's address is part of the key, so the map must stay in place for as long as this
    // cache is used.
    auto key = std::make_pair(&tileset, localId);
    if (auto it = cuts_.find(key); it != cuts_.end()) return it->second;
    std::shared_ptr<const Sprite> cut = cutOut(tileset, localId);
    // A null result is stored too, so a tile that cannot be cut is not tried again for each cell
    // using it.
    cuts_.emplace(key, cut);
    return cut;
  }

 private:
  std::shared_ptr<const Sprite> sheet(const std::filesystem::path& file) {
    auto it = sheets_.find(file);
    if (it != sheets_.end()) return it->second;
    std::string error;
    std::shared_ptr<const Sprite> loaded = Sprite::loadPng(file.string(), error);
    if (!loaded) engine_.log().warnOnce("tileset:" + file.string(), "map", error);
    // Failed loads are remembered as null, so a missing file is read once per build.
    sheets_.emplace(file, loaded);
    return loaded;
  }

  std::shared_ptr<const Sprite> cutOut(const tiled::Tileset& tileset, int localId) {
    // A tile with its own image is used whole, so its size may differ from the tileset's tile
    // size; buildTileLayer deals with that.
    if (const tiled::Tile* own = tileset.tile(localId); own && !own->image.empty()) return sheet(own->image);
    std::shared_ptr<const Sprite> source = sheet(tileset.image);
    // The columns check also guards the division and remainder below.
    if (!source || tileset.columns <= 0 || tileset.tileWidth <= 0 || tileset.tileHeight <= 0) return nullptr;
    const int w = tileset.tileWidth, h = tileset.tileHeight;
    // With 8 columns, 16-pixel tiles, margin 1 and spacing 2, local id 10 is column 2, row 1, so
    // x0 = 1 + 2 * 18 = 37 and y0 = 1 + 18 = 19.
    const int x0 = tileset.margin + (localId % tileset.columns) * (w + tileset.spacing);
    const int y0 = tileset.margin + (localId / tileset.columns) * (h + tileset.spacing);
    // An id beyond the sheet's edge gets no picture; without this test the copy would read outside
    // the pixels.
    if (x0 + w > source->width() || y0 + h > source->height()) return nullptr;
    std::vector<std::uint8_t> pixels(static_cast<std::size_t>(w) * h * 4);
    const auto& from = source->rgba();
    // Copied row by row, because a sheet row is usually longer than a tile row. Each pixel takes 4
    // bytes.
    for (int row = 0; row < h; ++row)
      std::copy_n(from.begin() + (static_cast<std::size_t>(y0 + row) * source->width() + x0) * 4, w * 4,
                  pixels.begin() + static_cast<std::size_t>(row) * w * 4);
    return std::make_shared<Sprite>(w, h, std::move(pixels), tileset.name + "#" + std::to_string(localId));
  }

  Engine& engine_;
  std::map<std::filesystem::path, std::shared_ptr<const Sprite>> sheets_;
  std::map<std::pair<const tiled::Tileset*, int>, std::shared_ptr<const Sprite>> cuts_;
};

// A layer is one object whose TileGrid draws its tiles; only blocking tiles get objects of their own (their
// wall bodies), and so does a tile whose picture is not one cell in size (drawn stretched over its cell).
void buildTileLayer(Engine& engine, const tiled::Map& map, const tiled::TileLayer& layer, Object& parent,
                    TileSprites& sprites) {
  Object& holder = parent.addChild(layer.name);
  holder.setActive(layer.visible);
  // Fractions are cut off, so an opacity of 0.5 gives 127. The grid and the separate images share
  // this value, which keeps the layer evenly faded.
  const auto alpha = static_cast<std::uint8_t>(std::clamp(layer.opacity, 0.0f, 1.0f) * 255);
  // A negative size counts as 0 here; converted directly to size_t it would become enormous.
  std::vector<TileGrid::Tile> tiles(static_cast<std::size_t>(std::max(0, layer.width)) *
                                    std::max(0, layer.height));
  for (int row = 0; row < layer.height; ++row) {
    for (int column = 0; column < layer.width; ++column) {
      // c and r are map cells, which gidAt and tileRect expect, while row and column index the
      // layer's own tiles array.
      const int c = layer.originX + column, r = layer.originY + row;
      const std::uint32_t gid = layer.gidAt(c, r);
      if (gid == 0) continue;
      const tiled::TileRef ref = map.resolve(gid);
      if (!ref.tileset) continue;
      // The key holds the layer name, so each layer warns once rather than once per tile. The tile
      // is still drawn, without those flips.
      if (ref.flipV || ref.flipD)
        engine.log().warnOnce("flip:" + layer.name, "map",
                              "layer " + layer.name + ": only horizontal flips are drawn");
      std::shared_ptr<const Sprite> sprite = sprites.get(*ref.tileset, ref.localId);
      const bool fitsCell = sprite && sprite->width() == map.tileWidth && sprite->height() == map.tileHeight;
      if (fitsCell) tiles[static_cast<std::size_t>(row) * layer.width + column] = {sprite, ref.flipH};
      const tiled::Properties* props = ref.tileset->tileProperties(ref.localId);
      const bool collides = props && props->getBool("collides");
      const bool ownPicture = sprite && !fitsCell;
      // A colliding tile goes on even without a picture, since its body does not depend on one.
      if (!ownPicture && !collides) continue;
      Object& tile = holder.addChild(std::to_string(c) + "," + std::to_string(r));
      const Rect area = tiled::tileRect(c, r);
      // Objects are placed by their centre, hence not by the rectangle's corner.
      tile.setLocalPosition(area.centre());
      tile.setSize({area.w, area.h});
      if (ownPicture) {
        auto& image = tile.addComponent<Image>();
        image.setSprite(sprite, ref.tileset->name);
        image.flipX = ref.flipH;
        image.color.a = alpha;
      }
      if (collides) {
        auto& body = tile.addComponent<Body>();
        body.type = BodyType::Static;
        body.layer = kWallLayer;
      }
    }
  }
  // Added after the loop because it takes over the finished tiles array, in which cells left empty
  // keep their default entry.
  auto& grid = holder.addComponent<TileGrid>();
  grid.setTiles(layer.originX, layer.originY, layer.width, layer.height, map.tileWidth, map.tileHeight,
                std::move(tiles));
  grid.color.a = alpha;
}

void buildObjectGroup(const tiled::Map& map, const tiled::ObjectGroup& group, Object& parent) {
  Object& holder = parent.addChild(group.name);
  holder.setActive(group.visible);
  for (const tiled::MapObject& source : group.objects) {
    Object& object = holder.addChild(source.name);
    object.setActive(source.visible);
    const Rect area = tiled::objectRect(map, source);
    // Points, polygons and polylines have no area to centre on: they sit at their anchor and their
    // size is not set.
    const bool hasArea = source.shape != tiled::ObjectShape::Point &&
                         source.shape != tiled::ObjectShape::Polygon &&
                         source.shape != tiled::ObjectShape::Polyline;
    // With 16-pixel tiles, a 32x16 rectangle at pixel (32, 48) covers x 2 to 4 and y -4 to -3, so
    // the object is placed at (3, -3.5).
    const Vec2 anchor = hasArea ? area.centre() : tiled::objectPosition(map, source);
    object.setLocalPosition(anchor);
    if (hasArea) object.setSize({area.w, area.h});
    auto& info = object.addComponent<TiledObject>();
    info.id = source.id;
    info.type = source.type;
    info.shape = source.shape;
    info.properties = source.properties;
    // objectPoints includes the object's map position; subtracting the anchor makes the points
    // follow the object when it moves.
    for (Vec2 p : tiled::objectPoints(map, source)) info.points.push_back(p - anchor);
  }
}

}  // namespace

Object* instantiateTiledMap(Engine& engine, const tiled::Map& map, std::string name, Object& parent,
                            std::string& error) {
  if (map.orientation != "orthogonal") {
    error = name + ": only orthogonal maps can be built (this one is " + map.orientation + ")";
    return nullptr;
  }
  // Built detached, so the bodies and pictures wake up once the whole map is there.
  auto root = std::make_unique<Object>(std::move(name));
  // World units are tiles, so the map's dimensions serve directly as the size.
  root->setSize({static_cast<float>(map.width), static_cast<float>(map.height)});
  TileSprites sprites(engine);
  for (const tiled::LayerRef& ref : map.layerOrder) {
    if (ref.kind == tiled::LayerKind::Tile)
      buildTileLayer(engine, map, map.tileLayers[ref.index], *root, sprites);
    else
      buildObjectGroup(map, map.objectGroups[ref.index], *root);
  }
  // The parent takes ownership here, so the returned pointer is only a reference to the root.
  return &parent.adopt(std::move(root));
}

Object* instantiateTiledMap(Engine& engine, std::string_view resourcePath, Object& parent,
                            std::string& error) {
  auto file = engine.service<Resources>().locate(resourcePath, "tmx");
  if (!file) {
    error = std::string(resourcePath) + ": no such map template";
    return nullptr;
  }
  tiled::LoadResult loaded = tiled::loadMap(*file, engine.service<Resources>().root());
  if (!loaded.ok()) {
    error = loaded.error;
    return nullptr;
  }
  // Without a slash rfind gives npos, and npos + 1 wraps to 0, which keeps the whole path as the
  // name.
  std::string_view name = resourcePath.substr(resourcePath.rfind('/') + 1);
  return instantiateTiledMap(engine, *loaded.map, std::string(name), parent, error);
}

}  // namespace engine
