/*
 * Reads a Tiled map, with the tilesets and object templates it names, into one Map. A Document
 * holds the text and XML of one file and knows its folder; the Reader walks the elements, tilesets
 * before layers because template objects look their tileset up in the map. Errors found in a
 * document are thrown as a Failure carrying file name and line, and load turns them into a
 * LoadResult with a message instead of a half-read map. Tileset, image and template paths go
 * through Document::resolve, which holds them inside one root folder.
 */
#include "engine/tiled.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <climits>
#include <cmath>
#include <fstream>
#include <pugixml.hpp>

#include "engine/resource_paths.h"
#include "engine/tiled_data.h"

namespace engine::tiled {
namespace {

namespace fs = std::filesystem;

// Limits that keep hostile files from exhausting memory or the stack.
constexpr std::size_t kMaxLayerTiles = std::size_t{1} << 24;
// Equals four layers at the per-layer limit; Reader keeps the running count in decodedTiles_.
constexpr std::size_t kMaxMapTiles = std::size_t{1} << 26;  // all layers and chunks decoded
// Applies to each file read, not to their sum.
constexpr std::uintmax_t kMaxFileBytes = std::uintmax_t{64} << 20;
constexpr int kMaxGroupDepth = 64;

// Thrown by Document::failAt and caught in load. It does not derive from std::exception, so it
// needs a catch of its own.
struct Failure {
  std::string message;
};

std::optional<std::string> readFile(const fs::path& path, std::string& why) {
  std::error_code ec;
  // Directories and other things that are not regular files are turned away here too, under the
  // same message.
  if (!fs::is_regular_file(path, ec)) {
    why = "no such file";
    return std::nullopt;
  }
  const std::uintmax_t size = fs::file_size(path, ec);
  // The size is checked before the string below is allocated with it.
  if (ec || size > kMaxFileBytes) {
    why = ec ? ec.message() : "file is too large";
    return std::nullopt;
  }
  std::ifstream in(path, std::ios::binary);
  std::string text(static_cast<std::size_t>(size), '\0');
  // Wants exactly `size` bytes, so a file that could not be opened or has become shorter fails
  // here; an empty file reads as an empty text.
  if (!in.read(text.data(), static_cast<std::streamsize>(size))) {
    why = "read failed";
    return std::nullopt;
  }
  return text;
}

// A value quoted in an error, cut short so a hostile file cannot make the message huge.
std::string quote(std::string_view value) {
  constexpr std::size_t kShown = 80;
  return "'" + std::string(value.substr(0, kShown)) + (value.size() > kShown ? "...'" : "'");
}

// One parsed XML file; it keeps its text so errors can name a line.
class Document {
 public:
  Document(std::string name, fs::path dir, fs::path root, std::string text)
      : name_(std::move(name)), dir_(std::move(dir)), root_(std::move(root)), text_(std::move(text)) {}

  // Parses and checks the root element's name.
  pugi::xml_node parse(const char* rootName) {
    // load_buffer parses a copy of its own, so text_ keeps the file as read and the error offsets
    // can be counted in it.
    const pugi::xml_parse_result result = xml_.load_buffer(text_.data(), text_.size());
    if (!result) failAt(static_cast<std::size_t>(result.offset), result.description());
    pugi::xml_node root = xml_.document_element();
    if (std::string_view(root.name()) != rootName)
      fail(root, std::string("the root element is <") + root.name() + ">, expected <" + rootName + ">");
    return root;
  }

  // A file the document names (what: "tileset", "image", "template"), relative to the document. A path
  // that is absolute, odd, or leads out of the root, through ".." or a symbolic link, is refused.
  fs::path resolve(pugi::xml_node node, std::string_view relative, const char* what) const {
    // Checks in two steps: first the path as written, then the place it leads to. The first
    // refusal found is the one reported.
    std::string why = paths::writtenRefusal(relative);
    // Relative to the folder of this document: "../tiles/a.tsx" in maps/ becomes tiles/a.tsx. The
    // normal form also lets templates_ and mapTemplateGid recognise one file written in two ways.
    const fs::path file = why.empty() ? (dir_ / fs::path(relative)).lexically_normal() : fs::path();
    if (why.empty()) why = paths::outsideRoot(file, root_);
    if (!why.empty())
      fail(node, std::string(what) + " path " + quote(relative) + " is refused (" + why + ")");
    return file;
  }
  const fs::path& root() const { return root_; }

