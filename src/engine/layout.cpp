/*
 * Turns layout XML into trees of objects with components, and reports the first fault with its
 * file and line. Layouts reads and parses the text, then Builder walks the elements: it makes an
 * object for each <object> or <instance> and runs the registered factory for the others, handing
 * it a Properties. An <instance> goes back through Layouts::instantiate, so nested templates share
 * the depth counter and lastError_. Typed getters return their fallback on a bad value and record
 * the fault, which Builder checks afterwards and turns into a failed build.
 */
#include "engine/layout.h"

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <pugixml.hpp>
#include <vector>

#include "engine/builtin_components.h"
#include "engine/parse_number.h"
#include "engine/resources.h"

namespace engine {

std::string Properties::str(std::string_view key, std::string_view fallback) const {
  auto it = values_.find(key);
  return it == values_.end() ? std::string(fallback) : it->second;
}

float Properties::number(std::string_view key, float fallback) const {
  auto it = values_.find(key);
  if (it == values_.end()) return fallback;
  const std::string& text = it->second;
  char* end = nullptr;
  float value = std::strtof(text.c_str(), &end);
  // strtof stops at the first character it cannot use, so "12px" ends before the p and is refused.
  // Empty text needs its own test, since there the end pointer equals the end of the string.
  if (text.empty() || end != text.c_str() + text.size()) {
    fail("attribute " + std::string(key) + " is not a number: \"" + text + "\"");
    return fallback;
  }
  return value;
}

int Properties::integer(std::string_view key, int fallback) const {
  auto it = values_.find(key);
  if (it == values_.end()) return fallback;
  const std::string& text = it->second;
  int value = 0;
  if (!parseNumber(text, value)) {
    fail("attribute " + std::string(key) + " is not an integer: \"" + text + "\"");
    return fallback;
  }
  return value;
}

bool Properties::flag(std::string_view key, bool fallback) const {
  auto it = values_.find(key);
  if (it == values_.end()) return fallback;
  // Only these four exact spellings are accepted; "True" or "yes" is a fault.
  if (it->second == "true" || it->second == "1") return true;
  if (it->second == "false" || it->second == "0") return false;
  fail("attribute " + std::string(key) + " is not true or false: \"" + it->second + "\"");
  return fallback;
}

Color Properties::color(std::string_view key, Color fallback) const {
  auto it = values_.find(key);
  if (it == values_.end()) return fallback;
  const std::string& text = it->second;
  // The size test comes first so that neither text[0] nor begin() + 1 is touched on a shorter
  // string.
  bool hex = text.size() >= 7 && text[0] == '#' && std::all_of(text.begin() + 1, text.end(), [](char c) {
               return std::isxdigit(static_cast<unsigned char>(c));
             });
  if (!hex || (text.size() != 7 && text.size() != 9)) {
    fail("attribute " + std::string(key) + " is not a colour #rrggbb or #rrggbbaa: \"" + text + "\"");
    return fallback;
  }
  // The digits are already checked, so stoi cannot throw. "#ff8000" gives 255, 128, 0 from offsets
  // 1, 3 and 5, and alpha 255 because there is no fourth pair.
  auto byte = [&text](std::size_t at) {
    return static_cast<std::uint8_t>(std::stoi(text.substr(at, 2), nullptr, 16));
  };
  return {byte(1), byte(3), byte(5), text.size() == 9 ? byte(7) : std::uint8_t{255}};
}

std::vector<Vec2> Properties::points(std::string_view key) const {
  std::vector<Vec2> result;
  // An absent attribute reads as empty text, which skips the loop and gives an empty list without
  // a fault.
  std::string text = str(key);
  std::size_t at = 0;
  while (at < text.size()) {
    while (at < text.size() && text[at] == ' ') ++at;
    if (at >= text.size()) break;
    std::size_t end = text.find(' ', at);
    if (end == std::string::npos) end = text.size();
    std::string pair = text.substr(at, end - at);
    std::size_t comma = pair.find(',');
    char* xEnd = nullptr;
    char* yEnd = nullptr;
    float x = comma == std::string::npos ? 0 : std::strtof(pair.c_str(), &xEnd);
    float y = comma == std::string::npos ? 0 : std::strtof(pair.c_str() + comma + 1, &yEnd);
    // Each number must end exactly where its half does: "4,3" passes, while "4,3,2" fails because
    // y stops at the second comma. Without a comma xEnd and yEnd stay null, and the first test
    // decides alone. One bad pair discards the points already read.
    if (comma == std::string::npos || xEnd != pair.c_str() + comma || yEnd != pair.c_str() + pair.size()) {
      fail("attribute " + std::string(key) + " is not a list of x,y points: \"" + text + "\"");
      return {};
    }
    result.push_back({x, y});
    at = end;
  }
  return result;
}

namespace {

int lineOf(std::string_view text, std::ptrdiff_t offset) {
  if (offset < 0) return 0;
  auto end = text.begin() + std::min<std::size_t>(static_cast<std::size_t>(offset), text.size());
  return 1 + static_cast<int>(std::count(text.begin(), end, '\n'));
}

// Far beyond any real layout; they only stop hostile or broken files.
constexpr std::size_t kMaxObjectDepth = 100;
// Compared with Layouts::nesting(), which is 0 in a scene and 1 inside its first template.
// Starting from a scene, nine templates can be open inside one another, and the tenth is refused.
constexpr int kMaxTemplateNesting = 8;

// The state of one walk over one file. Both views point at the caller's text, so they must outlive
// it. Methods return false on the first fault, with error set, and every caller passes that
// straight up.
struct Builder {
  Engine& engine;
  Layouts& layouts;
  std::string_view text;
  std::string_view where;
  std::string error;

