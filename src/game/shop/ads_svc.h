// AdsSvc: the rewarded-advertisement service on the persistent game root.
#pragma once

#include "engine/object.h"
#include "game/core/registry.h"

namespace game {

class AdsSvc : public engine::Component, public Registered<AdsSvc> {
 public:
  void InitSvc() { publishInstance(); }
};

}  // namespace game
