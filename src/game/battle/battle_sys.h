// BattleSys: a system on the persistent game root.
#pragma once

#include "engine/object.h"
#include "game/core/registry.h"

namespace game {

class BattleSys : public engine::Component, public Registered<BattleSys> {
 public:
  void InitSys() { publishInstance(); }
};

}  // namespace game
