// The places where the map hands over to systems that do not exist yet: each says so once in the log.
#pragma once

#include <string>

#include "engine/log.h"

namespace game {

inline void notBuiltYet(engine::Log& log, const std::string& what) {
  log.warnOnce("not built yet: " + what, "map", what + ": not built yet");
}

}  // namespace game
