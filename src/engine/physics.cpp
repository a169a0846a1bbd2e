#include "engine/physics.h"

#include <box2d/box2d.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <functional>
#include <map>
#include <utility>

#include "engine/physics_shapes.h"
#include "engine/widgets.h"

namespace engine {

namespace {

// Large dt (a stalled frame) is split so the solver never takes steps longer than this.
constexpr float kMaxStep = 1.0f / 30;
constexpr int kMaxSubSteps = 8;
// Heavy enough that whoever pushes a frozen body takes the whole correction.
constexpr float kFrozenMass = 1e6f;

bool finite(Vec2 v) {
  return std::isfinite(v.x) && std::isfinite(v.y);
}
b2Vec2 toB2(Vec2 v) {
  return {v.x, v.y};
}
Vec2 fromB2(b2Vec2 v) {
  return {v.x, v.y};
}
Body& bodyOf(b2Body* body) {
  // Box2D keeps user data as an integer; it always holds the Body that made the body.
  return *reinterpret_cast<Body*>(body->GetUserData().pointer);  // NOLINT(performance-no-int-to-ptr)
}

void applyFrozenMass(b2Body& body, bool frozen) {
  if (body.GetType() != b2_dynamicBody) return;
  if (!frozen) {
    body.ResetMassData();
    return;
  }
  b2MassData mass;
  mass.mass = kFrozenMass;
  mass.center = body.GetLocalCenter();
  mass.I = 0;
  body.SetMassData(&mass);
}

// Box2D aborts on pieces it would weld below three points; every point must stand clear of the others.
bool acceptablePiece(const std::vector<Vec2>& piece) {
  for (std::size_t i = 0; i < piece.size(); ++i)
    for (std::size_t j = i + 1; j < piece.size(); ++j)
      if ((piece[i] - piece[j]).length() < b2_linearSlop) return false;
  return true;
}

}  // namespace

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

  void count(b2Contact* contact, int change) {
    b2Fixture* fa = contact->GetFixtureA();
    b2Fixture* fb = contact->GetFixtureB();
    Body& a = bodyOf(fa->GetBody());
    Body& b = bodyOf(fb->GetBody());
    bool sensor = fa->IsSensor() || fb->IsSensor();
    auto& counts = sensor ? overlapping : touching;
    Pair key = std::less<const Body*>()(&a, &b) ? Pair{&a, &b} : Pair{&b, &a};
    int& n = counts[key];
    n += change;
    bool first = change > 0 && n == 1;
    bool last = change < 0 && n <= 0;
    if (last) counts.erase(key);
    if (quiet || (!first && !last) || (last && sensor)) return;
    Kind kind = sensor ? Kind::Trigger : (first ? Kind::Enter : Kind::Exit);
    contacts.push_back({&a.object(), &b.object(), a.object().lifeToken(), b.object().lifeToken(), kind});
  }
};

// ---- Body

Body::~Body() {
  if (physics_) physics_->destroy(*this, true);
}

void Body::onEnable() {
  Engine* owner = engine();
  if (!owner) return;
  physics_ = &owner->service<Physics>();
  physics_->enable(*this);
}

void Body::onDisable() {
  if (physics_) physics_->disable(*this);
}

void Body::onDestroy() {
  if (physics_) physics_->destroy(*this, false);
  physics_ = nullptr;
}

void Body::setFrozen(bool frozen) {
  frozen_ = frozen;
  if (body_) applyFrozenMass(*body_, frozen);
}

void Body::moveTo(Vec2 position) {
  object().setPosition(position);
  if (!body_ || !finite(position)) return;
  body_->SetTransform(toB2(position), 0);
  synced_ = object().position();
}

// ---- Physics

Physics::Physics(Engine& engine) : engine_(engine), world_(std::make_unique<World>()) {
  std::fill(std::begin(masks_), std::end(masks_), 0xFFFF);
}

Physics::~Physics() {
  for (b2Body* b = world_->world.GetBodyList(); b; b = b->GetNext()) {
    bodyOf(b).body_ = nullptr;
    bodyOf(b).physics_ = nullptr;
  }
  for (Body* body : pending_)
    if (body) body->physics_ = nullptr;
}

int Physics::findLayer(std::string_view name) const {
  auto it = std::find(layers_.begin(), layers_.end(), name);
  return it == layers_.end() ? -1 : static_cast<int>(it - layers_.begin());
}

int Physics::layer(std::string_view name) {
  int found = findLayer(name);
  if (found >= 0) return found;
  if (layers_.size() < kMaxLayers) {
    layers_.emplace_back(name);
    return static_cast<int>(layers_.size()) - 1;
  }
  if (std::find(refusedLayers_.begin(), refusedLayers_.end(), name) == refusedLayers_.end()) {
    refusedLayers_.emplace_back(name);
    engine_.log().error(
        "physics", "too many collision layers (at most 16), " + std::string(name) + " collides with nothing");
  }
  return -1;
}

