// Map templates: each parses with the game's Tiled loader, draws from pictures that exist, names its elements
// by rows that exist and bounds the camera with a polygon.
#include <cctype>
#include <charconv>
#include <climits>
#include <fstream>
#include <set>
#include <sstream>
#include <unordered_map>

#include "app/content_set.h"
#include "engine/tiled.h"
#include "engine/xml.h"

namespace app::content {

namespace fs = std::filesystem;
namespace tiled = engine::tiled;
namespace xml = engine::xml;

namespace {

// The object layers whose objects the map's rows rule: named by the row id, or carrying it as an int
// property.
struct ElementLayer {
  std::string_view layer;
  std::string_view property;  // empty: the object's name is the row id
  std::string_view table;
  std::string_view what;
};

// Layer names are matched exactly. Objects in a layer not listed here are not looked at, except
// for "Boundary", which run handles itself.
constexpr ElementLayer kElementLayers[] = {
    {"MapStory", "", "MapStory", "story trigger"},
    {"HideObj", "hideObjId", "HideObj", "hidden object"},
    {"LiveObj", "liveObjId", "MapLiveObj", "live object"},
    {"Npc", "mapNpcId", "MapNpc", "map character"},
    {"WarpPoint", "", "MapWarpPoint", "warp point"},
};

// Where a template's <map> and its objects (by Tiled object id) stand, for faults the loader does not see.
struct TemplateLines {
  int map = 1;
  std::unordered_map<int, int> objects;