  // extraLines: lines past the offset, for errors found inside a parsed text value.
  [[noreturn]] void failAt(std::size_t offset, const std::string& what, std::size_t extraLines = 0) const {
    // Clamped so that the count below stays within the text; the line is one more than the
    // newlines before the offset.
    offset = std::min(offset, text_.size());
    const auto line =
        1 + extraLines + std::size_t(std::count(text_.begin(), text_.begin() + std::ptrdiff_t(offset), '\n'));
    throw Failure{name_ + ":" + std::to_string(line) + ": " + what};
  }
  [[noreturn]] void fail(pugi::xml_node node, const std::string& what) const {
    failAt(static_cast<std::size_t>(std::max<std::ptrdiff_t>(0, node.offset_debug())), what);
  }

 private:
  std::string name_;
  fs::path dir_;
  fs::path root_;
  std::string text_;
  pugi::xml_document xml_;
};

// --- attributes -----------------------------------------------------------------------------------------

std::string describe(pugi::xml_node node, const char* name, std::string_view value) {
  return std::string("<") + node.name() + "> " + name + "=" + quote(value);
}

// Takes the text only if from_chars consumes all of it. It skips no blanks and knows no plus sign,
// so "", " 5", "+5" and "5px" fail, as does a number too large for T.
template <class T>
bool parseWhole(std::string_view text, T& out) {
  const char* end = text.data() + text.size();
  auto [ptr, ec] = std::from_chars(text.data(), end, out);
  return ec == std::errc() && ptr == end && !text.empty();
}

bool parseFloat(std::string_view text, double& out) {
  // from_chars also reads "inf" and "nan", which the finite check turns away.
  return parseWhole(text, out) && std::isfinite(out);
}

// Without a fallback the attribute is required. Both limits are inclusive, and a bad value throws,
// so callers need no check of their own.
long long readInt(const Document& doc, pugi::xml_node node, const char* name,
                  std::optional<long long> fallback, long long min, long long max) {
  const pugi::xml_attribute attr = node.attribute(name);
  if (!attr) {
    // The fallback is returned as it is, without the range check.
    if (fallback) return *fallback;
    doc.fail(node, std::string("<") + node.name() + "> has no '" + name + "'");
  }
  long long value = 0;
  if (!parseWhole(std::string_view(attr.value()), value))
    doc.fail(node, describe(node, name, attr.value()) + " is not a whole number");
  if (value < min || value > max) doc.fail(node, describe(node, name, attr.value()) + " is out of range");
  return value;
}

int optionalInt(const Document& doc, pugi::xml_node node, const char* name, int fallback, int min = INT_MIN) {
  // The INT_MAX limit, with a minimum that is an int, makes the cast lossless.
  return static_cast<int>(readInt(doc, node, name, fallback, min, INT_MAX));
}

int requiredInt(const Document& doc, pugi::xml_node node, const char* name, int min) {
  return static_cast<int>(readInt(doc, node, name, std::nullopt, min, INT_MAX));
}

float floatAttr(const Document& doc, pugi::xml_node node, const char* name, float fallback) {
  const pugi::xml_attribute attr = node.attribute(name);
  if (!attr) return fallback;
  double value = 0;
  // The bound lies well inside the range of float, so the cast below stays finite.
  if (!parseFloat(attr.value(), value) || std::abs(value) > 1e30)
    doc.fail(node, describe(node, name, attr.value()) + " is not a number");
  return static_cast<float>(value);
}

// An unknown word is an error, not false: fail throws, which is why nothing is returned after it.
bool boolAttr(const Document& doc, pugi::xml_node node, const char* name, bool fallback) {
  const pugi::xml_attribute attr = node.attribute(name);
  if (!attr) return fallback;
  const std::string_view value = attr.value();
  if (value == "1" || value == "true") return true;
  if (value == "0" || value == "false") return false;
  doc.fail(node, describe(node, name, value) + " is not 0 or 1");
}

std::uint32_t gidAttr(const Document& doc, pugi::xml_node node, std::uint32_t fallback) {
  // Read over the full 32 bits, because the flag bits sit above the tile number and would not fit
  // an int.
  return static_cast<std::uint32_t>(readInt(doc, node, "gid", fallback, 0, UINT32_MAX));
}

// Tiled 1.9 renamed "type" to "class".
std::string typeAttr(pugi::xml_node node, const std::string& fallback) {
  // When both attributes are there, "type" wins, even if it is empty.
  if (auto attr = node.attribute("type")) return attr.value();
  if (auto attr = node.attribute("class")) return attr.value();
  return fallback;
}

// --- properties ------------------------------------------------------------------------------------------

std::uint32_t parseColor(const Document& doc, pugi::xml_node node, std::string_view text) {
  std::string_view hex = text;
  if (!hex.empty() && hex.front() == '#') hex.remove_prefix(1);
  std::uint32_t argb = 0;
  // Each digit is checked first, because from_chars stops quietly at the first bad character and
  // would take "12zz34" as 12.
  const bool ok = (hex.size() == 6 || hex.size() == 8) &&
                  std::all_of(hex.begin(), hex.end(),
                              [](char c) { return std::isxdigit(static_cast<unsigned char>(c)); }) &&
                  std::from_chars(hex.data(), hex.data() + hex.size(), argb, 16).ec == std::errc();
  if (!ok) doc.fail(node, "colour " + quote(text) + " is not #rrggbb or #aarrggbb");
  // Without an alpha the colour becomes opaque: "#ff8000" gives 0xFFFF8000, while "#80ff8000"
  // stays 0x80FF8000.
  return hex.size() == 6 ? (argb | 0xFF000000u) : argb;
}

// Keeps the value as text in each case, and adds a number or colour where the type has one.
Property readProperty(const Document& doc, pugi::xml_node node) {
  Property property;
  property.name = node.attribute("name").value();
  if (property.name.empty()) doc.fail(node, "<property> has no 'name'");
  const pugi::xml_attribute value = node.attribute("value");
  property.value = value ? value.value() : node.child_value();  // multi-line strings are inner text

  // A property without a type is a string.
  const std::string_view type = node.attribute("type") ? node.attribute("type").value() : "string";
  // fail throws, so a call to `bad` ends the reading and the assignments after it see valid
  // values.
  const auto bad = [&](const char* why) {
    doc.fail(node, "property " + quote(property.name) + " value " + quote(property.value) + why);
  };
  if (type == "string") {
    property.type = PropertyType::String;
  } else if (type == "file") {
    property.type = PropertyType::File;
  } else if (type == "int" || type == "object") {
    property.type = type == "int" ? PropertyType::Int : PropertyType::Object;
    long long number = 0;
    // An object property may be empty, meaning it points to nothing; its number is then 0. An
    // empty int is an error.
    const bool unsetObject = property.type == PropertyType::Object && property.value.empty();
    if (!unsetObject && !parseWhole(std::string_view(property.value), number)) bad(" is not a whole number");
    property.number = static_cast<double>(number);
  } else if (type == "float") {
    property.type = PropertyType::Float;
    if (!parseFloat(property.value, property.number)) bad(" is not a number");
  } else if (type == "bool") {
    property.type = PropertyType::Bool;
    if (property.value != "true" && property.value != "false" && property.value != "1" &&
        property.value != "0")
      bad(" is not true or false");
    property.number = property.value == "true" || property.value == "1" ? 1 : 0;
  } else if (type == "color") {
    property.type = PropertyType::Color;
    // An empty colour is accepted and leaves argb at its default.
    if (!property.value.empty()) property.argb = parseColor(doc, node, property.value);
  } else {
    doc.fail(node, "property " + quote(property.name) + " has unsupported type " + quote(type));
  }
  return property;
}

// Reads the <properties> of an element; a property named again replaces the earlier one.
void readProperties(const Document& doc, pugi::xml_node owner, Properties& into) {
  std::map<std::string, std::size_t, std::less<>> index;  // keeps a long list linear to read
  // The list may already hold properties, as an object's does after its template was copied;
  // indexing them lets the new ones replace those by name.
  for (std::size_t i = 0; i < into.list.size(); ++i) index.emplace(into.list[i].name, i);
  for (pugi::xml_node list : owner.children("properties")) {
    for (pugi::xml_node node : list.children("property")) {
      Property property = readProperty(doc, node);
      // The index offered is the slot push_back will fill. If the name is known, emplace changes
      // nothing and `it` gives the old slot, so a replaced property keeps its place in the list.
      auto [it, added] = index.emplace(property.name, into.list.size());
      if (added)
        into.list.push_back(std::move(property));
      else
        into.list[it->second] = std::move(property);
    }
  }
}

// --- tilesets --------------------------------------------------------------------------------------------

void readImage(const Document& doc, pugi::xml_node node, fs::path& image, int& width, int& height) {
  // Without an <image> the outputs keep the values they had.
  if (!node) return;
  const std::string_view source = node.attribute("source").value();
  if (source.empty()) doc.fail(node, "<image> has no 'source'");
  image = doc.resolve(node, source, "image");
  // A missing size is stored as 0, which tilesAlong counts as no tiles.
  width = optionalInt(doc, node, "width", 0, 0);
  height = optionalInt(doc, node, "height", 0, 0);
}

void readTile(const Document& doc, pugi::xml_node node, Tileset& tileset) {
  const int id = requiredInt(doc, node, "id", 0);
  // Creates the tile on first mention. A second <tile> with the same id adds to it: its type and
  // properties win where given, and its animation frames are appended.
  Tile& tile = tileset.tiles[id];
  tile.type = typeAttr(node, tile.type);
  readProperties(doc, node, tile.properties);
  readImage(doc, node.child("image"), tile.image, tile.imageWidth, tile.imageHeight);
  for (pugi::xml_node frame : node.child("animation").children("frame"))
    tile.animation.push_back({requiredInt(doc, frame, "tileid", 0), requiredInt(doc, frame, "duration", 0)});
}

// How many tiles fit along one side of an atlas image.
long long tilesAlong(long long imageSize, long long tileSize, long long margin, long long spacing) {
  // Avoids a division by zero for tiles of size 0 without spacing.
  if (tileSize + spacing <= 0 || imageSize <= 0) return 0;
  // The last tile has no spacing after it, hence the extra `spacing`: an image of 69 with tiles of
  // 16, margin 1 and spacing 1 holds (69 - 2 + 1) / 17 = 4.
  return std::max(0LL, (imageSize - 2 * margin + spacing) / (tileSize + spacing));
}

// Serves tilesets written in the map and those in files of their own. `doc` must be the document
// that holds `node`, since image paths and error lines are worked out from it.
void readTilesetBody(const Document& doc, pugi::xml_node node, Tileset& tileset) {
  tileset.name = node.attribute("name").value();
  tileset.tileWidth = requiredInt(doc, node, "tilewidth", 0);
  tileset.tileHeight = requiredInt(doc, node, "tileheight", 0);
  tileset.spacing = optionalInt(doc, node, "spacing", 0, 0);
  tileset.margin = optionalInt(doc, node, "margin", 0, 0);
  tileset.tileCount = optionalInt(doc, node, "tilecount", 0, 0);
  tileset.columns = optionalInt(doc, node, "columns", 0, 0);
  if (pugi::xml_node offset = node.child("tileoffset"))
    tileset.tileOffset = {floatAttr(doc, offset, "x", 0), floatAttr(doc, offset, "y", 0)};
  readImage(doc, node.child("image"), tileset.image, tileset.imageWidth, tileset.imageHeight);
  readProperties(doc, node, tileset.properties);
  for (pugi::xml_node tile : node.children("tile")) readTile(doc, tile, tileset);

  // Maps from before Tiled 0.13 leave the atlas layout to be worked out from the image.
  const long long across = tilesAlong(tileset.imageWidth, tileset.tileWidth, tileset.margin, tileset.spacing);
  const long long down = tilesAlong(tileset.imageHeight, tileset.tileHeight, tileset.margin, tileset.spacing);
  // A value the file states is kept; the one worked out from the image fills in for 0. A tileset
  // without an atlas image has no size to work from and stays at 0.
  if (tileset.columns == 0) tileset.columns = static_cast<int>(across);
  // Multiplied as long long and capped, so the count fits an int.
  if (tileset.tileCount == 0)
    tileset.tileCount = static_cast<int>(std::min<long long>(across * down, INT_MAX));
}

// --- the map ---------------------------------------------------------------------------------------------

// What enclosing groups pass on to their layers.
struct GroupState {
  // Offsets add up, opacities multiply, and one hidden group hides all it contains.
  Vec2 offset;
  float opacity = 1;
  bool visible = true;
  int depth = 0;
};

// Fills the Map it is given, which must outlive it. One Reader serves one map, because the
// template cache holds gids of that map and the tile count covers it as a whole.
class Reader {
 public:
  explicit Reader(Map& map) : map_(map) {}

