#include "game/core/window_root.h"

namespace game {

void WindowRoot::SetWndState(bool isActive) {
  if (object().activeSelf() != isActive) object().setActive(isActive);
  if (isActive)
    InitWnd();
  else
    ClearWnd();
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
