/*
 * Runs the game one frame at a time over a scene tree, a set of persistent trees and a list of
 * services sorted by order(). Scene changes and end-of-frame destruction are requests, stored when
 * made and carried out at fixed points of frame(). Trees taken out of use move to graveyard_,
 * which frame() empties last, so raw pointers gathered earlier in the frame still hold.
 */
#include "engine/engine.h"

#include <algorithm>

#include "engine/layout.h"

namespace engine {

Engine::Engine() = default;

Engine::~Engine() {
  // Scene objects go first; their hooks may still reach the persistent root and the services.
  if (scene_.root) scene_.root->runDestroyHooks();
  for (auto& root : persistent_) root->runDestroyHooks();
  // The hooks of both the scene and the persistent trees have run before any tree is freed, and
  // the services outlive the objects.
  scene_.root.reset();
  persistent_.clear();
  graveyard_.clear();
  serviceOrder_.clear();
  services_.clear();
}

void Engine::addService(std::type_index type, std::unique_ptr<Service> service) {
  Service* raw = service.get();
  services_.emplace(type, std::move(service));
  // upper_bound places a newcomer after services of equal order, so ties run in creation order: a
  // 0 added to -90, 0, 100 lands just before 100.
  auto at = std::upper_bound(serviceOrder_.begin(), serviceOrder_.end(), raw,
                             [](Service* a, Service* b) { return a->order() < b->order(); });
  serviceOrder_.insert(at, raw);
}

void Engine::registerScene(const std::string& name, SceneBuilder builder) {
  builders_[name] = std::move(builder);
}

void Engine::loadScene(const std::string& name) {
  if (pendingAsync_) pendingAsync_->cancelled = true;
  pendingAsync_.reset();
  pendingScene_ = name;
}

std::shared_ptr<AsyncOperation> Engine::loadSceneAsync(const std::string& name) {
  if (pendingAsync_) pendingAsync_->cancelled = true;
  pendingAsync_ = std::make_shared<AsyncOperation>();
  pendingAsync_->sceneName = name;
  pendingScene_ = name;
  return pendingAsync_;
}

bool Engine::loadSceneNow(const std::string& name) {
  pendingScene_.clear();
  return buildScene(name);
}

bool Engine::buildScene(const std::string& name) {
  auto fresh = std::make_unique<Object>(name);
  auto builder = builders_.find(name);
  bool built = true;
  if (builder != builders_.end()) {
    builder->second(*this, *fresh);
  } else {
    built = service<Layouts>().build("Scenes/" + name, *fresh);
    if (!built) log_.error("scene", "cannot load scene " + name);
  }
  // The new tree is built before the old one goes, and it takes over even when the build failed,
  // with whatever was built so far.
  if (scene_.root) {
    scene_.root->runDestroyHooks();
    graveyard_.push_back(std::move(scene_.root));
  }
  scene_.name = name;
  scene_.root = std::move(fresh);
  scene_.root->setEngine(this);
  if (scene_.root->activeSelf()) scene_.root->propagateActivation(true);
  for (std::size_t i = 0; i < serviceOrder_.size(); ++i) serviceOrder_[i]->sceneChanged();
  return built;
}

void Engine::applyPendingScene() {
  if (pendingScene_.empty()) return;
  // Name and operation are taken out before building, so a load requested by a builder or hook
  // during buildScene() is kept for the next frame.
  std::string name = std::move(pendingScene_);
  pendingScene_.clear();
  std::shared_ptr<AsyncOperation> op = std::move(pendingAsync_);
  pendingAsync_.reset();
  buildScene(name);
  if (op && !op->cancelled) op->progress = 1.0f;
}

void Engine::buryRoot(Object& root) {
  auto it = std::find_if(persistent_.begin(), persistent_.end(),
                         [&root](const auto& r) { return r.get() == &root; });
  if (it == persistent_.end()) return;
  graveyard_.push_back(std::move(*it));
  persistent_.erase(it);
}

void Engine::markPersistent(Object& object) {
  if (&object == scene_.root.get()) {
    log_.warning("scene", "a scene root cannot be persistent");
    return;
  }
  if (object.root() != scene_.root.get()) return;  // already persistent, or not in the scene
  std::unique_ptr<Object> moved = object.detach();
  moved->setEngine(this);
  persistent_.push_back(std::move(moved));
}

std::vector<Object*> Engine::roots() const {
  std::vector<Object*> result;
  if (scene_.root) result.push_back(scene_.root.get());
  for (const auto& root : persistent_) result.push_back(root.get());
  return result;
}

Object* Engine::find(std::string_view name) const {
  for (Object* root : roots()) {
    if (root != scene_.root.get() && root->name() == name) return root;
    if (Object* found = root->findDescendant(name)) return found;
  }
  return nullptr;
}

Object* Engine::findWithTag(std::string_view tag) const {
  for (Object* root : roots()) {
    if (root != scene_.root.get() && root->tag() == tag) return root;
    if (Object* found = root->findByTag(tag)) return found;
  }
  return nullptr;
}

void Engine::updatePass(float dt) {
  // Persistent systems run first (they poll scene loads the scene's objects may rely on).
  std::vector<Component*> active;
  std::vector<Object*> order = roots();
  // roots() puts the scene first; the rotation turns scene, A, B into A, B, scene, and shifts
  // nothing when there is no scene.
  std::rotate(order.begin(), order.begin() + (scene_.root ? 1 : 0), order.end());
  for (Object* root : order)
    root->walk(
        [&active](Object& o) {
          for (const auto& c : o.components()) active.push_back(c.get());
        },
        false);
  // Objects destroyed during the pass stay allocated until the frame ends, so these pointers hold.
  for (Component* c : active) {
    // The list is a snapshot: an earlier component may have switched this one's object off since,
    // and components added during the pass wait for the next frame.
    if (!c->owner_->activeInHierarchy() || !c->awoken_) continue;
    if (!c->started_) {
      // start() runs once, in the same pass as the first update() unless it switches its own
      // object off.
      c->started_ = true;
      c->start();
      if (!c->owner_->activeInHierarchy()) continue;
    }
    c->update(dt);
  }
}

void Engine::frame(float dt) {
  ++frameCount_;
  dt_ = dt;
  time_ += dt;
  applyPendingScene();
  // Index loops: a hook may create a service, which inserts into the list.
  for (std::size_t i = 0; i < serviceOrder_.size(); ++i) serviceOrder_[i]->beginFrame();
  updatePass(dt);
  for (std::size_t i = 0; i < serviceOrder_.size(); ++i) serviceOrder_[i]->afterUpdate(dt);
  // Moved out first, so objects that destroy hooks mark now wait for the next frame instead of
  // growing the list under this loop.
  auto pending = std::move(pendingDestroy_);
  pendingDestroy_.clear();
  for (auto& weak : pending)
    if (Object* o = weak.get()) o->destroyImmediate();
  for (std::size_t i = 0; i < serviceOrder_.size(); ++i) serviceOrder_[i]->endFrame();
  graveyard_.clear();
}

}  // namespace engine
