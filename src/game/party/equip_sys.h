// EquipSys: a system on the persistent game root.
#pragma once

#include "engine/object.h"
#include "game/core/registry.h"

namespace game {

class EquipSys : public engine::Component, public Registered<EquipSys> {
 public:
  void InitSys() { publishInstance(); }
};

}  // namespace game
