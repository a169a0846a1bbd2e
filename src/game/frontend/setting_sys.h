// SettingSys: a system on the persistent game root.
#pragma once

#include "engine/object.h"
#include "game/core/registry.h"

namespace game {

class SettingSys : public engine::Component, public Registered<SettingSys> {
 public:
  void InitSys() { publishInstance(); }
};

}  // namespace game
