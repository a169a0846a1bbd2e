// MapUISys: a system on the persistent game root.
#pragma once

#include "engine/object.h"
#include "game/core/registry.h"

namespace game {

class MapUISys : public engine::Component, public Registered<MapUISys> {
 public:
  void InitSys() { publishInstance(); }
};

}  // namespace game
