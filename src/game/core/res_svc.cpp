#include "game/core/res_svc.h"

namespace game {

bool ResSvc::InitSvc(const TableReader& reader) {
  publishInstance();
  bootFault_ = load(reader, engine()->log()).value_or("");
  return bootFault_.empty();
}

void ResSvc::LoadScene(const std::string& sceneName) {
  curSceneName = sceneName;
  // A scene request cancels a pending asynchronous load: its callback must never run over the new scene.
  actLoading = nullptr;
  engine()->loadScene(sceneName);
}

void ResSvc::AsyncLoadScene(const std::string& sceneName, std::function<void()> actLoadDone) {
  auto pending = std::make_shared<PendingLoad>();
  pending->sceneAsync = engine()->loadSceneAsync(sceneName);
  pending->actLoadDone = std::move(actLoadDone);
  pending->owner = this;
  actLoading = [pending] {
    if (pending->sceneAsync->cancelled) {
      pending->owner->actLoading = nullptr;  // another scene request took over; this load never completes
      return;
    }
    if (pending->sceneAsync->progress != 1.0f) return;
    // Take everything out first: the callback may start the next load, which replaces actLoading.
    std::function<void()> done = std::move(pending->actLoadDone);
    pending->owner->actLoading = nullptr;
    pending->sceneAsync.reset();
    if (done) done();
  };
}

void ResSvc::update(float /*dt*/) {
  if (actLoading) {
    // Keep the step alive while it runs: it may clear or replace actLoading.
    std::function<void()> step = actLoading;
    step();
  }
}

}  // namespace game
