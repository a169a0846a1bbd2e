// Rays against one collision layer.
#include "engine/physics_world.h"

namespace engine {

using namespace box2d;

namespace {

// The closest fixture of one category: returning the fraction clips the ray to each hit.
struct ClosestOnLayer : b2RayCastCallback {
  explicit ClosestOnLayer(std::uint16_t category) : category(category) {}
  float ReportFixture(b2Fixture* fixture, const b2Vec2& point, const b2Vec2& /*normal*/,
                      float fraction) override {
    if ((fixture->GetFilterData().categoryBits & category) == 0) return -1;  // not this layer: go on
    hit = fixture;
    at = point;
    this->fraction = fraction;
    return fraction;
  }
  std::uint16_t category;
  b2Fixture* hit = nullptr;
  b2Vec2 at;
  float fraction = 1;
};

// Box2D's rays pass out of a fixture they start inside without reporting it. Such a fixture of the layer
// counts as hit at once when the ray heads into it (towards its middle): the hero pressed against a
// character still reaches it, and a ray leaving a fixture behind does not.
struct StartingInsideOnLayer : b2QueryCallback {
  StartingInsideOnLayer(std::uint16_t category, b2Vec2 origin, b2Vec2 direction)
      : category(category), origin(origin), direction(direction) {}
  bool ReportFixture(b2Fixture* fixture) override {
    if ((fixture->GetFilterData().categoryBits & category) == 0 || !fixture->TestPoint(origin)) return true;
    if (b2Dot(fixture->GetAABB(0).GetCenter() - origin, direction) <= 0) return true;
    hit = fixture;
    return false;
  }
  std::uint16_t category;
  b2Vec2 origin, direction;
  b2Fixture* hit = nullptr;
};

}  // namespace

std::optional<RayHit> Physics::raycast(Vec2 origin, Vec2 direction, float distance,
                                       std::string_view layerName) {
  float length = direction.length();
  if (!(length > 0) || !std::isfinite(length) || !(distance > 0) || !std::isfinite(distance) ||
      !finite(origin))
    return std::nullopt;
  b2Vec2 from = toB2(origin);
  b2Vec2 to = from + (distance / length) * toB2(direction);
  // Box2D asserts on a ray whose ends round to the same point.
  if (!to.IsValid() || !((to - from).LengthSquared() > 0)) return std::nullopt;
  // Bodies enabled or moved since the last step take part (making them names their layers).
  makePending();
  syncMoved();
  int index = findLayer(layerName);
  if (index < 0) return std::nullopt;
  const auto category = static_cast<std::uint16_t>(1u << index);
  StartingInsideOnLayer inside(category, from, to - from);
  b2AABB around;
  around.lowerBound = from - b2Vec2(b2_linearSlop, b2_linearSlop);
  around.upperBound = from + b2Vec2(b2_linearSlop, b2_linearSlop);
  world_->world.QueryAABB(&inside, around);
  if (inside.hit) return RayHit{&bodyOf(inside.hit->GetBody()).object(), origin, 0};
  ClosestOnLayer closest(category);
  world_->world.RayCast(&closest, from, to);
  if (!closest.hit) return std::nullopt;
  return RayHit{&bodyOf(closest.hit->GetBody()).object(), fromB2(closest.at),
                closest.fraction * (to - from).Length()};
}

}  // namespace engine
