// Layout files: scenes ("Scenes/<Name>") and object templates ("Prefabs/...") written as XML trees.
//
//   <layout>
//     <object name="LobbyWnd" x="0" y="0" w="1280" h="720" active="false" tag="">
//       <Image sprite="Img/UI/panel" color="#ffffff"/>      <!-- any other element is a component -->
//       <object name="Btn_New" x="0" y="120" w="240" h="64"> ... </object>
//       <instance template="Prefabs/Item/Item_Bag" name="BagItem" x="0" y="0"/>
//     </object>
//   </layout>
//
// Positions are offsets of the object's centre from its parent's centre (canvas pixels below a Canvas,
// y down; world units elsewhere, y up). Components are created by the factory registered for their element
// name.
#pragma once

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "engine/engine.h"
#include "engine/widgets.h"

namespace engine {

// The attributes of one component element, with typed getters. Getters record a fault for a value that
// does not parse; the loader reports it with the file and line.
class Properties {
 public:
  Properties(std::map<std::string, std::string, std::less<>> values, std::string where)
      : values_(std::move(values)), where_(std::move(where)) {}

  bool has(std::string_view key) const { return values_.find(key) != values_.end(); }
  std::string str(std::string_view key, std::string_view fallback = "") const;
  float number(std::string_view key, float fallback = 0) const;
  int integer(std::string_view key, int fallback = 0) const;
  bool flag(std::string_view key, bool fallback = false) const;
  Color color(std::string_view key, Color fallback = {}) const;
  // "x,y" pairs separated by spaces: "0,0 4,0 4,3".
  std::vector<Vec2> points(std::string_view key) const;

  // "file:line" of the element, for messages.
  const std::string& where() const { return where_; }
  const std::string& fault() const { return fault_; }
  void fail(std::string message) const {
    if (fault_.empty()) fault_ = std::move(message);
  }

 private:
  std::map<std::string, std::string, std::less<>> values_;
  std::string where_;
  mutable std::string fault_;
};

class Layouts : public Service {
 public:
  // Creates the component on the object from the element's attributes.
  using Factory = std::function<void(Engine&, Object&, const Properties&)>;

  explicit Layouts(Engine& engine);

  void registerComponent(const std::string& type, Factory factory);
  bool knows(std::string_view type) const { return factories_.find(type) != factories_.end(); }
  void createComponent(std::string_view type, Engine& engine, Object& object, const Properties& props);

  // Builds every top-level object of the layout at resourcePath under parent. False (with the fault in the
  // log as "<file>:<line>: <what>") when the file is missing or malformed; objects built before the fault
  // stay.
  bool build(std::string_view resourcePath, Object& parent);
  // Builds the template's single top-level object under parent and returns it, or null on a fault.
  Object* instantiate(std::string_view resourcePath, Object& parent);
  // Parses layout text (for tests and fuzzing); `where` names it in messages.
  bool buildFromText(std::string_view xml, std::string_view where, Object& parent);

  // The last fault, "<file>:<line>: <what>", empty when the last call succeeded.
  const std::string& lastError() const { return lastError_; }
  int nesting() const { return depth_; }

 private:
  Engine& engine_;
  std::map<std::string, Factory, std::less<>> factories_;
  std::string lastError_;
  int depth_ = 0;  // template nesting, to stop a template that includes itself
};

}  // namespace engine
