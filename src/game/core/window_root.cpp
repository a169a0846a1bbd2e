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
          if (o.getComponent<WindowRoot>()) names.push_back(o.name());
        },
        false);
  return names;
}

}  // namespace game
