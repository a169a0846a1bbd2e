// Stepping the world: bodies made when enabled, moved by their objects, and positions written back.
#include "engine/physics.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/physics_world.h"

namespace engine {

using namespace box2d;

namespace {

// Large dt (a stalled frame) is split so the solver never takes steps longer than this.
constexpr float kMaxStep = 1.0f / 30;
constexpr int kMaxSubSteps = 8;
// Heavy enough that whoever pushes a frozen body takes the whole correction.
constexpr float kFrozenMass = 1e6f;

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

}  // namespace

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

}  // namespace engine