namespace {

b2Filter filterFor(int layer, const std::uint16_t* masks) {
  b2Filter filter;
  // An unassigned layer has no category: nothing accepts it.
  filter.categoryBits = layer < 0 ? 0 : static_cast<std::uint16_t>(1u << layer);
  filter.maskBits = layer < 0 ? 0 : masks[layer];
  return filter;
}

}  // namespace

void Physics::setCollides(std::string_view a, std::string_view b, bool collides) {
  int ia = layer(a);
  int ib = layer(b);
  if (ia < 0 || ib < 0) return;
  auto set = [collides](std::uint16_t& mask, int bit) {
    mask = collides ? (mask | (1u << bit)) : (mask & ~(1u << bit));
  };
  set(masks_[ia], ib);
  set(masks_[ib], ia);
  for (b2Body* body = world_->world.GetBodyList(); body; body = body->GetNext())
    for (b2Fixture* f = body->GetFixtureList(); f; f = f->GetNext()) {
      std::uint16_t category = f->GetFilterData().categoryBits;
      if (category != 0) f->SetFilterData(filterFor(std::countr_zero(category), masks_));
    }
}

void Physics::queue(Body& body) {
  if (body.queued_ != Body::kNotQueued) return;
  body.queued_ = pending_.size();
  pending_.push_back(&body);
}

void Physics::unqueue(Body& body) {
  if (body.queued_ == Body::kNotQueued) return;
  pending_[body.queued_] = nullptr;
  body.queued_ = Body::kNotQueued;
}

void Physics::enable(Body& body) {
  if (body.body_)
    body.body_->SetEnabled(true);
  else
    queue(body);
}

void Physics::disable(Body& body) {
  unqueue(body);
  if (body.body_) body.body_->SetEnabled(false);
}

void Physics::destroy(Body& body, bool quiet) {
  unqueue(body);
  if (!body.body_) return;
  // Box2D ends the body's contacts right here, reporting exits while the object is still whole.
  world_->quiet = quiet;
  world_->world.DestroyBody(body.body_);
  world_->quiet = false;
  body.body_ = nullptr;
}

namespace {

void addFixture(b2Body& target, const b2Shape& shape, const Body& body, b2Filter filter) {
  b2FixtureDef def;
  def.shape = &shape;
  def.density = 1;
  def.friction = 0;  // moved by position: nothing should drag along walls
  def.isSensor = body.sensor;
  def.filter = filter;
  target.CreateFixture(&def);
}

std::vector<Vec2> shiftedPoints(const Body& body) {
  std::vector<Vec2> points = body.points;
  for (Vec2& p : points) p += body.offset;
  return points;
}

// Returns what was wrong with the shape, or empty once its fixtures are made.
std::string buildFixtures(b2Body& target, const Body& body, b2Filter filter) {
  // Box2D asserts on shapes with infinite or NaN extents.
  if (!finite(body.offset) || !std::all_of(body.points.begin(), body.points.end(), finite))
    return "shape has a number that is not finite";
  switch (body.shape) {
    case BodyShape::Box: {
      Vec2 size = body.size;
      if (size.x == 0 && size.y == 0) {
        Rect rect = rectOf(body.object());
        size = {rect.w, rect.h};
      }
      if (!(size.x >= b2_linearSlop && size.y >= b2_linearSlop) || !finite(size))
        return "box needs a finite size above zero";
      b2PolygonShape box;
      box.SetAsBox(size.x / 2, size.y / 2, toB2(body.offset), 0);
      addFixture(target, box, body, filter);
      return {};
    }
    case BodyShape::Circle: {
      if (!(body.radius >= b2_linearSlop) || !std::isfinite(body.radius)) return "circle has no radius";
      b2CircleShape circle;
      circle.m_p = toB2(body.offset);
      circle.m_radius = body.radius;
      addFixture(target, circle, body, filter);
      return {};
    }
    case BodyShape::Polygon: {
      auto pieces = shapes::convexPieces(shapes::cleanOutline(shiftedPoints(body), true, b2_linearSlop),
                                         b2_maxPolygonVertices);
      if (pieces.empty()) return "polygon has no area or crosses itself";
      for (const auto& piece : pieces) {
        if (!acceptablePiece(piece)) continue;
        std::vector<b2Vec2> vertices(piece.size());
        std::transform(piece.begin(), piece.end(), vertices.begin(), toB2);
        b2PolygonShape polygon;
        polygon.Set(vertices.data(), static_cast<int32>(vertices.size()));
        addFixture(target, polygon, body, filter);
      }
      return {};
    }
    case BodyShape::Chain: {
      std::vector<Vec2> line = shapes::cleanOutline(shiftedPoints(body), body.loop, b2_linearSlop);
      if (line.size() < 2) return "chain needs two points apart";
      // Two-sided edges: a wall blocks from both sides, whatever the winding of the map's outline.
      std::size_t segments = body.loop && line.size() >= 3 ? line.size() : line.size() - 1;
      for (std::size_t i = 0; i < segments; ++i) {
        b2EdgeShape edge;
        edge.SetTwoSided(toB2(line[i]), toB2(line[(i + 1) % line.size()]));
        addFixture(target, edge, body, filter);
      }
      return {};
    }
  }
  return {};
}

}  // namespace

