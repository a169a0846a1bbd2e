// GameRoot: the boot component of the persistent root. It initialises every service and system in their
// fixed order, then opens the title scene.
#pragma once

#include <string>
#include <vector>

#include "engine/object.h"
#include "game/config/config_tables.h"

namespace game {

class GameRoot : public engine::Component {
 public:
  explicit GameRoot(TableReader reader) : reader_(std::move(reader)) {}

  void start() override { Init(); }
  void Init();

  // The table fault that stopped the boot, empty when it went through.
  const std::string& bootFault() const { return bootFault_; }

 private:
  TableReader reader_;
  std::string bootFault_;
};

// The fourteen classes in boot order, each with whether its Instance is set.
std::vector<std::pair<const char*, bool>> instanceStates();

}  // namespace game