  void readMap(const Document& doc, pugi::xml_node root) {
    map_.orientation = root.attribute("orientation").value();
    if (map_.orientation.empty()) doc.fail(root, "<map> has no 'orientation'");
    map_.renderOrder = root.attribute("renderorder").value();
    map_.infinite = boolAttr(doc, root, "infinite", false);
    // An infinite map takes its extent from its chunks, so it may state a size of 0.
    const int minSize = map_.infinite ? 0 : 1;
    map_.width = requiredInt(doc, root, "width", minSize);
    map_.height = requiredInt(doc, root, "height", minSize);
    map_.tileWidth = requiredInt(doc, root, "tilewidth", 1);
    map_.tileHeight = requiredInt(doc, root, "tileheight", 1);
    readProperties(doc, root, map_.properties);
    // Has to come before readLayers: a template's tile object is given its gid by searching
    // map_.tilesets.
    for (pugi::xml_node node : root.children("tileset")) readTileset(doc, node);
    // Puts the tilesets in order of their first gid, whatever their order in the file; equal ones
    // keep the file's order.
    std::stable_sort(map_.tilesets.begin(), map_.tilesets.end(),
                     [](const Tileset& a, const Tileset& b) { return a.firstGid < b.firstGid; });
    readLayers(doc, root);
  }

