// Objects and components: the tree every scene is made of.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <typeinfo>
#include <vector>

#include "engine/vec2.h"

namespace engine {

class Engine;
class Object;

// Behaviour attached to an object. Hooks run on the main thread only.
class Component {
 public:
  virtual ~Component() = default;
  Component() = default;
  Component(const Component&) = delete;
  Component& operator=(const Component&) = delete;

  Object& object() const { return *owner_; }
  // The engine of the scene this component lives in; null for a detached object.
  Engine* engine() const;

  // Once, the first time the object is active in the hierarchy.
  virtual void awake() {}
  // Once, before the first update after awake.
  virtual void start() {}
  // Every frame while the object is active in the hierarchy.
  virtual void update(float /*dt*/) {}
  // When the object leaves the tree for good.
  virtual void onDestroy() {}
  // Each time the object becomes active / inactive in the hierarchy (after awake).
  virtual void onEnable() {}
  virtual void onDisable() {}

  bool hasStarted() const { return started_; }

 private:
  friend class Object;
  friend class Engine;
  Object* owner_ = nullptr;
  bool awoken_ = false;
  bool started_ = false;
};

// A weak reference to an object: reads as null once the object has been destroyed.
template <class T>
class Weak {
 public:
  Weak() = default;
  Weak(T* target);  // NOLINT(google-explicit-constructor): a weak ref is made from any pointer
  T* get() const { return life_.expired() ? nullptr : target_; }
  T* operator->() const { return get(); }
  explicit operator bool() const { return get() != nullptr; }
  void reset() { *this = Weak(); }

 private:
  T* target_ = nullptr;
  std::weak_ptr<const bool> life_;
};

class Object {
 public:
  explicit Object(std::string name = "Object");
  ~Object();
  Object(const Object&) = delete;
  Object& operator=(const Object&) = delete;

  const std::string& name() const { return name_; }
  void setName(std::string name) { name_ = std::move(name); }
  const std::string& tag() const { return tag_; }
  void setTag(std::string tag) {
    tag_ = std::move(tag);
    shapeChanged();
  }

  // Transform. UI objects (below a canvas) use canvas pixels with y down, offsets of centres;
  // world objects use map units with y up.
  Vec2 localPosition() const { return localPosition_; }
  void setLocalPosition(Vec2 p) { localPosition_ = p; }
  Vec2 localScale() const { return localScale_; }
  void setLocalScale(Vec2 s) { localScale_ = s; }
  // Size of the object's rectangle (UI pixels or world units); zero when it has none.
  Vec2 size() const { return size_; }
  void setSize(Vec2 s) { size_ = s; }
  // Position in the coordinates of the tree's root (parents' offsets and scales applied).
  Vec2 position() const;
  void setPosition(Vec2 p);
  Vec2 worldScale() const;

  bool activeSelf() const { return active_; }
  bool activeInHierarchy() const;
  void setActive(bool active);

  Object* parent() const { return parent_; }
  const std::vector<std::unique_ptr<Object>>& children() const { return children_; }
  std::size_t childIndex() const;
  Object* root();

  Object& addChild(std::string name);
  // Takes ownership of a detached object and appends it as the last child.
  Object& adopt(std::unique_ptr<Object> child);
  // Removes a child from the tree without destroying it; the caller owns it.
  std::unique_ptr<Object> takeChild(std::size_t index);
  // Moves this object under another parent (keeps its local transform).
  void setParent(Object& newParent);

  template <class T, class... Args>
  T& addComponent(Args&&... args) {
    auto component = std::make_unique<T>(std::forward<Args>(args)...);
    T& ref = *component;
    attachComponent(std::move(component));
    return ref;
  }
  template <class T>
  T* getComponent() const {
    for (const auto& c : components_)
      if (auto* t = dynamic_cast<T*>(c.get())) return t;
    return nullptr;
  }
  // The object's T, added first when it has none (a layout may already have given it one).
  template <class T>
  T& getOrAddComponent() {
    if (T* t = getComponent<T>()) return *t;
    return addComponent<T>();
  }
  template <class T>
  T* getComponentInChildren(bool includeInactive = false) const {
    if (auto* t = getComponent<T>()) return t;
    for (const auto& child : children_)
      if (includeInactive || child->activeSelf())
        if (auto* t = child->getComponentInChildren<T>(includeInactive)) return t;
    return nullptr;
  }
  template <class T>
  T* getComponentInParent() const {
    for (const Object* o = this; o; o = o->parent_)
      if (auto* t = o->getComponent<T>()) return t;
    return nullptr;
  }
  const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

  // Direct child by name, or null.
  Object* child(std::string_view name) const;
  // First descendant by name in depth-first order (inactive ones included), or null.
  Object* findDescendant(std::string_view name) const;
  // First descendant with the tag, or null.
  Object* findByTag(std::string_view tag) const;

  // Removes the object from the tree now: onDestroy runs for it and its subtree at once. The memory is
  // released at the end of the frame, so callers up the stack stay valid.
  void destroyImmediate();
  // Same for every child, from the last to the first.
  void destroyChildrenImmediate();
  // Marks the object for destruction at the end of the frame.
  void destroy();
  bool isDestroyed() const { return destroyed_; }
  bool isPendingDestroy() const { return pendingDestroy_; }

  // The engine owning the tree, set on the root of a scene or the persistent root.
  Engine* engine() const;
  void setEngine(Engine* engine) { engine_ = engine; }

  const std::shared_ptr<const bool>& lifeToken() const { return life_; }

  // Changes whenever any tree changes shape: an object shown or hidden, tagged, added, moved, removed or
  // freed, a component added. What is worked out from the shape alone may be kept while it stays the same.
  static std::uint64_t shapeVersion();

  // Depth-first walk of this object and its descendants.
  template <class F>
  void walk(F&& visit, bool includeInactive = true) {
    if (!includeInactive && !active_) return;
    visit(*this);
    for (std::size_t i = 0; i < children_.size(); ++i) children_[i]->walk(visit, includeInactive);
  }

 private:
  friend class Engine;
  void attachComponent(std::unique_ptr<Component> component);
  void propagateActivation(bool nowActive);
  void runDestroyHooks();
  std::unique_ptr<Object> detach();
  static void shapeChanged();

  std::string name_;
  std::string tag_;
  Vec2 localPosition_{};
  Vec2 localScale_{1, 1};
  Vec2 size_{};
  bool active_ = true;
  bool destroyed_ = false;
  bool pendingDestroy_ = false;
  Object* parent_ = nullptr;
  Engine* engine_ = nullptr;
  std::vector<std::unique_ptr<Object>> children_;
  std::vector<std::unique_ptr<Component>> components_;
  std::shared_ptr<const bool> life_ = std::make_shared<const bool>(true);
};

template <class T>
Weak<T>::Weak(T* target) : target_(target) {
  if (!target) return;
  if constexpr (std::is_base_of_v<Object, T>)
    life_ = target->lifeToken();
  else
    life_ = target->object().lifeToken();
}

}  // namespace engine