void Physics::makePending() {
  std::vector<Body*> waiting = std::move(pending_);
  pending_.clear();
  for (Body* body : waiting) {
    if (!body) continue;
    body->queued_ = Body::kNotQueued;
    Vec2 at = body->object().position();
    if (!finite(at)) {
      // Box2D aborts on such a position; the body waits until its object has a real one.
      queue(*body);
      continue;
    }
    b2BodyDef def;
    def.type = body->type == BodyType::Dynamic ? b2_dynamicBody : b2_staticBody;
    def.position = toB2(at);
    def.fixedRotation = true;
    // Moved by position: a sleeping body would miss the contacts of a move.
    def.allowSleep = false;
    def.userData.pointer = reinterpret_cast<std::uintptr_t>(body);
    body->body_ = world_->world.CreateBody(&def);
    body->synced_ = at;
    std::string fault = buildFixtures(*body->body_, *body, filterFor(layer(body->layer), masks_));
    if (!fault.empty()) engine_.log().error("physics", body->object().name() + ": " + fault);
    if (body->frozen_) applyFrozenMass(*body->body_, true);
  }
}

void Physics::syncMoved() {
  for (b2Body* b = world_->world.GetBodyList(); b; b = b->GetNext()) {
    if (!b->IsEnabled()) continue;
    Body& body = bodyOf(b);
    Vec2 at = body.object().position();
    if (at == body.synced_ || !finite(at)) continue;
    b->SetTransform(toB2(at), 0);
    body.synced_ = at;
  }
}

// After each sub-step: bodies move by position only, and frozen ones go back to where they were put.
void Physics::holdBodies() {
  for (b2Body* b = world_->world.GetBodyList(); b; b = b->GetNext()) {
    if (b->GetType() != b2_dynamicBody || !b->IsEnabled()) continue;
    b->SetLinearVelocity(b2Vec2_zero);
    const Body& body = bodyOf(b);
    if (body.frozen_ && !(b->GetPosition() == toB2(body.synced_))) b->SetTransform(toB2(body.synced_), 0);
  }
}

void Physics::writeBack() {
  for (b2Body* b = world_->world.GetBodyList(); b; b = b->GetNext()) {
    if (b->GetType() != b2_dynamicBody || !b->IsEnabled()) continue;
    Body& body = bodyOf(b);
    Vec2 at = fromB2(b->GetPosition());
    if (body.frozen_ || at == body.synced_) continue;
    body.object().setPosition(at);
    body.synced_ = body.object().position();
  }
}

void Physics::deliverContacts() {
  auto& contacts = world_->contacts;
  auto deliver = [](Object* receiver, const std::weak_ptr<const bool>& life, Object& other,
                    World::Kind kind) {
    // A handler may destroy or hide the receiver (or add components to it): look again before each call.
    for (std::size_t i = 0;
         !life.expired() && receiver->activeInHierarchy() && i < receiver->components().size(); ++i) {
      auto* listener = dynamic_cast<CollisionListener*>(receiver->components()[i].get());
      if (!listener) continue;
      switch (kind) {
        case World::Kind::Enter:
          listener->onCollisionEnter(other);
          break;
        case World::Kind::Exit:
          listener->onCollisionExit(other);
          break;
        case World::Kind::Trigger:
          listener->onTriggerEnter(other);
          break;
      }
    }
  };
  // Handlers that destroy or hide bodies append exits; the index loop delivers those too.
  for (std::size_t i = 0; i < contacts.size(); ++i) {
    World::Contact contact = contacts[i];
    deliver(contact.a, contact.aLife, *contact.b, contact.kind);
    deliver(contact.b, contact.bLife, *contact.a, contact.kind);
  }
  contacts.clear();
}

void Physics::afterUpdate(float dt) {
  makePending();
  syncMoved();
  if (dt > 0 && std::isfinite(dt)) {
    int steps = std::clamp(static_cast<int>(std::ceil(dt / kMaxStep)), 1, kMaxSubSteps);
    for (int i = 0; i < steps; ++i) {
      world_->world.Step(dt / steps, 8, 3);
      holdBodies();
    }
  }
  writeBack();
  deliverContacts();
}

void Physics::endFrame() {
  deliverContacts();
}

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
