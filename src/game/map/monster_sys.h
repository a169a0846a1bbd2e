// MonsterSys: a system on the persistent game root.
#pragma once

#include "engine/object.h"
#include "game/core/registry.h"

namespace game {

class MonsterSys : public engine::Component, public Registered<MonsterSys> {
 public:
  void InitSys() { publishInstance(); }
};

}  // namespace game
