#include "game/core/window_root.h"

namespace game {

void WindowRoot::SetWndState(bool isActive) {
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

void WindowRoot::wire(std::string_view name, std::string handlerName, std::function<void()> handler) const {
  engine::Object* target = part(name);
  if (!target) return;
  auto* button = target->getComponent<engine::Button>();
  if (!button) button = &target->addComponent<engine::Button>();
  button->setHandler(std::move(handlerName), std::move(handler));
  if (name.starts_with("Btn_Close")) button->back = true;
  constexpr std::string_view kNormal = "_normal";
  const auto* image = target->getComponent<engine::Image>();
  if (image && button->pressedSprite.empty() && image->spritePath().ends_with(kNormal)) {
    const std::string& path = image->spritePath();
    button->pressedSprite = path.substr(0, path.size() - kNormal.size()) + "_pressed";
  }
}

std::vector<std::string> shownWindows(const engine::Engine& engine) {
  std::vector<std::string> names;
  for (engine::Object* root : engine.roots())
    root->walk(
        [&names](engine::Object& o) {
          for (const auto& c : o.components())
            if (auto* window = dynamic_cast<const WindowRoot*>(c.get()); window && window->isScreen()) {
              names.push_back(o.name());
              break;
            }
        },
        false);
  return names;
}

}  // namespace game