 private:
  void readTileset(const Document& doc, pugi::xml_node node) {
    Tileset tileset;
    tileset.firstGid = requiredInt(doc, node, "firstgid", 1);
    // The first gid must stay below the flag bits, or it would read as a flipped tile.
    if (tileset.firstGid > int(~kFlagBits)) doc.fail(node, "<tileset> firstgid is out of range");
    const std::string_view source = node.attribute("source").value();
    if (source.empty()) {
      readTilesetBody(doc, node, tileset);
    } else {
      // Kept in normal form, as mapTemplateGid compares it with the path in a template.
      tileset.source = doc.resolve(node, source, "tileset");
      Document tsx = openDocument(doc, node, tileset.source, "tileset");
      // firstgid comes from the map's element and the rest from the tileset's file. Passing `tsx`
      // makes image paths relative to that file and errors name it.
      readTilesetBody(tsx, tsx.parse("tileset"), tileset);
    }
    map_.tilesets.push_back(std::move(tileset));
  }

  Document openDocument(const Document& from, pugi::xml_node node, const fs::path& path, const char* what) {
    std::string why;
    std::optional<std::string> text = readFile(path, why);
    // The error points at the element that named the file, since the file itself has no line to
    // show.
    if (!text)
      from.fail(node, std::string("cannot read ") + what + " " + quote(path.string()) + " (" + why + ")");
    // The new document resolves paths from its own folder but inherits the root, so a chain of
    // files cannot leave it.
    return Document(path.string(), path.parent_path(), from.root(), std::move(*text));
  }

