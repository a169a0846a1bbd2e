// SkillSys: a system on the persistent game root.
#pragma once

#include "engine/object.h"
#include "game/core/registry.h"

namespace game {

class SkillSys : public engine::Component, public Registered<SkillSys> {
 public:
  void InitSys() { publishInstance(); }
};

}  // namespace game
