/*
 * Keeps a tree of objects in which each parent owns its children and components, and turns changes
 * to that tree into component hooks. Whether hooks run depends on two things found by walking up
 * the parents: an engine at the root, and every object on the way being active. Showing, adopting,
 * moving and attaching all compare or test that state and then call the hooks synchronously, so a
 * hook may change the tree while it is being walked. Destruction runs the hooks first, then
 * unlinks the object and hands it to the engine, if there is one.
 */
#include "engine/object.h"

#include <algorithm>
#include <atomic>

#include "engine/engine.h"

namespace engine {

Engine* Component::engine() const {
  return owner_ ? owner_->engine() : nullptr;
}

namespace {

// One counter for all trees. Relaxed order is enough because the number publishes no other data.
std::atomic<std::uint64_t> shape{0};

}  // namespace

std::uint64_t Object::shapeVersion() {
  return shape.load(std::memory_order_relaxed);
}

void Object::shapeChanged() {
  shape.fetch_add(1, std::memory_order_relaxed);
}

Object::Object(std::string name) : name_(std::move(name)) {}

Object::~Object() {
  shapeChanged();
}

Engine* Object::engine() const {
  const Object* o = this;
  while (o->parent_) o = o->parent_;
  return o->engine_;
}

Object* Object::root() {
  Object* o = this;
  while (o->parent_) o = o->parent_;
  return o;
}

Vec2 Object::worldScale() const {
  Vec2 s = localScale_;
  for (const Object* p = parent_; p; p = p->parent_) s = s * p->localScale_;
  return s;
}

// A parent at x 10 with world scale 2 puts a child with local x 3 at 10 + 3 * 2 = 16.
Vec2 Object::position() const {
  if (!parent_) return localPosition_;
  return parent_->position() + localPosition_ * parent_->worldScale();
}

void Object::setPosition(Vec2 p) {
  if (!parent_) {
    localPosition_ = p;
    return;
  }
  Vec2 s = parent_->worldScale();
  Vec2 offset = p - parent_->position();
  // The inverse of position(): for world x 16 under that parent, (16 - 10) / 2 = 3. An axis with
  // zero scale cannot be inverted, so its local coordinate becomes 0.
  localPosition_ = {s.x != 0 ? offset.x / s.x : 0, s.y != 0 ? offset.y / s.y : 0};
}

bool Object::activeInHierarchy() const {
  for (const Object* o = this; o; o = o->parent_)
    if (!o->active_) return false;
  return !destroyed_;
}

void Object::setActive(bool active) {
  if (active_ == active) return;
  shapeChanged();
  bool parentActive = !parent_ || parent_->activeInHierarchy();
  // Set before the hooks run, since propagateActivation() stops as soon as activeInHierarchy() is
  // false.
  active_ = active;
  if (parentActive && engine()) propagateActivation(active);
}

void Object::propagateActivation(bool nowActive) {
  // Components added by a hook are picked up by the index loop; children by the second one.
  for (std::size_t i = 0; i < components_.size(); ++i) {
    Component& c = *components_[i];
    if (nowActive) {
      if (!c.awoken_) {
        c.awoken_ = true;
        c.awake();
      }
      // awake() may have hidden or destroyed this object, in which case neither the remaining
      // components nor the children are enabled.
      if (destroyed_ || !activeInHierarchy()) return;
      c.onEnable();
    } else if (c.awoken_) {
      c.onDisable();
    }
  }
  // A child that is itself switched off is skipped with its whole subtree, whose effective state
  // has not changed.
  for (std::size_t i = 0; i < children_.size(); ++i)
    if (children_[i]->active_) children_[i]->propagateActivation(nowActive);
}

std::size_t Object::childIndex() const {
  if (!parent_) return 0;
  const auto& siblings = parent_->children_;
  for (std::size_t i = 0; i < siblings.size(); ++i)
    if (siblings[i].get() == this) return i;
  return 0;
}

Object& Object::addChild(std::string name) {
  return adopt(std::make_unique<Object>(std::move(name)));
}

Object& Object::adopt(std::unique_ptr<Object> child) {
  shapeChanged();
  Object& ref = *child;
  child->parent_ = this;
  // Only the root's engine_ counts; a stale one here would come back into force if the child were
  // detached later.
  child->engine_ = nullptr;
  children_.push_back(std::move(child));
  if (engine() && ref.activeInHierarchy()) ref.propagateActivation(true);
  return ref;
}

std::unique_ptr<Object> Object::detach() {
  if (!parent_) return nullptr;
  shapeChanged();
  auto& siblings = parent_->children_;
  auto it = std::find_if(siblings.begin(), siblings.end(), [this](const auto& c) { return c.get() == this; });
  std::unique_ptr<Object> self = std::move(*it);
  siblings.erase(it);
  parent_ = nullptr;
  return self;
}

std::unique_ptr<Object> Object::takeChild(std::size_t index) {
  if (index >= children_.size()) return nullptr;
  return children_[index]->detach();
}

void Object::setParent(Object& newParent) {
  if (&newParent == parent_ || &newParent == this) return;
  // Hooks run only if the move changes the effective state, so going from one active parent to
  // another calls none.
  bool wasActive = engine() && activeInHierarchy();
  std::unique_ptr<Object> self = detach();
  if (!self) return;  // a root cannot be moved this way
  self->parent_ = &newParent;
  newParent.children_.push_back(std::move(self));
  bool nowActive = engine() && activeInHierarchy();
  if (wasActive != nowActive) propagateActivation(nowActive);
}

void Object::attachComponent(std::unique_ptr<Component> component) {
  shapeChanged();
  Component& c = *component;
  c.owner_ = this;
  components_.push_back(std::move(component));
  if (engine() && activeInHierarchy()) {
    c.awoken_ = true;
    c.awake();
    if (!destroyed_ && activeInHierarchy()) c.onEnable();
  }
}

Object* Object::child(std::string_view name) const {
  for (const auto& c : children_)
    if (c->name_ == name) return c.get();
  return nullptr;
}

Object* Object::findDescendant(std::string_view name) const {
  for (const auto& c : children_) {
    if (c->name_ == name) return c.get();
    if (Object* found = c->findDescendant(name)) return found;
  }
  return nullptr;
}

Object* Object::findByTag(std::string_view tag) const {
  for (const auto& c : children_) {
    if (c->tag_ == tag) return c.get();
    if (Object* found = c->findByTag(tag)) return found;
  }
  return nullptr;
}

void Object::runDestroyHooks() {
  if (destroyed_) return;
  // Read before any hook runs, as a hook could change the answer.
  bool wasActive = activeInHierarchy();
  for (std::size_t i = 0; i < children_.size(); ++i) children_[i]->runDestroyHooks();
  for (std::size_t i = 0; i < components_.size(); ++i) {
    Component& c = *components_[i];
    if (!c.awoken_) continue;
    if (wasActive) c.onDisable();
    c.onDestroy();
  }
  // Set after the hooks, so they still see the object as not destroyed and its Weak references
  // still resolve.
  destroyed_ = true;
  shapeChanged();
  life_.reset();  // every Weak to this object now reads null
}

void Object::destroyImmediate() {
  if (destroyed_) return;
  // Fetched before detach(), after which the walk to the root would no longer reach the engine.
  Engine* owner = engine();
  runDestroyHooks();
  if (!parent_) {
    // A persistent root leaves the engine's list; a scene root goes with its scene.
    if (owner) owner->buryRoot(*this);
    return;
  }
  std::unique_ptr<Object> self = detach();
  if (owner) owner->bury(std::move(self));
  // Without an engine nobody can be running inside this tree's hooks any more; it is freed here.
}

void Object::destroyChildrenImmediate() {
  while (!children_.empty()) children_.back()->destroyImmediate();
}

void Object::destroy() {
  if (destroyed_ || pendingDestroy_) return;
  Engine* owner = engine();
  if (!owner) {
    destroyImmediate();
    return;
  }
  // Keeps a second destroy() in the same frame from queueing the object again.
  pendingDestroy_ = true;
  owner->destroyAtEndOfFrame(*this);
}

}  // namespace engine
