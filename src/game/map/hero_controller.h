// HeroController: the hero on the map. Walks by the joystick axes, faces and animates the sprite, counts
// the distance for random encounters and, on the action key, looks ahead for something to use.
#pragma once

#include "engine/animator.h"
#include "engine/physics.h"
#include "engine/vec2.h"
#include "game/core/registry.h"

namespace game {

class HeroController : public engine::Component, public Registered<HeroController> {
 public:
  void awake() override;
  void update(float dt) override;

  // Casts the three interaction rays ahead of the hero and hands the first thing found to its controller.
  void heroRaycast();

  engine::Weak<engine::Animator> m_heroAnimator;
  engine::Weak<engine::Body> m_heroRigidbody;
  float m_heroSpeed = 8;
  engine::Vec2 m_heroLookDir{0, -1};

 private:
  // The action key's checks; false when the rest of this frame is skipped.
  bool handleActionKey();
  void walk(engine::Vec2 input, float dt);
  void checkEncounter();

  // Starts the encounter's battle (refused ones change nothing more).
  void enterBattle(int battleId);
};

}  // namespace game
