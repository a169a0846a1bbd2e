// MapStory: a story trigger, an area named by its MapStory row id that starts the row's story group when
// the hero walks into it. It stays until a switch change hides it.
#pragma once

#include "engine/object.h"
#include "engine/physics.h"

namespace game {

class MapStory : public engine::Component, public engine::CollisionListener {
 public:
  // Only the hero sets it off, and not while the dialogue window is up.
  void onTriggerEnter(engine::Object& other) override;
};

}  // namespace game
