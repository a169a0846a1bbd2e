#include "game/battle/battle_backdrop.h"

#include "engine/resources.h"
#include "game/core/res_svc.h"

namespace game {

namespace {

// Behind a map without a backdrop of its own.
constexpr engine::Color kDusk{0x3b, 0x34, 0x47, 0xff};

}  // namespace

BattleBackdrop battleBackdrop(int mapId) {
  BattleBackdrop backdrop{"", kDusk};
  const std::string sprite = "Img/Battle/bg_" + std::to_string(mapId);
  if (ResSvc::Instance->engine()->service<engine::Resources>().exists(sprite, "png")) backdrop.sprite = sprite;
  return backdrop;
}

}  // namespace game
