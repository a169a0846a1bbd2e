// MapSys: a system on the persistent game root.
#pragma once

#include "engine/object.h"
#include "game/core/registry.h"

namespace game {

class MapSys : public engine::Component, public Registered<MapSys> {
 public:
  void InitSys() { publishInstance(); }
};

}  // namespace game
