// StorySys: the story engine, a window of its own on the persistent game root.
#pragma once

#include "game/core/registry.h"
#include "game/core/window_root.h"

namespace game {

class StorySys : public WindowRoot, public Registered<StorySys> {
 public:
  void InitSys() { publishInstance(); }
  bool isScreen() const override { return false; }
};

}  // namespace game
