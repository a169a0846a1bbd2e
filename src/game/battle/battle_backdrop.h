// The picture behind a battle, chosen by the map the battle came from.
#pragma once

#include <string>

#include "engine/widgets.h"

namespace game {

struct BattleBackdrop {
  // "Img/Battle/bg_" and the map's id ("bg_2" for Whisperwood); empty when the map has no such picture, and
  // a plain dusk colour stands in.
  std::string sprite;
  engine::Color color;
};

BattleBackdrop battleBackdrop(int mapId);

}  // namespace game
