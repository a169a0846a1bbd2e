#include "game/save/notice.h"

#include <string>

namespace game {

void showNotice(engine::Engine& engine, int textId) {
  engine.log().info("ui", "notice " + std::to_string(textId));
}

}  // namespace game
