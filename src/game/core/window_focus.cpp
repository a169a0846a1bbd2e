#include "game/core/window_focus.h"

#include <cstdint>
#include <optional>
#include <vector>

#include "engine/focus.h"
#include "game/core/window_root.h"
#include "game/story/story_wnd.h"

namespace game {

namespace {

// The outermost shown windows; a window inside another (the menu's tabs and hero sheet) is part of it.
void collectLayers(engine::Object& object, std::vector<engine::FocusLayer>& layers) {
  if (!object.activeSelf()) return;
  // A window with a backdrop of its own (a button on its root) covers what lies beneath.
  const bool backdrop = object.getComponent<engine::Button>() != nullptr;
  if (object.tag() == engine::kModalLayerTag) {
    layers.push_back({&object, true, false});
    return;
  }
  if (object.getComponent<StoryWnd>()) {
    // The dialogue reads the action key itself: it types out the line, then moves on.
    layers.push_back({&object, true, true});
    return;
  }
  for (const auto& component : object.components())
    if (const auto* window = dynamic_cast<const WindowRoot*>(component.get());
        window && window->takesFocus()) {
      layers.push_back({&object, backdrop, window->ownsActionKey()});
      return;
    }
  for (const auto& child : object.children()) collectLayers(*child, layers);
}

}  // namespace

void installWindowFocus(engine::Engine& engine) {
  // Which windows are shown follows from the shape of the trees alone (see WindowRoot::takesFocus), so the
  // walk over every object is made again only once that changed: not while the hero walks about.
  engine.service<engine::FocusNavigator>().setLayerSource(
      [&engine, shape = std::optional<std::uint64_t>(),
       layers = std::vector<engine::FocusLayer>()]() mutable {
        if (shape != engine::Object::shapeVersion()) {
          layers.clear();
          for (engine::Object* root : engine.roots()) collectLayers(*root, layers);
          shape = engine::Object::shapeVersion();
        }
        return layers;
      });
}

}  // namespace game
