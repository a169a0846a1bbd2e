// Custom properties of maps, tilesets, tiles, layers and objects.
#include <algorithm>
#include <cctype>
#include <charconv>
#include <map>

#include "engine/tiled_reader.h"

namespace engine::tiled::reading {

namespace {

std::uint32_t parseColor(const Document& doc, pugi::xml_node node, std::string_view text) {
  std::string_view hex = text;
  if (!hex.empty() && hex.front() == '#') hex.remove_prefix(1);
  std::uint32_t argb = 0;
  // Every digit is checked because from_chars stops at the first bad character and still reports
  // success: "12zz34" would pass as 0x12. At most eight digits always fit in 32 bits.
  const bool ok = (hex.size() == 6 || hex.size() == 8) &&
                  std::all_of(hex.begin(), hex.end(),
                              [](char c) { return std::isxdigit(static_cast<unsigned char>(c)); }) &&
                  std::from_chars(hex.data(), hex.data() + hex.size(), argb, 16).ec == std::errc();
  if (!ok) doc.fail(node, "colour " + quote(text) + " is not #rrggbb or #aarrggbb");
  // Six digits carry no alpha and are made opaque: "#ff8000" becomes 0xFFFF8000.
  return hex.size() == 6 ? (argb | 0xFF000000u) : argb;
}

Property readProperty(const Document& doc, pugi::xml_node node) {
  Property property;
  property.name = node.attribute("name").value();
  if (property.name.empty()) doc.fail(node, "<property> has no 'name'");
  const pugi::xml_attribute value = node.attribute("value");
  // An attribute that is present but empty counts as the value; inner text is used only when the
  // attribute is absent.
  property.value = value ? value.value() : node.child_value();  // multi-line strings are inner text

  const std::string_view type = node.attribute("type") ? node.attribute("type").value() : "string";
  // Does not return, since fail throws, so the branches below go on only with a valid value.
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
    // An object reference may be left empty and then has number 0; an empty int is an error.
    const bool unsetObject = property.type == PropertyType::Object && property.value.empty();
    if (!unsetObject && !parseNumber(std::string_view(property.value), number)) bad(" is not a whole number");
    property.number = static_cast<double>(number);
  } else if (type == "float") {
    property.type = PropertyType::Float;
    if (!parseFloat(property.value, property.number)) bad(" is not a number");
  } else if (type == "bool") {
    property.type = PropertyType::Bool;
    if (property.value != "true" && property.value != "false" && property.value != "1" &&
        property.value != "0")
      bad(" is not true or false");
    // The text stays in value for every type; number holds the parsed form, here 1 or 0.
    property.number = property.value == "true" || property.value == "1" ? 1 : 0;
  } else if (type == "color") {
    property.type = PropertyType::Color;
    // An empty colour is allowed and leaves argb at its default.
    if (!property.value.empty()) property.argb = parseColor(doc, node, property.value);
  } else {
    doc.fail(node, "property " + quote(property.name) + " has unsupported type " + quote(type));
  }
  return property;
}

}  // namespace

void readProperties(const Document& doc, pugi::xml_node owner, Properties& into) {
  std::map<std::string, std::size_t, std::less<>> index;  // keeps a long list linear to read
  // Entries already in the list count too, which is how an object's properties override those
  // copied from its template.
  for (std::size_t i = 0; i < into.list.size(); ++i) index.emplace(into.list[i].name, i);
  for (pugi::xml_node list : owner.children("properties")) {
    for (pugi::xml_node node : list.children("property")) {
      Property property = readProperty(doc, node);
      // The size is the slot a new name will take. For a known name emplace changes nothing and
      // yields the old slot, so the replacement keeps its position: with [speed, hp], a new hp
      // goes to index 1.
      auto [it, added] = index.emplace(property.name, into.list.size());
      if (added)
        into.list.push_back(std::move(property));
      else
        into.list[it->second] = std::move(property);
    }
  }
}

}  // namespace engine::tiled::reading
