// Tilesets, embedded in the map or in their own .tsx file: the atlas or the tiles' own pictures.
#include <algorithm>
#include <climits>

#include "engine/tiled_reader.h"

namespace engine::tiled::reading {

namespace {

void readImage(const Document& doc, pugi::xml_node node, fs::path& image, int& width, int& height) {
  // With no <image> the outputs are left untouched.
  if (!node) return;
  const std::string_view source = node.attribute("source").value();
  if (source.empty()) doc.fail(node, "<image> has no 'source'");
  image = doc.resolve(node, source, "image");
  width = optionalInt(doc, node, "width", 0, 0);
  height = optionalInt(doc, node, "height", 0, 0);
}

void readTile(const Document& doc, pugi::xml_node node, Tileset& tileset) {
  const int id = requiredInt(doc, node, "id", 0);
  // The entry is edited in place, so a repeated id reads on top of the earlier one: its type is
  // the fallback, properties merge by name and frames are appended.
  Tile& tile = tileset.tiles[id];
  tile.type = typeAttr(node, tile.type);
  readProperties(doc, node, tile.properties);
  readImage(doc, node.child("image"), tile.image, tile.imageWidth, tile.imageHeight);
  for (pugi::xml_node frame : node.child("animation").children("frame"))
    tile.animation.push_back({requiredInt(doc, frame, "tileid", 0), requiredInt(doc, frame, "duration", 0)});
}

// How many tiles fit along one side of an atlas image.
long long tilesAlong(long long imageSize, long long tileSize, long long margin, long long spacing) {
  // Guards the division, and gives 0 for an image whose size is not known.
  if (tileSize + spacing <= 0 || imageSize <= 0) return 0;
  // There is one gap fewer than tiles, so one spacing is added before dividing. Ten 16-pixel tiles
  // with margin 1 and spacing 2 take 2 + 160 + 18 = 180 pixels, and (180 - 2 + 2) / 18 = 10.
  // Margins wider than the image would go negative, so the result is held at 0.
  return std::max(0LL, (imageSize - 2 * margin + spacing) / (tileSize + spacing));
}

}  // namespace

void readTilesetBody(const Document& doc, pugi::xml_node node, Tileset& tileset) {
  tileset.name = node.attribute("name").value();
  tileset.tileWidth = requiredInt(doc, node, "tilewidth", 0);
  tileset.tileHeight = requiredInt(doc, node, "tileheight", 0);
  tileset.spacing = optionalInt(doc, node, "spacing", 0, 0);
  tileset.margin = optionalInt(doc, node, "margin", 0, 0);
  // 0 stands for not given, for the count and the columns alike; both are filled in at the end.
  tileset.tileCount = optionalInt(doc, node, "tilecount", 0, 0);
  tileset.columns = optionalInt(doc, node, "columns", 0, 0);
  if (pugi::xml_node offset = node.child("tileoffset"))
    tileset.tileOffset = {floatAttr(doc, offset, "x", 0), floatAttr(doc, offset, "y", 0)};
  readImage(doc, node.child("image"), tileset.image, tileset.imageWidth, tileset.imageHeight);
  readProperties(doc, node, tileset.properties);
  for (pugi::xml_node tile : node.children("tile")) readTile(doc, tile, tileset);

  // Maps from before Tiled 0.13 leave the atlas layout to be worked out from the image.
  const long long across = tilesAlong(tileset.imageWidth, tileset.tileWidth, tileset.margin, tileset.spacing);
  // Must follow readImage, which supplies the image size.
  const long long down = tilesAlong(tileset.imageHeight, tileset.tileHeight, tileset.margin, tileset.spacing);
  if (tileset.columns == 0) tileset.columns = static_cast<int>(across);
  // The product is formed in long long and capped, so a huge stated image size cannot overflow the
  // int.
  if (tileset.tileCount == 0)
    tileset.tileCount = static_cast<int>(std::min<long long>(across * down, INT_MAX));
}

}  // namespace engine::tiled::reading
