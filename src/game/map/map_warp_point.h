// MapWarpPoint: a trigger area, named by its MapWarpPoint row id, that sends the hero to another map.
#pragma once

#include "engine/object.h"
#include "engine/physics.h"

namespace game {

class MapWarpPoint : public engine::Component, public engine::CollisionListener {
 public:
  // Only the body named "Hero" warps; anything else passes through.
  void onTriggerEnter(engine::Object& other) override;
};

}  // namespace game