  std::string at(const pugi::xml_node& node) const {
    return std::string(where) + ":" + std::to_string(lineOf(text, node.offset_debug()));
  }
  bool fail(const pugi::xml_node& node, const std::string& message) {
    error = at(node) + ": " + message;
    return false;
  }

  // Apart from the name, an absent attribute writes its default. On an <instance> this means that
  // its own element, not the template's root, decides position, size, scale, tag and active state.
  bool transform(const pugi::xml_node& node, Object& object) {
    static const char* known[] = {"name", "tag", "active", "x", "y", "w", "h", "sx", "sy", "template"};
    std::map<std::string, std::string, std::less<>> values;
    for (auto attr : node.attributes()) {
      if (std::none_of(std::begin(known), std::end(known),
                       [&](const char* k) { return std::string_view(k) == attr.name(); }))
        return fail(node, std::string("unknown attribute ") + attr.name() + " on <" + node.name() + ">");
      values.emplace(attr.name(), attr.value());
    }
    Properties props(std::move(values), at(node));
    if (props.has("name")) object.setName(props.str("name"));
    object.setTag(props.str("tag"));
    object.setLocalPosition({props.number("x"), props.number("y")});
    object.setSize({props.number("w"), props.number("h")});
    object.setLocalScale({props.number("sx", 1), props.number("sy", 1)});
    object.setActive(props.flag("active", true));
    // Checked once after all the getters; the setters may have run with fallbacks by then, but the
    // caller drops the object on failure.
    if (!props.fault().empty()) return fail(node, props.fault());
    return true;
  }

  bool component(const pugi::xml_node& node, Object& object) {
    std::map<std::string, std::string, std::less<>> values;
    for (auto attr : node.attributes())
      if (!values.emplace(attr.name(), attr.value()).second)
        return fail(node, std::string("repeated attribute ") + attr.name());
    Properties props(std::move(values), at(node));
    // createComponent uses its lookup result without checking it, so an unregistered name has to
    // be stopped here.
    if (!layouts.knows(node.name()))
      return fail(node, std::string("unknown component <") + node.name() + ">");
    layouts.createComponent(node.name(), engine, object, props);
    // The getters run inside the factory, so a bad value shows up only after the component has
    // been made.
    if (!props.fault().empty()) return fail(node, props.fault());
    return true;
  }

  // An element whose children are being built, with the object they go into. Objects are built detached
  // and adopted by their parent once whole.
  struct Level {
    pugi::xml_node next;  // the next child to build
    std::unique_ptr<Object> built;
    Object* target;
  };

  // The object an <object> or <instance> element makes, its own attributes applied; false on a fault.
  bool objectFor(const pugi::xml_node& child, std::unique_ptr<Object>& object) {
    if (std::string_view(child.name()) == "object") {
      object = std::make_unique<Object>(child.attribute("name").as_string("Object"));
    } else {
      std::string path = child.attribute("template").as_string();
      if (path.empty()) return fail(child, "<instance> needs a template attribute");
      if (layouts.nesting() > kMaxTemplateNesting)
        return fail(child, "templates nest too deep (does " + path + " include itself?)");
      // The template's root lands in this temporary holder and is taken out again below, leaving
      // it detached like a plain <object> until its level is finished.
      Object holder("instance");
      if (!layouts.instantiate(path, holder))
        return fail(child, "cannot instantiate " + path + ": " + layouts.lastError());
      object = holder.takeChild(0);
    }
    return transform(child, *object);
  }

