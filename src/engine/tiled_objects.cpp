// Objects of object groups, and the templates (.tx) that give them their defaults.
#include <algorithm>

#include "engine/tiled_reader.h"

namespace engine::tiled::reading {

MapObject Reader::readObject(const Document& doc, pugi::xml_node node) {
  const std::string_view templateSource = node.attribute("template").value();
  // The template's object comes back as a copy, so what this element overrides does not reach
  // other users of the template.
  MapObject object = templateSource.empty() ? MapObject{} : templateObject(doc, node, templateSource);
  readObjectOver(doc, node, object);
  return object;
}

// Reads what the element says on top of `object` (defaults, or the object's template).
void Reader::readObjectOver(const Document& doc, pugi::xml_node node, MapObject& object) {
  // Each current value is passed as the fallback, so an absent attribute keeps what the template
  // or the defaults gave.
  object.id = optionalInt(doc, node, "id", object.id);
  // Presence is tested, not content: name="" clears a template's name.
  if (auto name = node.attribute("name")) object.name = name.value();
  object.type = typeAttr(node, object.type);
  object.x = floatAttr(doc, node, "x", object.x);
  object.y = floatAttr(doc, node, "y", object.y);
  object.width = floatAttr(doc, node, "width", object.width);
  object.height = floatAttr(doc, node, "height", object.height);
  object.rotation = floatAttr(doc, node, "rotation", object.rotation);
  object.visible = boolAttr(doc, node, "visible", object.visible);
  // A gid written on the map's own object is already in the map's numbering; only one read from a
  // template file is translated, in templateObject.
  if (node.attribute("gid")) {
    object.gid = gidAttr(doc, node, 0);
    object.shape = ObjectShape::Tile;
  }
  // The shape checks run in order and the last match wins, so an element with both a gid and a
  // <polygon> ends up a polygon. With no match the shape stays as it was.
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
  // Merged by name: the template's other properties remain.
  readProperties(doc, node, object.properties);
}

std::vector<Vec2> Reader::readPoints(const Document& doc, pugi::xml_node node, std::size_t minimum) {
  std::vector<Vec2> points;
  const std::string_view text = node.attribute("points").value();
  std::size_t pos = 0;
  while (pos < text.size()) {
    // For "0,0 10,5" the first space is at 3, giving "0,0". The next search finds none, so end
    // becomes the length 8, the pair is "10,5", and pos = 9 ends the loop. Repeated spaces give
    // empty pairs, which are skipped.
    const std::size_t end = std::min(text.find(' ', pos), text.size());
    const std::string_view pair = text.substr(pos, end - pos);
    pos = end + 1;
    if (pair.empty()) continue;
    const std::size_t comma = pair.find(',');
    double x = 0, y = 0;
    if (comma == std::string_view::npos || !parseFloat(pair.substr(0, comma), x) ||
        !parseFloat(pair.substr(comma + 1), y))
      doc.fail(node, "point " + quote(pair) + " is not x,y");
    points.push_back({static_cast<float>(x), static_cast<float>(y)});
  }
  // A missing points attribute reads as no points and fails here too.
  if (points.size() < minimum)
    doc.fail(node,
             std::string("<") + node.name() + "> needs at least " + std::to_string(minimum) + " points");
  return points;
}

// Templates (.tx) give an object's defaults; each file is read once per map.
MapObject Reader::templateObject(const Document& doc, pugi::xml_node node, std::string_view source) {
  const fs::path path = doc.resolve(node, source, "template");
  auto cached = templates_.find(path);
  if (cached != templates_.end()) return cached->second;

  Document tx = openDocument(doc, node, path, "template");
  const pugi::xml_node root = tx.parse("template");
  const pugi::xml_node objectNode = root.child("object");
  if (!objectNode) tx.fail(root, "<template> has no <object>");
  // This keeps templates one level deep; readObjectOver does not look at the attribute, so it
  // would otherwise be ignored silently.
  if (objectNode.attribute("template")) tx.fail(objectNode, "a template cannot use another template");
  MapObject object;
  readObjectOver(tx, objectNode, object);
  // Translated before caching, so the stored object already carries the map's gid. A failure
  // throws first and leaves nothing in the cache.
  if (object.gid != 0) object.gid = mapTemplateGid(tx, root, object.gid);
  return templates_.emplace(path, std::move(object)).first->second;
}

// A template's gid counts from its own tileset entry; the map holds the same tileset elsewhere.
std::uint32_t Reader::mapTemplateGid(const Document& tx, pugi::xml_node root, std::uint32_t gid) {
  const pugi::xml_node tilesetNode = root.child("tileset");
  if (!tilesetNode) tx.fail(root, "the template's tile object has no <tileset>");
  const int firstGid = requiredInt(tx, tilesetNode, "firstgid", 1);
  // The flag bits are masked off for the comparison. It also keeps the subtraction below from
  // wrapping under zero.
  if ((gid & ~kFlagBits) < std::uint32_t(firstGid))
    tx.fail(root, "the template's gid is below its tileset's firstgid");
  const fs::path source = tx.resolve(tilesetNode, tilesetNode.attribute("source").value(), "tileset");
  // The map's tilesets must be read before any object that uses a template. They are matched by
  // resolved path.
  for (const Tileset& tileset : map_.tilesets) {
    if (tileset.source != source) continue;
    const std::uint32_t local = (gid & ~kFlagBits) - std::uint32_t(firstGid);
    // With firstgid 1 in the template and 101 in the map, gid 5 is local tile 4 and becomes 105,
    // its flag bits unchanged.
    return (gid & kFlagBits) | ((std::uint32_t(tileset.firstGid) + local) & ~kFlagBits);
  }
  tx.fail(tilesetNode, "the map does not use the template's tileset " + quote(source.string()));
}

}  // namespace engine::tiled::reading