  // An object whose line is not known is blamed at the map element instead.
  int object(int id) const {
    const auto found = objects.find(id);
    return found == objects.end() ? map : found->second;
  }
};

TemplateLines readLines(const fs::path& file) {
  TemplateLines lines;
  std::ifstream in(file, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  xml::Document document;
  if (!document.parse(text.str())) return lines;
  lines.map = document.root().line();
  // Elements yet to visit. Walking them with a stack finds objects at any depth, whatever layers
  // or groups enclose them.
  std::vector<xml::Node> pending{document.root()};
  while (!pending.empty()) {
    const xml::Node node = pending.back();
    pending.pop_back();
    for (const xml::Node child : node.children()) {
      if (child.kind() != xml::NodeKind::Element) continue;
      // An object without an integer id is left out and falls back to the map's line; with a
      // repeated id the first one visited keeps the place.
      if (child.name() == "object")
        if (const auto id = child.attribute("id"))
          if (const auto number = xml::parseInt32(*id)) lines.objects.try_emplace(*number, child.line());
      pending.push_back(child);
    }
  }
  return lines;
}

class TemplateCheck {
 public:
  TemplateCheck(Content& content, const fs::path& file)
      : content_(content), file_(file), shown_(content.shown(file)), lines_(readLines(file)) {}

  void run() {
    // A template that fails to load yields this one fault, as the checks below need the parsed
    // map.
    const tiled::LoadResult loaded = tiled::loadMap(file_, content_.assets());
    if (!loaded.ok()) {
      loaderFault(loaded.error);
      return;
    }
    const tiled::Map& map = *loaded.map;
    pictures(map);
    bool bounded = false;
    for (const tiled::ObjectGroup& group : map.objectGroups) {
      for (const ElementLayer& layer : kElementLayers)
        if (group.name == layer.layer)
          for (const tiled::MapObject& object : group.objects) element(layer, object);
      // One polygon in any layer of this name is enough; other shapes in it do not count.
      if (group.name == "Boundary")
        for (const tiled::MapObject& object : group.objects)
          bounded |= object.shape == tiled::ObjectShape::Polygon;
    }
    if (!bounded)
      content_.error(shown_, lines_.map,
                     "no polygon in a \"Boundary\" layer, so the camera is not held to the map");
  }

 private:
  // The loader says "file:line: what" (the file may be an external tileset) or "file: what".
  void loaderFault(const std::string& error) {
    for (std::size_t colon = error.find(':'); colon != std::string::npos;
         colon = error.find(':', colon + 1)) {
      std::size_t end = colon + 1;
      while (end < error.size() && std::isdigit(static_cast<unsigned char>(error[end]))) ++end;
      int line = 0;
      if (end == colon + 1 || error.compare(end, 2, ": ") != 0) continue;
      // A number too large for int makes from_chars fail, and the search goes on from the next
      // colon.
      if (std::from_chars(error.data() + colon + 1, error.data() + end, line).ec != std::errc()) continue;
      content_.error(content_.shown(error.substr(0, colon)), line, error.substr(end + 2));
      return;
    }
    const std::string prefix = file_.string() + ": ";
    content_.error(shown_, 1, error.starts_with(prefix) ? error.substr(prefix.size()) : error);
  }

  void pictures(const tiled::Map& map) {
    for (const tiled::Tileset& tileset : map.tilesets) {
      const std::string where = tileset.source.empty() ? shown_ : content_.shown(tileset.source);
      const int line = tileset.source.empty() ? lines_.map : 1;
      const std::string name = "tileset \"" + tileset.name + "\"";
      // The picture of the whole tileset and those of single tiles are looked at independently, so
      // a tileset may have either or both.
      if (!tileset.image.empty()) picture(where, line, name, tileset.image);
      for (const auto& [id, tile] : tileset.tiles)
        if (!tile.image.empty())
          picture(where, line, "tile " + std::to_string(id) + " of " + name, tile.image);
    }
  }

  void picture(const std::string& where, int line, const std::string& user, const fs::path& image) {
    // With the error code, a path that cannot be examined counts as missing instead of throwing.
    std::error_code ec;
    if (!fs::is_regular_file(image, ec))
      content_.error(where, line, user + " draws from " + content_.shown(image) + ", which does not exist");
  }

  void element(const ElementLayer& layer, const tiled::MapObject& object) {
    const int line = lines_.object(object.id);
    const std::string in = " in layer " + std::string(layer.layer);
    // Stays empty after a naming fault, which keeps the row check at the end from running without
    // an id.
    std::optional<int> id;
    if (layer.property.empty()) {
      id = xml::parseInt32(object.name);
      if (!id)
        content_.error(shown_, line,
                       std::string(layer.what) + " \"" + object.name + "\"" + in + " is not named by its " +
                           std::string(layer.table) + " row id");
    } else {
      const tiled::Property* property = object.properties.find(layer.property);
      // Numbers outside int are refused before the cast, which could otherwise turn them into some
      // other row's id.
      if (property && property->type == tiled::PropertyType::Int && property->number >= INT_MIN &&
          property->number <= INT_MAX)
        id = int(property->number);
      else
        content_.error(shown_, line,
                       std::string(layer.what) + " \"" + object.name + "\"" + in + " has no int property " +
                           std::string(layer.property) + " naming its row");
    }
    // An unusable table got its fault when it was loaded; without this test each object in the
    // layer would be reported too.
    if (id && content_.usable(layer.table) && !content_.hasRow(layer.table, *id))
      content_.error(shown_, line,
                     std::string(layer.what) + " " + std::to_string(*id) + " has no " +
                         std::string(layer.table) + " row");
  }

  Content& content_;
  fs::path file_;
  std::string shown_;
  TemplateLines lines_;
};

}  // namespace

void checkMaps(Content& content) {
  if (!content.usable("Map")) return;
  std::set<std::string> checked;  // maps may share a template
  for (const game::Cfg_Map& map : content.tables().cfgDic_Map) {
    // A missing or refused template is the references' fault.
    if (!map.res || !content.exists(*map.res, "tmx")) continue;
    // A second map with the same path is skipped, so a shared template is parsed and reported
    // once.
    if (!checked.insert(*map.res).second) continue;
    TemplateCheck(content, content.assets() / (*map.res + ".tmx")).run();
  }
}

}  // namespace app::content
