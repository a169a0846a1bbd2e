// Physics of the map world (Box2D underneath): bodies moved by their objects' positions, named collision
// layers, contact callbacks delivered after each step, and raycasts against one layer.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/engine.h"

class b2Body;

namespace engine {

class Layouts;
class Physics;

// Mixed into a component to hear about the contacts of the body on the same object. Calls arrive after
// the physics step, never inside it, so a handler may destroy or deactivate objects freely.
class CollisionListener {
 public:
  virtual ~CollisionListener() = default;
  // Two solid bodies started / stopped touching.
  virtual void onCollisionEnter(Object& /*other*/) {}
  virtual void onCollisionExit(Object& /*other*/) {}
  // A body started overlapping a sensor (this one or the other).
  virtual void onTriggerEnter(Object& /*other*/) {}
};

struct RayHit {
  Object* object = nullptr;
  Vec2 point;
  float distance = 0;
};

enum class BodyType { Dynamic, Static };
enum class BodyShape { Box, Circle, Polygon, Chain };

// A body for the object, in world units. Dynamic bodies have no gravity, never rotate and never sleep;
// they follow their object (moved by position) and are pushed out of what they overlap.
class Body : public Component {
 public:
  // Read when the body is made, at the first step (or raycast) after the object is enabled.
  BodyType type = BodyType::Dynamic;
  BodyShape shape = BodyShape::Box;
  // Box size; zero takes the object's rectangle.
  Vec2 size{};
  // Shape centre relative to the object's position.
  Vec2 offset{};
  float radius = 0.5f;
  // Polygon outline (any simple polygon, concave ones are split) or chain points, relative to the object.
  std::vector<Vec2> points;
  // A chain closes back to its first point.
  bool loop = true;
  bool sensor = false;
  std::string layer = "Default";

  // A frozen dynamic body keeps its place when others push it, still reporting contacts.
  bool frozen() const { return frozen_; }
  void setFrozen(bool frozen);
  // Moves the object and the body at once, so raycasts see the new place before the next step.
  void moveTo(Vec2 position);

  ~Body() override;
  void onEnable() override;
  void onDisable() override;
  void onDestroy() override;

 private:
  friend class Physics;
  Physics* physics_ = nullptr;
  b2Body* body_ = nullptr;
  // Where the body waits in the physics' queue of bodies to make; kNotQueued when it does not.
  static constexpr std::size_t kNotQueued = static_cast<std::size_t>(-1);
  std::size_t queued_ = kNotQueued;
  Vec2 synced_{};  // the object's position the body was last placed at
  bool frozen_ = false;
};

class Physics : public Service {
 public:
  static constexpr int kMaxLayers = 16;

  explicit Physics(Engine& engine);
  ~Physics() override;
  int order() const override { return 100; }
  // Steps with the frame's time (in sub-steps of at most 1/30 s), writes positions back, then delivers
  // the contacts the step found.
  void afterUpdate(float dt) override;
  // Delivers the exits of bodies destroyed at the end of the frame while their objects still exist.
  void endFrame() override;

  // The layer's index, assigned on first use; -1 (an error in the log) past the 16th name.
  int layer(std::string_view name);
  // Every layer meets every layer until told otherwise.
  void setCollides(std::string_view a, std::string_view b, bool collides);

  // Closest fixture of that one layer (sensors included) along the ray. Rays of zero or non-finite
  // length, or with no direction, hit nothing.
  std::optional<RayHit> raycast(Vec2 origin, Vec2 direction, float distance, std::string_view layer);

 private:
  friend class Body;
  struct World;

  void enable(Body& body);
  void disable(Body& body);
  // Queueing and leaving the queue take constant time: a map may add hundreds of thousands of bodies.
  void queue(Body& body);
  void unqueue(Body& body);
  // `quiet` drops the contacts' exits (the object is being freed, nobody may look at it any more).
  void destroy(Body& body, bool quiet);
  void makePending();
  void syncMoved();
  void holdBodies();
  void writeBack();
  void deliverContacts();
  int findLayer(std::string_view name) const;

  Engine& engine_;
  std::unique_ptr<World> world_;
  std::vector<Body*> pending_;  // enabled, body not made yet; null where one left the queue
  std::vector<std::string> layers_;
  std::uint16_t masks_[kMaxLayers];
  std::vector<std::string> refusedLayers_;
};

// The layout elements of the map world: <Body>, <Animator> and <Camera2D>.
void registerPhysicsComponents(Layouts& layouts);

}  // namespace engine
