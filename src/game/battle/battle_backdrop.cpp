#include "game/battle/battle_backdrop.h"

#include <algorithm>
#include <cctype>
#include <string_view>

#include "engine/resources.h"
#include "game/core/res_svc.h"

namespace game {

namespace {

struct GroundColour {
  std::string_view map;
  engine::Color color;
};

// The ground of each map in the palette's colours, for a map whose backdrop picture is not drawn yet.
constexpr GroundColour kGrounds[] = {
    {"millbrook", {0x4a, 0x90, 0x40, 0xff}},        {"whisperwood", {0x17, 0x3a, 0x30, 0xff}},
    {"belltower", {0x6a, 0x65, 0x77, 0xff}},        {"farshore", {0x5e, 0x7a, 0x3a, 0xff}},
    {"cryptantechamber", {0x3b, 0x34, 0x47, 0xff}}, {"cryptdepths", {0x18, 0x14, 0x20, 0xff}},
};
constexpr engine::Color kDusk{0x3b, 0x34, 0x47, 0xff};

std::string templateName(int mapId) {
  const Cfg_Map* row = ResSvc::Instance->GetCfg_Map(mapId);
  std::string name = row && row->res ? *row->res : std::string();
  name = name.substr(name.find_last_of('/') + 1);
  std::transform(name.begin(), name.end(), name.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return name;
}

}  // namespace

BattleBackdrop battleBackdrop(int mapId) {
  const std::string name = templateName(mapId);
  BattleBackdrop backdrop{"", kDusk};
  for (const GroundColour& ground : kGrounds)
    if (ground.map == name) backdrop.color = ground.color;
  const std::string sprite = "Img/Battle/bg_" + name;
  if (!name.empty() && ResSvc::Instance->engine()->service<engine::Resources>().exists(sprite, "png"))
    backdrop.sprite = sprite;
  return backdrop;
}

}  // namespace game
