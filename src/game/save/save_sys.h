// SaveSys: a system on the persistent game root.
#pragma once

#include "engine/object.h"
#include "game/core/registry.h"

namespace game {

class SaveSys : public engine::Component, public Registered<SaveSys> {
 public:
  void InitSys() { publishInstance(); }
};

}  // namespace game