  // Builds the elements below root into parent. A loop with its own stack, not recursion: a hostile file
  // nests as deep as it likes, and is refused past a depth no real layout comes near.
  bool children(const pugi::xml_node& root, Object& parent) {
    std::vector<Level> levels;
    levels.push_back({root.first_child(), nullptr, &parent});
    while (!levels.empty()) {
      Level& level = levels.back();
      if (!level.next) {
        // No children are left, so the object is whole. It is moved out before the pop destroys
        // its level, then goes to the level below. The root level owns no object, so its pop just
        // ends the loop.
        std::unique_ptr<Object> whole = std::move(level.built);
        levels.pop_back();
        if (whole) levels.back().target->adopt(std::move(whole));
        continue;
      }
      const pugi::xml_node child = level.next;
      // Advance before anything is pushed: push_back may reallocate the vector and leave the level
      // reference dangling.
      level.next = child.next_sibling();
      if (child.type() != pugi::node_element) continue;
      const std::string_view name = child.name();
      if (name == "object" || name == "instance") {
        // The root level counts as one, so 100 nested objects pass and the 101st is refused. Each
        // template file is walked with its own stack and starts counting afresh.
        if (levels.size() > kMaxObjectDepth)
          return fail(child, "objects nest deeper than " + std::to_string(kMaxObjectDepth) + " levels");
        std::unique_ptr<Object> object;
        if (!objectFor(child, object)) return false;
        // Taken before the move below empties the pointer; the object itself stays put when levels
        // reallocates.
        Object* target = object.get();
        levels.push_back({child.first_child(), std::move(object), target});
      } else {
        if (levels.size() == 1)  // directly under <layout>
          return fail(child, "<" + std::string(name) + "> outside an <object>");
        if (!component(child, *level.target)) return false;
      }
    }
    return true;
  }
};

}  // namespace

Layouts::Layouts(Engine& engine) : engine_(engine) {
  registerBuiltinComponents(*this);
}

void Layouts::registerComponent(const std::string& type, Factory factory) {
  // Registering a type again replaces its earlier factory.
  factories_[type] = std::move(factory);
}

void Layouts::createComponent(std::string_view type, Engine& engine, Object& object,
                              const Properties& props) {
  // Precondition: knows(type) is true.
  factories_.find(type)->second(engine, object, props);
}

bool Layouts::buildFromText(std::string_view xml, std::string_view where, Object& parent) {
  lastError_.clear();
  pugi::xml_document doc;
  // Naming the encoding stops pugixml from guessing it, and keeps its offsets in step with the
  // bytes of xml that lineOf counts.
  pugi::xml_parse_result parsed =
      doc.load_buffer(xml.data(), xml.size(), pugi::parse_default, pugi::encoding_utf8);
  if (!parsed) {
    lastError_ =
        std::string(where) + ":" + std::to_string(lineOf(xml, parsed.offset)) + ": " + parsed.description();
    engine_.log().error("layout", lastError_);
    return false;
  }
  pugi::xml_node root = doc.document_element();
  if (std::string_view(root.name()) != "layout") {
    lastError_ = std::string(where) + ":" + std::to_string(lineOf(xml, root.offset_debug())) +
                 ": the document element must be <layout>";
    engine_.log().error("layout", lastError_);
    return false;
  }
  // Objects are built detached and adopted whole, so their components wake up with every field set.
  Builder builder{engine_, *this, xml, where, {}};
  bool ok = builder.children(root, parent);
  if (!ok) {
    // When a nested template fails, its message is already part of this one, so lastError_ ends up
    // holding the chain of files from the outermost inwards.
    lastError_ = builder.error;
    engine_.log().error("layout", lastError_);
  }
  return ok;
}

bool Layouts::build(std::string_view resourcePath, Object& parent) {
  auto text = engine_.service<Resources>().readText(resourcePath, "xml");
  if (!text) {
    lastError_ = std::string(resourcePath) + ": layout not found";
    return false;
  }
  return buildFromText(*text, std::string(resourcePath) + ".xml", parent);
}

Object* Layouts::instantiate(std::string_view resourcePath, Object& parent) {
  // Build into a detached holder so nothing wakes before the whole template is there.
  Object holder("holder");
  // Raised only while the template is being built, and lowered before either outcome is handled,
  // so a failure does not leave the count too high.
  ++depth_;
  bool ok = build(resourcePath, holder);
  --depth_;
  if (!ok) return nullptr;
  // An empty template, or one with two top-level objects, is refused; whatever was built goes away
  // with the holder and parent is untouched.
  if (holder.children().size() != 1) {
    lastError_ = std::string(resourcePath) + ".xml: a template must hold exactly one top-level <object>";
    engine_.log().error("layout", lastError_);
    return nullptr;
  }
  return &parent.adopt(holder.takeChild(0));
}

}  // namespace engine
