/*
 * Switches a window on and off, finds the parts of its layout by object name and wires its
 * buttons. Both part lookups answer null after a warning logged once, and wire accepts that null,
 * so a layout lacking a button loses that button and nothing else. shownWindows stands apart: it
 * reads the engine's draw layers and keeps the objects that carry a window component.
 */
#include "game/core/window_root.h"

#include "engine/draw_order.h"

namespace game {

void WindowRoot::SetWndState(bool isActive) {
  // The object is switched before the hook runs, so InitWnd works on an active object and ClearWnd
  // on one already hidden.
  if (object().activeSelf() != isActive) object().setActive(isActive);
  if (isActive)
    InitWnd();
  else
    ClearWnd();
}

engine::Object* WindowRoot::part(std::string_view name) const {
  if (object().name() == name) return &object();
  engine::Object* found = object().findDescendant(name);
  if (!found && engine())
    engine()->log().warnOnce(object().name() + "/" + std::string(name), "layout",
                             object().name() + " has no " + std::string(name));
  return found;
}

engine::Object* WindowRoot::part(std::string_view name, std::size_t index) const {
  engine::Object* found = nullptr;
  std::size_t seen = 0;
  object().walk([&](engine::Object& o) {
    // The count goes up only at a descendant of the right name while nothing is found yet. For
    // index 2 the matches see 0, 1 and 2, and the third is taken. The window's own object is left
    // out, unlike in the lookup without an index.
    if (!found && &o != &object() && o.name() == name && seen++ == index) found = &o;
  });
  if (!found && engine()) {
    const std::string element = std::string(name) + "[" + std::to_string(index) + "]";
    engine()->log().warnOnce(object().name() + "/" + element, "layout",
                             object().name() + " has no " + element);
  }
  return found;
}

void WindowRoot::wire(std::string_view name, std::string handlerName, std::function<void()> handler) const {
  wire(part(name), std::move(handlerName), std::move(handler));
}

void WindowRoot::wire(engine::Object* target, std::string handlerName, std::function<void()> handler) const {
  if (!target) return;
  // An object without a button gets one here, so a plain picture can be made clickable.
  auto* button = &target->getOrAddComponent<engine::Button>();
  button->setHandler(std::move(handlerName), std::move(handler));
  if (target->name().starts_with("Btn_Close")) button->back = true;
  constexpr std::string_view kNormal = "_normal";
  const auto* image = target->getComponent<engine::Image>();
  if (image && button->pressedSprite.empty() && image->spritePath().ends_with(kNormal)) {
    // Only the suffix is swapped: "ok_normal" gives "ok_pressed". A pressed picture set beforehand
    // is kept.
    const std::string& path = image->spritePath();
    button->pressedSprite = path.substr(0, path.size() - kNormal.size()) + "_pressed";
  }
}

std::vector<std::string> shownWindows(const engine::Engine& engine) {
  const auto isWindow = [](const engine::Component* c) {
    if (const auto* window = dynamic_cast<const WindowRoot*>(c)) return window->isScreen();
    return dynamic_cast<const PlainWindow*>(c) != nullptr;
  };
  std::vector<std::string> names;
  for (const engine::DrawLayer& layer : engine::drawLayers(engine))
    for (const engine::Object* o : layer.objects)
      for (const auto& c : o->components())
        if (isWindow(c.get())) {
          names.push_back(o->name());
          // One window component is enough; going on would list an object that carries two of them
          // twice.
          break;
        }
  return names;
}

}  // namespace game
