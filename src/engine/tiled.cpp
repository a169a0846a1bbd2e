// Loading a map: its root element and tilesets, then the layers; every failure becomes the error.
#include "engine/tiled.h"

#include <algorithm>

#include "engine/tiled_reader.h"

namespace engine::tiled {

namespace reading {

// Fills map_ in place. A bad value throws out of the middle through doc.fail, so the caller has to
// discard the half-filled map, as load does.
void Reader::readMap(const Document& doc, pugi::xml_node root) {
  map_.orientation = root.attribute("orientation").value();
  if (map_.orientation.empty()) doc.fail(root, "<map> has no 'orientation'");
  map_.renderOrder = root.attribute("renderorder").value();
  map_.infinite = boolAttr(doc, root, "infinite", false);
  // An infinite map may state a size of 0, while a finite one needs at least one cell each way.
  const int minSize = map_.infinite ? 0 : 1;
  map_.width = requiredInt(doc, root, "width", minSize);
  map_.height = requiredInt(doc, root, "height", minSize);
  map_.tileWidth = requiredInt(doc, root, "tilewidth", 1);
  map_.tileHeight = requiredInt(doc, root, "tileheight", 1);
  readProperties(doc, root, map_.properties);
  for (pugi::xml_node node : root.children("tileset")) readTileset(doc, node);
  // The file may list tilesets in any order. Sorting moves the elements, so a pointer to a tileset
  // taken before this step could end up naming another one.
  std::stable_sort(map_.tilesets.begin(), map_.tilesets.end(),
                   [](const Tileset& a, const Tileset& b) { return a.firstGid < b.firstGid; });
  readLayers(doc, root);
}

// firstgid is read from the map's own element even when the rest comes from a .tsx, since maps
// sharing a tileset may number it differently.
void Reader::readTileset(const Document& doc, pugi::xml_node node) {
  Tileset tileset;
  tileset.firstGid = requiredInt(doc, node, "firstgid", 1);
  // The top four bits of a gid are flags, so the highest id left is 0x0FFFFFFF (268435455).
  if (tileset.firstGid > int(~kFlagBits)) doc.fail(node, "<tileset> firstgid is out of range");
  const std::string_view source = node.attribute("source").value();
  if (source.empty()) {
    readTilesetBody(doc, node, tileset);
  } else {
    tileset.source = doc.resolve(node, source, "tileset");
    Document tsx = openDocument(doc, node, tileset.source, "tileset");
    // Passing tsx instead of doc makes errors name the .tsx and its lines. It owns the XML tree,
    // so it has to outlive the node.
    readTilesetBody(tsx, tsx.parse("tileset"), tileset);
  }
  map_.tilesets.push_back(std::move(tileset));
}

// A read failure is reported at the node that names the file. The new document resolves paths from
// its own folder but inherits the root, so nesting never widens the confinement.
Document Reader::openDocument(const Document& from, pugi::xml_node node, const fs::path& path,
                              const char* what) {
  std::string why;
  std::optional<std::string> text = readFile(path, why);
  if (!text)
    from.fail(node, std::string("cannot read ") + what + " " + quote(path.string()) + " (" + why + ")");
  return Document(path.string(), path.parent_path(), from.root(), std::move(*text));
}

}  // namespace reading

namespace {

using namespace reading;

LoadResult load(const std::string& name, const fs::path& dir, const fs::path& root, std::string text) {
  LoadResult result;
  try {
    Document doc(name, dir, root, std::move(text));
    Map map;
    Reader(map).readMap(doc, doc.parse("map"));
    // Reached only when the whole map was read, so a result holds either a map or an error.
    result.map = std::move(map);
  } catch (const Failure& failure) {
    result.error = failure.message;
  } catch (const std::exception& e) {
    // These exceptions carry no position, so the message has the name but no line.
    result.error = name + ": " + e.what();
  }
  return result;
}

}  // namespace

// --- loading ---------------------------------------------------------------------------------------------

LoadResult loadMap(const fs::path& file, const fs::path& root) {
  std::string why;
  std::optional<std::string> text = readFile(file, why);
  if (!text) return LoadResult{std::nullopt, file.string() + ": cannot read the map (" + why + ")"};
  return load(file.string(), file.parent_path(), root, std::move(*text));
}

LoadResult loadMap(const fs::path& file) {
  return loadMap(file, file.parent_path());
}

LoadResult loadMapFromMemory(std::string_view xml, const fs::path& baseDir) {
  return load("<memory>", baseDir, baseDir, std::string(xml));
}

}  // namespace engine::tiled
