/*
 * Decides whether a moving frame starts a random fight: a test of distance and chance, then the
 * first type 0 Battle row of this map whose switches hold.
 */
#include "game/map/monster_sys.h"

#include "engine/random.h"
#include "game/core/res_svc.h"
#include "game/map/map_sys.h"
#include "game/map/switch_condition.h"
#include "game/save/save_sys.h"

namespace game {

namespace {

// Hero 0 wearing this in slot 7 keeps every random encounter away.
constexpr int kRepelItem = 218;
// Slots count from zero, so slot 7 has index 6.
constexpr int kRepelSlot = 6;

}  // namespace

int MonsterSys::checkMonster() {
  const SaveSys* save = SaveSys::Instance;
  if (!save || !MapSys::Instance) return 0;
  const int roll = engine()->service<engine::Random>().range(0, 959);
  const float distance = save->m_heroMoveDistance;
  // Below 12 no roll counts, from 12 only a roll of 0 passes (one in 960), and from 200 any roll
  // does.
  if (!((distance >= 12 && roll == 0) || distance >= 200)) return 0;

  int battleId = 0;
  for (const Cfg_Battle& row : ResSvc::Instance->cfgDic_Battle) {
    if (row.map_id == MapSys::Instance->m_curMapId && row.type == 0 &&
        switchHolds(row.switch_on, row.switch_off)) {
      battleId = row.Id;
      break;
    }
  }
  if (save->getRoleEquip(0, kRepelSlot) == kRepelItem) return 0;
  return battleId;
}

}  // namespace game
