// MonsterSys: the roll for random encounters on the current map.
#pragma once

#include "engine/object.h"
#include "game/core/registry.h"

namespace game {

class MonsterSys : public engine::Component, public Registered<MonsterSys> {
 public:
  void InitSys() { publishInstance(); }

  // The Battle row to start as a random encounter this moving frame, or 0.
  int checkMonster();
};

}  // namespace game
