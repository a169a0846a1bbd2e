// The engine: scenes, the persistent root, the frame loop and the services the game runs on.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <typeindex>
#include <vector>

#include "engine/log.h"
#include "engine/object.h"

namespace engine {

class Engine;

// A part of the engine with per-frame work. Services are created on first use and live as long as the
// engine; `order` fixes where their per-frame hooks run relative to each other.
class Service {
 public:
  virtual ~Service() = default;
  // Before the update pass (input, pending events).
  virtual void beginFrame() {}
  // After the update pass, in ascending order (physics 100, tweens 200, ...).
  virtual void afterUpdate(float /*dt*/) {}
  // After end-of-frame destruction (clearing per-frame input state).
  virtual void endFrame() {}
  // When the active scene has just been replaced.
  virtual void sceneChanged() {}
  virtual int order() const { return 0; }
};

// Progress of an asynchronous scene load: exactly 1.0 once the new scene is active.
struct AsyncOperation {
  std::string sceneName;
  float progress = 0;
  bool cancelled = false;
  bool isDone() const { return progress >= 1.0f; }
};

struct Scene {
  std::string name;
  std::unique_ptr<Object> root;
};

class Engine {
 public:
  using SceneBuilder = std::function<void(Engine&, Object& sceneRoot)>;

  Engine();
  ~Engine();
  Engine(const Engine&) = delete;
  Engine& operator=(const Engine&) = delete;

  Log& log() { return log_; }

  template <class T>
  T& service() {
    auto it = services_.find(typeid(T));
    if (it != services_.end()) return static_cast<T&>(*it->second);
    auto created = std::make_unique<T>(*this);
    T& ref = *created;
    addService(typeid(T), std::move(created));
    return ref;
  }
  template <class T>
  T* findService() {
    auto it = services_.find(typeid(T));
    return it == services_.end() ? nullptr : static_cast<T*>(it->second.get());
  }

  // Scenes come from registered builders, else from the layout "Scenes/<name>".
  void registerScene(const std::string& name, SceneBuilder builder);
  // Replaces the active scene at the start of the next frame; cancels a pending asynchronous load.
  void loadScene(const std::string& name);
  // Replaces the active scene at the start of the next frame; the operation reaches 1.0 then.
  // A later request cancels it (its progress never reaches 1.0).
  std::shared_ptr<AsyncOperation> loadSceneAsync(const std::string& name);
  // Replaces the active scene now (used once at start-up for the first scene).
  bool loadSceneNow(const std::string& name);
  bool hasPendingScene() const { return !pendingScene_.empty(); }

  Scene* activeScene() { return scene_.root ? &scene_ : nullptr; }
  const Scene* activeScene() const { return scene_.root ? &scene_ : nullptr; }
  const std::string& activeSceneName() const { return scene_.name; }

  // Moves a root-level object of the active scene out of it, so scene changes never destroy it.
  void markPersistent(Object& object);
  const std::vector<std::unique_ptr<Object>>& persistentRoots() const { return persistent_; }
  // Top-level trees in update and draw order: the active scene first, then the persistent roots.
  std::vector<Object*> roots() const;

  // First object with the name / tag in the active scene, then in the persistent roots.
  Object* find(std::string_view name) const;
  Object* findWithTag(std::string_view tag) const;

  // Runs one frame: pending scene change, services' begin, update pass, services' after-update,
  // end-of-frame destruction, services' end.
  void frame(float dt);
  std::uint64_t frameCount() const { return frameCount_; }
  double time() const { return time_; }
  float deltaTime() const { return dt_; }

  // Set by the front end when the player asks to quit (closing the window).
  void requestQuit(int exitCode = 0) {
    quitRequested_ = true;
    exitCode_ = exitCode;
  }
  bool quitRequested() const { return quitRequested_; }
  int exitCode() const { return exitCode_; }

  // Called by Object.
  void bury(std::unique_ptr<Object> object) { graveyard_.push_back(std::move(object)); }
  void buryRoot(Object& root);
  void destroyAtEndOfFrame(Object& object) { pendingDestroy_.emplace_back(&object); }

 private:
  void addService(std::type_index type, std::unique_ptr<Service> service);
  void applyPendingScene();
  bool buildScene(const std::string& name);
  void updatePass(float dt);

  Log log_;
  std::map<std::type_index, std::unique_ptr<Service>> services_;
  std::vector<Service*> serviceOrder_;
  std::map<std::string, SceneBuilder> builders_;
  Scene scene_;
  std::vector<std::unique_ptr<Object>> persistent_;
  std::string pendingScene_;
  std::shared_ptr<AsyncOperation> pendingAsync_;
  std::vector<Weak<Object>> pendingDestroy_;
  std::vector<std::unique_ptr<Object>> graveyard_;
  std::uint64_t frameCount_ = 0;
  double time_ = 0;
  float dt_ = 0;
  bool quitRequested_ = false;
  int exitCode_ = 0;
};

}  // namespace engine
