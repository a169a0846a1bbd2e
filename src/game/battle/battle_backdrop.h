// The picture behind a battle, chosen by the map the battle came from.
#pragma once

#include <string>

#include "engine/widgets.h"

namespace game {

struct BattleBackdrop {
  // "Img/Battle/bg_" and the map template's name in lower case ("bg_whisperwood"); empty when the map has
  // no such picture, and the colour of its ground stands in.
  std::string sprite;
  engine::Color color;
};

BattleBackdrop battleBackdrop(int mapId);

}  // namespace game
