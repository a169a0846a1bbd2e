// BagSys: a system on the persistent game root.
#pragma once

#include "engine/object.h"
#include "game/core/registry.h"

namespace game {

class BagSys : public engine::Component, public Registered<BagSys> {
 public:
  void InitSys() { publishInstance(); }
};

}  // namespace game
