// NpcController: a map character. It wanders by chance, stands still while the map is busy, freezes when the
// hero bumps into it (until the hero leaves, or for 30 seconds at most) and plays its story when talked to.
#pragma once

#include "engine/animator.h"
#include "engine/physics.h"
#include "engine/vec2.h"

namespace game {

struct Cfg_MapNpc;

class NpcController : public engine::Component, public engine::CollisionListener {
 public:
  explicit NpcController(int mapNpcId) : mapNpcId(mapNpcId) {}
  // Gives the character its body and, from its row's art name, its picture and walk cycles.
  void awake() override;
  void update(float dt) override;
  void onCollisionEnter(engine::Object& other) override;
  void onCollisionExit(engine::Object& other) override;

  // Plays the story group the character has to say at this stage of the story, if any.
  void heroAsk();

  int mapNpcId = 0;
  engine::Weak<engine::Animator> m_npcAnimator;
  engine::Weak<engine::Body> m_npcRigidbody;
  float m_npcSpeed = 4;
  engine::Vec2 m_npcLookDir{0, -1};
  float changTime = 3;
  float m_timer = -0.01f;
  float horizontal = 0;
  float vertical = 0;
  float npc_speed = 0;
  bool m_isFreezeAll = false;
  float m_freezeAllTimer = 0;
  bool m_isEnterHero = false;

 private:
  const Cfg_MapNpc& row() const;
  void dress(const Cfg_MapNpc& row);
  void chooseMotion(int isMove);
  void setLook(engine::Vec2 look);

  engine::Weak<engine::Object> m_hero;  // the hero while it touches the character
};

// The story group character `mapNpcId` plays when talked to (0: it says nothing): its own row's group while
// that row is enabled, else the first enabled row in table order for the same character (same map and
// starting spot), then the fixed rules of a few characters.
int npcStoryGroup(int mapNpcId);

}  // namespace game
