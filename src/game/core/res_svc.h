// ResSvc: the data tables and the scene changes of the game.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "engine/engine.h"
#include "game/config/config_tables.h"
#include "game/core/registry.h"

namespace game {

class ResSvc : public engine::Component, public ConfigTables, public Registered<ResSvc> {
 public:
  // Reads the 27 tables through `reader`; false when a table fault stopped the boot (the fault is logged
  // and kept in bootFault()).
  bool InitSvc(const TableReader& reader);

  // Sets curSceneName, then replaces the scene at the start of the next frame.
  void LoadScene(const std::string& sceneName);
  // Starts replacing the scene in the background; actLoadDone runs once the new scene is active. A later
  // call replaces the pending one, so only the latest caller's callback runs.
  void AsyncLoadScene(const std::string& sceneName, std::function<void()> actLoadDone);

  void update(float dt) override;

  std::string curSceneName;
  std::function<void()> actLoading;

  const std::string& bootFault() const { return bootFault_; }

 private:
  // The pending asynchronous load shared by AsyncLoadScene and its poll step.
  struct PendingLoad {
    std::shared_ptr<engine::AsyncOperation> sceneAsync;
    std::function<void()> actLoadDone;
    ResSvc* owner = nullptr;
  };
  std::string bootFault_;
};

}  // namespace game
