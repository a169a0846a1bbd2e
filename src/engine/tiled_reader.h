// Engine-private to the map loader: reads a map's elements into a tiled::Map, following the files it names
// (tilesets, templates). Each part lives in its own file: tiled.cpp (the map), tiled_tileset.cpp,
// tiled_properties.cpp, tiled_layers.cpp and tiled_objects.cpp.
#pragma once

#include <map>

#include "engine/tiled.h"
#include "engine/tiled_document.h"

namespace engine::tiled::reading {

// Reads the <properties> of an element; a property named again replaces the earlier one.
void readProperties(const Document& doc, pugi::xml_node owner, Properties& into);

// A <tileset> element or .tsx root: everything but its firstgid and source.
void readTilesetBody(const Document& doc, pugi::xml_node node, Tileset& tileset);

// What enclosing groups pass on to their layers.
struct GroupState {
  Vec2 offset;
  float opacity = 1;
  bool visible = true;
  int depth = 0;
};

class Reader {
 public:
  explicit Reader(Map& map) : map_(map) {}

  void readMap(const Document& doc, pugi::xml_node root);

 private:
  void readTileset(const Document& doc, pugi::xml_node node);
  Document openDocument(const Document& from, pugi::xml_node node, const fs::path& path, const char* what);

  // Layers in drawing order, groups flattened.
  void readLayers(const Document& doc, pugi::xml_node root);
  template <class Layer>
  void readLayerBase(const Document& doc, pugi::xml_node node, const GroupState& group, Layer& layer);
  void readTileLayer(const Document& doc, pugi::xml_node node, const GroupState& group);
  void readCells(const Document& doc, pugi::xml_node data, pugi::xml_node cells, int width, int height,
                 std::vector<std::uint32_t>& gids, const std::string& what);
  void readChunks(const Document& doc, pugi::xml_node data, TileLayer& layer);
  void readObjectGroup(const Document& doc, pugi::xml_node node, const GroupState& group);

  MapObject readObject(const Document& doc, pugi::xml_node node);
  void readObjectOver(const Document& doc, pugi::xml_node node, MapObject& object);
  static std::vector<Vec2> readPoints(const Document& doc, pugi::xml_node node, std::size_t minimum);
  MapObject templateObject(const Document& doc, pugi::xml_node node, std::string_view source);
  std::uint32_t mapTemplateGid(const Document& tx, pugi::xml_node root, std::uint32_t gid);

  Map& map_;
  std::map<fs::path, MapObject> templates_;
  std::size_t decodedTiles_ = 0;
};

}  // namespace engine::tiled::reading
