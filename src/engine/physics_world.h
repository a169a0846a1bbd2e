// Engine-private to the physics: the Box2D world with its contact bookkeeping, and the conversions between
// the game's bodies and Box2D's. Stepping lives in physics.cpp, collision layers in physics_layers.cpp,
// fixtures in physics_fixtures.cpp, contacts in physics_contacts.cpp and rays in physics_raycast.cpp.
#pragma once

#include <box2d/box2d.h>

#include <cmath>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/physics.h"

namespace engine {

namespace box2d {

inline bool finite(Vec2 v) {
  return std::isfinite(v.x) && std::isfinite(v.y);
}
inline b2Vec2 toB2(Vec2 v) {
  return {v.x, v.y};
}
inline Vec2 fromB2(b2Vec2 v) {
  return {v.x, v.y};
}
inline Body& bodyOf(b2Body* body) {
  // Box2D keeps user data as an integer; it always holds the Body that made the body.
  return *reinterpret_cast<Body*>(body->GetUserData().pointer);  // NOLINT(performance-no-int-to-ptr)
}

// The collision filter of a layer index under the given masks.
b2Filter filterFor(int layer, const std::uint16_t* masks);

// Returns what was wrong with the shape, or empty once its fixtures are made.
std::string buildFixtures(b2Body& target, const Body& body, b2Filter filter);

}  // namespace box2d

struct Physics::World : b2ContactListener {
  enum class Kind { Enter, Exit, Trigger };
  // The objects are kept raw: a destroyed one stays allocated until the frame ends, when every contact
  // recorded for it has been delivered.
  struct Contact {
    Object* a;
    Object* b;
    std::weak_ptr<const bool> aLife;
    std::weak_ptr<const bool> bLife;
    Kind kind;
  };
  using Pair = std::pair<const Body*, const Body*>;

  b2World world{b2Vec2(0, 0)};
  std::vector<Contact> contacts;
  // Fixture contacts per pair of bodies: a body made of several pieces enters and exits once.
  std::map<Pair, int> touching;
  std::map<Pair, int> overlapping;
  bool quiet = false;

  World() { world.SetContactListener(this); }

  void BeginContact(b2Contact* contact) override { count(contact, +1); }
  void EndContact(b2Contact* contact) override { count(contact, -1); }

  // Counts one fixture contact starting (+1) or ending (-1), recording the pair's enter, exit or trigger.
  void count(b2Contact* contact, int change);
};

}  // namespace engine
