// Tile layers (finite grids and the chunks of infinite maps), object groups, and the groups around them.
#include <algorithm>
#include <climits>

#include "engine/tiled_data.h"
#include "engine/tiled_reader.h"

namespace engine::tiled::reading {

namespace {

// Limits that keep hostile files from exhausting memory or the stack.
constexpr std::size_t kMaxLayerTiles = std::size_t{1} << 24;
// That is 2^26 cells, or four layers at the per-layer limit: 256 MiB of 32-bit ids once decoded.
constexpr std::size_t kMaxMapTiles = std::size_t{1} << 26;  // all layers and chunks decoded
constexpr int kMaxGroupDepth = 64;

}  // namespace

// Layers in drawing order, groups flattened. A loop with its own stack rather than recursion, so the
// depth of a file's groups never reaches the call stack.
void Reader::readLayers(const Document& doc, pugi::xml_node root) {
  // One open nesting level: the sibling to visit next, and the state its layers inherit.
  struct Level {
    pugi::xml_node next;
    GroupState group;
  };
  std::vector<Level> levels{{root.first_child(), GroupState{}}};
  while (!levels.empty()) {
    const pugi::xml_node node = levels.back().next;
    if (!node) {
      // This level has run out of siblings, so the loop resumes its parent just after the group.
      levels.pop_back();
      continue;
    }
    // Step on before handling the node: when a group's level is popped, its parent must already
    // point past that group, or the same group would be entered again without end.
    levels.back().next = node.next_sibling();
    // This refers into the vector, so it is invalid after the push_back below; the group branch
    // therefore works on a copy and pushes last.
    const GroupState& group = levels.back().group;
    const std::string_view kind = node.name();
    if (kind == "layer") {
      readTileLayer(doc, node, group);
    } else if (kind == "objectgroup") {
      readObjectGroup(doc, node, group);
    } else if (kind == "group") {
      // The top level has depth 0, so 64 nested groups are accepted and the 65th is refused.
      if (group.depth >= kMaxGroupDepth) doc.fail(node, "groups are nested too deeply");
      // Offsets add up, opacities multiply, and one hidden group hides everything inside it. A
      // group at offset 16 with opacity 0.5, holding another at offset 8 with opacity 0.5, gives
      // its layers offset 24 and opacity 0.25. A group's own properties are not read or passed on.
      GroupState inner = group;
      inner.offset += {floatAttr(doc, node, "offsetx", 0), floatAttr(doc, node, "offsety", 0)};
      inner.opacity *= floatAttr(doc, node, "opacity", 1);
      inner.visible = inner.visible && boolAttr(doc, node, "visible", true);
      ++inner.depth;
      levels.push_back({node.first_child(), inner});
    }
  }
}

// Common to tile layers and object groups.
template <class Layer>
void Reader::readLayerBase(const Document& doc, pugi::xml_node node, const GroupState& group, Layer& layer) {
  layer.id = optionalInt(doc, node, "id", 0);
  layer.name = node.attribute("name").value();
  layer.visible = group.visible && boolAttr(doc, node, "visible", true);
  layer.opacity = group.opacity * floatAttr(doc, node, "opacity", 1);
  layer.offset = group.offset + Vec2{floatAttr(doc, node, "offsetx", 0), floatAttr(doc, node, "offsety", 0)};
  readProperties(doc, node, layer.properties);
}

void Reader::readTileLayer(const Document& doc, pugi::xml_node node, const GroupState& group) {
  TileLayer layer;
  readLayerBase(doc, node, group, layer);
  const pugi::xml_node data = node.child("data");
  // An infinite map's layer takes its size from its chunks; the layer's own width and height are
  // read only for a finite map.
  if (map_.infinite) {
    readChunks(doc, data, layer);
  } else {
    layer.width = requiredInt(doc, node, "width", 1);
    layer.height = requiredInt(doc, node, "height", 1);
    if (!data) doc.fail(node, "layer " + quote(layer.name) + " has no <data>");
    // A finite layer's <data> both names the encoding and holds the cells, so it is passed twice.
    readCells(doc, data, data, layer.width, layer.height, layer.gids, "layer " + quote(layer.name));
  }
  // The size before the push is the index the layer is about to get, so this line must stay ahead
  // of the next one.
  map_.layerOrder.push_back({LayerKind::Tile, map_.tileLayers.size()});
  map_.tileLayers.push_back(std::move(layer));
}

// Decodes one grid of cells: a finite layer's <data>, or one <chunk> of an infinite layer.
void Reader::readCells(const Document& doc, pugi::xml_node data, pugi::xml_node cells, int width, int height,
                       std::vector<std::uint32_t>& gids, const std::string& what) {
  // Widened before multiplying: as int, 65536 x 65536 would overflow before the limit could be
  // compared.
  const std::size_t count = std::size_t(width) * std::size_t(height);
  if (count > kMaxLayerTiles)
    doc.fail(cells, what + " is too large (" + std::to_string(width) + " x " + std::to_string(height) + ")");
  // The total runs over the whole map, as the Reader keeps it between calls. It is checked after
  // every addition and before any decoding.
  decodedTiles_ += count;
  if (decodedTiles_ > kMaxMapTiles) doc.fail(cells, "the map holds too many tiles");
  gids.clear();
  // The encoding comes from <data> even when the cells sit in a <chunk>.
  const std::string_view encoding = data.attribute("encoding").value();
  if (encoding.empty()) {  // the oldest format: one <tile> element per cell
    for (pugi::xml_node tile : cells.children("tile")) {
      // Checked before the push, so surplus elements never grow the list past count.
      if (gids.size() == count)
        doc.fail(tile, what + ": data has more than " + std::to_string(count) + " tiles");
      gids.push_back(gidAttr(doc, tile, 0));
    }
    if (gids.size() != count)
      doc.fail(cells, what + ": data has " + std::to_string(gids.size()) + " tiles, expected " +
                          std::to_string(count));
    return;
  }
  // Skip comments and other nodes ahead of the text. With no text at all the value is empty, and
  // an error is then reported at the element instead.
  pugi::xml_node text = cells.first_child();
  while (text && text.type() != pugi::node_pcdata && text.type() != pugi::node_cdata)
    text = text.next_sibling();
  const std::string_view value = text.value();
  if (auto error = data::decode(value, encoding, data.attribute("compression").value(), count, gids)) {
    if (!text) doc.fail(cells, what + ": " + error->what);
    // pugixml gives a negative offset when it does not know the position; that becomes 0.
    const std::size_t start = static_cast<std::size_t>(std::max<std::ptrdiff_t>(0, text.offset_debug()));
    // Lines inside the text: pugixml folds "\r\n" to "\n", so counting in the parsed value is exact.
    const auto lines =
        std::count(value.begin(), value.begin() + static_cast<std::ptrdiff_t>(error->at), '\n');
    doc.failAt(start, what + ": " + error->what, static_cast<std::size_t>(lines));
  }
}

// Chunks are placed into one grid covering their bounding box, so the box is measured first.
void Reader::readChunks(const Document& doc, pugi::xml_node data, TileLayer& layer) {
  long long minX = 0, minY = 0, maxX = 0, maxY = 0;
  bool first = true;
  for (pugi::xml_node node : data.children("chunk")) {
    // Kept as long long because x plus width may pass INT_MAX.
    const long long x = requiredInt(doc, node, "x", INT_MIN / 2),
                    y = requiredInt(doc, node, "y", INT_MIN / 2);
    const long long right = x + requiredInt(doc, node, "width", 1);
    const long long bottom = y + requiredInt(doc, node, "height", 1);
    // The first chunk sets the box outright; starting from the zeros would stretch it to the map's
    // origin.
    minX = first ? x : std::min(minX, x), minY = first ? y : std::min(minY, y);
    maxX = first ? right : std::max(maxX, right), maxY = first ? bottom : std::max(maxY, bottom);
    first = false;
    // The limit applies to the box, not to the cells present: 16 x 16 chunks at (0, 0) and (8176,
    // 8176) hold 512 cells but span 8192 x 8192, four times the limit.
    if ((maxX - minX) * (maxY - minY) > (long long)kMaxLayerTiles)
      doc.fail(node, "layer " + quote(layer.name) + " spans too many tiles");
  }
  layer.originX = static_cast<int>(minX);
  layer.originY = static_cast<int>(minY);
  layer.width = static_cast<int>(maxX - minX);
  layer.height = static_cast<int>(maxY - minY);
  // Cells that no chunk covers stay 0. Without chunks the layer is 0 x 0.
  layer.gids.assign(std::size_t(layer.width) * std::size_t(layer.height), 0);
  std::vector<std::uint32_t> gids;
  for (pugi::xml_node node : data.children("chunk")) {
    // The first pass has already required these four attributes, so the fallbacks are not used
    // here.
    const int x = optionalInt(doc, node, "x", 0), y = optionalInt(doc, node, "y", 0);
    const int width = optionalInt(doc, node, "width", 0), height = optionalInt(doc, node, "height", 0);
    readCells(doc, data, node, width, height, gids, "layer " + quote(layer.name));
    for (int row = 0; row < height; ++row) {
      // With the origin at (-16, 0) and a width of 32, row 2 of a chunk at (0, 0) starts at 2 * 32
      // + 16 = 80. Where chunks overlap, the later one wins, even with its zeros.
      const std::size_t to =
          std::size_t(y - layer.originY + row) * std::size_t(layer.width) + std::size_t(x - layer.originX);
      std::copy_n(gids.begin() + std::ptrdiff_t(row) * width, width, layer.gids.begin() + to);
    }
  }
}

void Reader::readObjectGroup(const Document& doc, pugi::xml_node node, const GroupState& group) {
  ObjectGroup objects;
  readLayerBase(doc, node, group, objects);
  for (pugi::xml_node object : node.children("object")) objects.objects.push_back(readObject(doc, object));
  // As for tile layers, the index is taken before the push.
  map_.layerOrder.push_back({LayerKind::Object, map_.objectGroups.size()});
  map_.objectGroups.push_back(std::move(objects));
}

}  // namespace engine::tiled::reading