  // Layers in drawing order, groups flattened. A loop with its own stack rather than recursion, so the
  // depth of a file's groups never reaches the call stack.
  void readLayers(const Document& doc, pugi::xml_node root) {
    struct Level {
      pugi::xml_node next;
      GroupState group;
    };
    // Each level holds the next sibling to read and the state of its group; the deepest group is
    // at the back.
    std::vector<Level> levels{{root.first_child(), GroupState{}}};
    while (!levels.empty()) {
      const pugi::xml_node node = levels.back().next;
      if (!node) {
        levels.pop_back();
        continue;
      }
      // Moved on before anything else, so that after an inner group ends the walk goes on behind
      // it instead of entering it again.
      levels.back().next = node.next_sibling();
      // This reference breaks when push_back grows the vector, so the group branch copies it to
      // `inner` first and does not use it after the push.
      const GroupState& group = levels.back().group;
      // Elements other than these three kinds are passed over without an error.
      const std::string_view kind = node.name();
      if (kind == "layer") {
        readTileLayer(doc, node, group);
      } else if (kind == "objectgroup") {
        readObjectGroup(doc, node, group);
      } else if (kind == "group") {
        // The root level has depth 0, so 64 groups may nest and the 65th is refused.
        if (group.depth >= kMaxGroupDepth) doc.fail(node, "groups are nested too deeply");
        GroupState inner = group;
        // A group at offset 10 holding one at 5 gives 15, and opacities of 0.5 and 0.5 give 0.25.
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
  void readLayerBase(const Document& doc, pugi::xml_node node, const GroupState& group, Layer& layer) {
    layer.id = optionalInt(doc, node, "id", 0);
    layer.name = node.attribute("name").value();
    // `&&` stops early: inside a hidden group the layer's own "visible" is not read, so a bad
    // value there goes unreported.
    layer.visible = group.visible && boolAttr(doc, node, "visible", true);
    layer.opacity = group.opacity * floatAttr(doc, node, "opacity", 1);
    layer.offset =
        group.offset + Vec2{floatAttr(doc, node, "offsetx", 0), floatAttr(doc, node, "offsety", 0)};
    readProperties(doc, node, layer.properties);
  }

  void readTileLayer(const Document& doc, pugi::xml_node node, const GroupState& group) {
    TileLayer layer;
    readLayerBase(doc, node, group, layer);
    const pugi::xml_node data = node.child("data");
    if (map_.infinite) {
      // A layer without <data> has no chunks and comes out empty, whereas a finite layer must have
      // one.
      readChunks(doc, data, layer);
    } else {
      layer.width = requiredInt(doc, node, "width", 1);
      layer.height = requiredInt(doc, node, "height", 1);
      if (!data) doc.fail(node, "layer " + quote(layer.name) + " has no <data>");
      readCells(doc, data, data, layer.width, layer.height, layer.gids, "layer " + quote(layer.name));
    }
    // Stores the index the layer is about to get, so this has to come before the push_back below.
    map_.layerOrder.push_back({LayerKind::Tile, map_.tileLayers.size()});
    map_.tileLayers.push_back(std::move(layer));
  }

  // Decodes one grid of cells: a finite layer's <data>, or one <chunk> of an infinite layer.
  void readCells(const Document& doc, pugi::xml_node data, pugi::xml_node cells, int width, int height,
                 std::vector<std::uint32_t>& gids, const std::string& what) {
    // Widened before multiplying, so that the product of two large ints does not overflow.
    const std::size_t count = std::size_t(width) * std::size_t(height);
    if (count > kMaxLayerTiles)
      doc.fail(cells,
               what + " is too large (" + std::to_string(width) + " x " + std::to_string(height) + ")");
    // Added up before decoding, across all layers and chunks, so the limit stops a map before the
    // memory is spent.
    decodedTiles_ += count;
    if (decodedTiles_ > kMaxMapTiles) doc.fail(cells, "the map holds too many tiles");
    gids.clear();
    // Read from `data`, not `cells`: chunks share the encoding and compression stated on their
    // <data>.
    const std::string_view encoding = data.attribute("encoding").value();
    if (encoding.empty()) {  // the oldest format: one <tile> element per cell
      for (pugi::xml_node tile : cells.children("tile")) {
        // Checked before the push, so the list never grows past the stated size.
        if (gids.size() == count)
          doc.fail(tile, what + ": data has more than " + std::to_string(count) + " tiles");
        // A <tile> without a gid is an empty cell, 0.
        gids.push_back(gidAttr(doc, tile, 0));
      }
      if (gids.size() != count)
        doc.fail(cells, what + ": data has " + std::to_string(gids.size()) + " tiles, expected " +
                            std::to_string(count));
      return;
    }
    // The encoded cells are the first text or CDATA child; comments and other nodes before it are
    // stepped over.
    pugi::xml_node text = cells.first_child();
    while (text && text.type() != pugi::node_pcdata && text.type() != pugi::node_cdata)
      text = text.next_sibling();
    const std::string_view value = text.value();
    if (auto error = data::decode(value, encoding, data.attribute("compression").value(), count, gids)) {
      // Without text there is no offset to count from, so the element's own line is named.
      if (!text) doc.fail(cells, what + ": " + error->what);
      const std::size_t start = static_cast<std::size_t>(std::max<std::ptrdiff_t>(0, text.offset_debug()));
      // Lines inside the text: pugixml folds "\r\n" to "\n", so counting in the parsed value is exact.
      const auto lines =
          std::count(value.begin(), value.begin() + static_cast<std::ptrdiff_t>(error->at), '\n');
      doc.failAt(start, what + ": " + error->what, static_cast<std::size_t>(lines));
    }
  }

  // Chunks are placed into one grid covering their bounding box, so the box is measured first.
  void readChunks(const Document& doc, pugi::xml_node data, TileLayer& layer) {
    // Chunks of 16 x 16 at (-16, 0) and (0, 0) give x from -16 to 16 and y from 0 to 16: origin
    // (-16, 0), size 32 x 16.
    long long minX = 0, minY = 0, maxX = 0, maxY = 0;
    bool first = true;
    for (pugi::xml_node node : data.children("chunk")) {
      const long long x = requiredInt(doc, node, "x", INT_MIN / 2),
                      y = requiredInt(doc, node, "y", INT_MIN / 2);
      const long long right = x + requiredInt(doc, node, "width", 1);
      const long long bottom = y + requiredInt(doc, node, "height", 1);
      // The first chunk sets the box outright; comparing it with the starting zeros would stretch
      // the box to the map's origin.
      minX = first ? x : std::min(minX, x), minY = first ? y : std::min(minY, y);
      maxX = first ? right : std::max(maxX, right), maxY = first ? bottom : std::max(maxY, bottom);
      first = false;
      if ((maxX - minX) * (maxY - minY) > (long long)kMaxLayerTiles)
        doc.fail(node, "layer " + quote(layer.name) + " spans too many tiles");
    }
    // Without chunks the box is all zeros and the layer has no cells.
    layer.originX = static_cast<int>(minX);
    layer.originY = static_cast<int>(minY);
    layer.width = static_cast<int>(maxX - minX);
    layer.height = static_cast<int>(maxY - minY);
    // Cells between chunks that no chunk covers stay 0, empty.
    layer.gids.assign(std::size_t(layer.width) * std::size_t(layer.height), 0);
    std::vector<std::uint32_t> gids;
    for (pugi::xml_node node : data.children("chunk")) {
      // The first pass has already required these attributes, so the fallbacks do not come into
      // play.
      const int x = optionalInt(doc, node, "x", 0), y = optionalInt(doc, node, "y", 0);
      const int width = optionalInt(doc, node, "width", 0), height = optionalInt(doc, node, "height", 0);
      // `gids` is one buffer for all chunks; readCells clears it before filling it.
      readCells(doc, data, node, width, height, gids, "layer " + quote(layer.name));
      for (int row = 0; row < height; ++row) {
        // In a layer with origin (-16, 0) and width 32, row 2 of the chunk at (0, 0) starts at 2 *
        // 32 + 16 = 80. Where chunks overlap, the later one in the file wins.
        const std::size_t to =
            std::size_t(y - layer.originY + row) * std::size_t(layer.width) + std::size_t(x - layer.originX);
        std::copy_n(gids.begin() + std::ptrdiff_t(row) * width, width, layer.gids.begin() + to);
      }
    }
  }

  void readObjectGroup(const Document& doc, pugi::xml_node node, const GroupState& group) {
    ObjectGroup objects;
    readLayerBase(doc, node, group, objects);
    for (pugi::xml_node object : node.children("object")) objects.objects.push_back(readObject(doc, object));
    // As with tile layers, the index is taken before the group is added.
    map_.layerOrder.push_back({LayerKind::Object, map_.objectGroups.size()});
    map_.objectGroups.push_back(std::move(objects));
  }

  // --- objects -------------------------------------------------------------------------------------------

  MapObject readObject(const Document& doc, pugi::xml_node node) {
    const std::string_view templateSource = node.attribute("template").value();
    // Starts from a copy of the template's object, which readObjectOver then changes without
    // touching the cached one.
    MapObject object = templateSource.empty() ? MapObject{} : templateObject(doc, node, templateSource);
    readObjectOver(doc, node, object);
    return object;
  }

  // Reads what the element says on top of `object` (defaults, or the object's template).
  void readObjectOver(const Document& doc, pugi::xml_node node, MapObject& object) {
    // Each fallback is the value already in `object`, so an attribute left out keeps what the
    // template gave, or the default.
    object.id = optionalInt(doc, node, "id", object.id);
    if (auto name = node.attribute("name")) object.name = name.value();
    object.type = typeAttr(node, object.type);
    object.x = floatAttr(doc, node, "x", object.x);
    object.y = floatAttr(doc, node, "y", object.y);
    object.width = floatAttr(doc, node, "width", object.width);
    object.height = floatAttr(doc, node, "height", object.height);
    object.rotation = floatAttr(doc, node, "rotation", object.rotation);
    object.visible = boolAttr(doc, node, "visible", object.visible);
    // The tests for the shape run in order and the last that matches decides it. An object with
    // both a gid and a <polygon> becomes a Polygon and still keeps its gid.
    if (node.attribute("gid")) {
      object.gid = gidAttr(doc, node, 0);
      object.shape = ObjectShape::Tile;
    }
    if (node.child("ellipse")) object.shape = ObjectShape::Ellipse;
    if (node.child("point")) object.shape = ObjectShape::Point;
    if (pugi::xml_node text = node.child("text")) {
      object.shape = ObjectShape::Text;
      object.text = text.child_value();
    }
    if (pugi::xml_node polygon = node.child("polygon")) {
      object.shape = ObjectShape::Polygon;
      object.points = readPoints(doc, polygon, 3);
    }
    if (pugi::xml_node polyline = node.child("polyline")) {
      object.shape = ObjectShape::Polyline;
      object.points = readPoints(doc, polyline, 2);
    }
    // Properties from the template stay unless the object names them again.
    readProperties(doc, node, object.properties);
  }

  // Reads "x,y" pairs set apart by spaces: "0,0 16,0 16,8" gives three points. `minimum` is 3 for
  // a polygon and 2 for a polyline.
  static std::vector<Vec2> readPoints(const Document& doc, pugi::xml_node node, std::size_t minimum) {
    std::vector<Vec2> points;
    const std::string_view text = node.attribute("points").value();
    std::size_t pos = 0;
    while (pos < text.size()) {
      // After the last pair find gives npos, which min turns into the end of the text.
      const std::size_t end = std::min(text.find(' ', pos), text.size());
      const std::string_view pair = text.substr(pos, end - pos);
      pos = end + 1;
      // Two spaces in a row make an empty pair, which is skipped.
      if (pair.empty()) continue;
      const std::size_t comma = pair.find(',');
      double x = 0, y = 0;
      // Both halves must be whole numbers or decimals, so "5", "5," and "1,2,3" are errors.
      if (comma == std::string_view::npos || !parseFloat(pair.substr(0, comma), x) ||
          !parseFloat(pair.substr(comma + 1), y))
        doc.fail(node, "point " + quote(pair) + " is not x,y");
      points.push_back({static_cast<float>(x), static_cast<float>(y)});
    }
    if (points.size() < minimum)
      doc.fail(node,
               std::string("<") + node.name() + "> needs at least " + std::to_string(minimum) + " points");
    return points;
  }

  // Templates (.tx) give an object's defaults; each file is read once per map.
  MapObject templateObject(const Document& doc, pugi::xml_node node, std::string_view source) {
    // Resolved before the lookup, so two spellings of one path share a cache entry.
    const fs::path path = doc.resolve(node, source, "template");
    auto cached = templates_.find(path);
    if (cached != templates_.end()) return cached->second;

    Document tx = openDocument(doc, node, path, "template");
    const pugi::xml_node root = tx.parse("template");
    const pugi::xml_node objectNode = root.child("object");
    if (!objectNode) tx.fail(root, "<template> has no <object>");
    // Rules out chains of templates, and with them a template that leads back to itself.
    if (objectNode.attribute("template")) tx.fail(objectNode, "a template cannot use another template");
    MapObject object;
    // Read with `tx`, so errors inside the template name its file and its lines.
    readObjectOver(tx, objectNode, object);
    // Done before caching, so the stored object already carries the map's gid. A gid of 0 means no
    // tile and is left alone.
    if (object.gid != 0) object.gid = mapTemplateGid(tx, root, object.gid);
    // Returns a copy; the cached object stays as the template wrote it for the next use.
    return templates_.emplace(path, std::move(object)).first->second;
  }

  // A template's gid counts from its own tileset entry; the map holds the same tileset elsewhere.
  std::uint32_t mapTemplateGid(const Document& tx, pugi::xml_node root, std::uint32_t gid) {
    const pugi::xml_node tilesetNode = root.child("tileset");
    if (!tilesetNode) tx.fail(root, "the template's tile object has no <tileset>");
    const int firstGid = requiredInt(tx, tilesetNode, "firstgid", 1);
    // Without this the subtraction below would wrap around to a huge tile number.
    if ((gid & ~kFlagBits) < std::uint32_t(firstGid))
      tx.fail(root, "the template's gid is below its tileset's firstgid");
    const fs::path source = tx.resolve(tilesetNode, tilesetNode.attribute("source").value(), "tileset");
    for (const Tileset& tileset : map_.tilesets) {
      // The same tileset is recognised by its normalised path; the first match in gid order is
      // taken.
      if (tileset.source != source) continue;
      const std::uint32_t local = (gid & ~kFlagBits) - std::uint32_t(firstGid);
      // For a template with firstgid 1 and gid 5, local is 4; if the map has that tileset at 101,
      // the result is 105. The flag bits are carried over unchanged, and the mask keeps the sum
      // out of them.
      return (gid & kFlagBits) | ((std::uint32_t(tileset.firstGid) + local) & ~kFlagBits);
    }
    tx.fail(tilesetNode, "the map does not use the template's tileset " + quote(source.string()));
  }

  Map& map_;
  std::map<fs::path, MapObject> templates_;
  std::size_t decodedTiles_ = 0;
};

// `name` appears in error messages, `dir` is where relative paths start, and `root` is the folder
// they may not leave.
LoadResult load(const std::string& name, const fs::path& dir, const fs::path& root, std::string text) {
  LoadResult result;
  try {
    Document doc(name, dir, root, std::move(text));
    Map map;
    // The nodes point into `doc`, which therefore has to live until readMap returns.
    Reader(map).readMap(doc, doc.parse("map"));
    // Set as the last step, so a failure at any point leaves the result without a map.
    result.map = std::move(map);
  } catch (const Failure& failure) {
    result.error = failure.message;
  } catch (const std::exception& e) {
    result.error = name + ": " + e.what();
  }
  return result;
}

}  // namespace

// --- loading ---------------------------------------------------------------------------------------------

LoadResult loadMap(const fs::path& file, const fs::path& root) {
  std::string why;
  std::optional<std::string> text = readFile(file, why);
  // Reported here because no Document exists yet to name a line.
  if (!text) return LoadResult{std::nullopt, file.string() + ": cannot read the map (" + why + ")"};
  return load(file.string(), file.parent_path(), root, std::move(*text));
}

LoadResult loadMap(const fs::path& file) {
  // The root becomes the map's own folder, so a map that uses "../tiles" needs the form above with
  // a wider root.
  return loadMap(file, file.parent_path());
}

LoadResult loadMapFromMemory(std::string_view xml, const fs::path& baseDir) {
  // The text is copied into the Document. Files it names are looked up in baseDir, which is also
  // the root, and its errors begin with "<memory>:" and the line.
  return load("<memory>", baseDir, baseDir, std::string(xml));
}

}  // namespace engine::tiled
