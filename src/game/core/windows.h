// Finding the windows that the game root's layout carries.
#pragma once

#include <string_view>

#include "engine/engine.h"

namespace game {

// The window component of the root's child named `name`; null (logged) when the layout lacks it.
template <class T>
T* windowOnRoot(engine::Object& root, std::string_view name) {
  engine::Object* holder = root.findDescendant(name);
  T* window = holder ? holder->getComponent<T>() : nullptr;
  if (!window && root.engine())
    root.engine()->log().warnOnce("window:" + std::string(name), "layout",
                                  "the game root has no " + std::string(name));
  return window;
}

}  // namespace game
