// What a map character says: the row of its current stage, and the few characters whose words follow rules.
#include <initializer_list>

#include "game/core/res_svc.h"
#include "game/map/npc_controller.h"
#include "game/map/switch_condition.h"
#include "game/save/save_sys.h"

namespace game {

namespace {

bool rowHolds(const Cfg_MapNpc& row) {
  return switchHolds(row.switch_on, row.switch_off);
}

bool anyReadsOne(std::initializer_list<int> keys) {
  const StorySys* story = StorySys::Instance;
  for (int key : keys)
    if (story && story->getStoryDate(key) == 1) return true;
  return false;
}

// The rows of one physical character share its map and starting spot; the first enabled one speaks.
int stageGroup(const Cfg_MapNpc& own) {
  if (rowHolds(own)) return own.storyGroupId;
  for (const Cfg_MapNpc& row : ResSvc::Instance->cfgDic_MapNpc)
    if (row.mapId == own.mapId && row.zeroPosX == own.zeroPosX && row.zeroPosY == own.zeroPosY &&
        rowHolds(row))
      return row.storyGroupId;
  return 0;
}

// The groups of a few characters follow the story's progress instead of their rows.
int fixedGroup(int mapNpcId, int group) {
  const StorySys* story = StorySys::Instance;
  const auto reads = [story](int key) { return story ? story->getStoryDate(key) : 0; };
  if (mapNpcId >= 101 && mapNpcId <= 103)
    return reads(139) == 0 && anyReadsOne({148, 149, 150, 151, 152}) ? 139 : 114;
  if (mapNpcId >= 140 && mapNpcId <= 142)
    return reads(202) == 0 && anyReadsOne({195, 196, 197, 198, 199, 200}) ? 202 : 114;
  if (mapNpcId == 160) {
    const SaveSys* save = SaveSys::Instance;
    bool allThree = save != nullptr;
    for (int objId : {207, 208, 209}) allThree = allThree && save->getBagObjNum(objId) >= 1;
    return allThree ? 318 : 317;
  }
  return group;
}

}  // namespace

int npcStoryGroup(int mapNpcId) {
  const Cfg_MapNpc* own = ResSvc::Instance->GetCfg_MapNpc(mapNpcId);
  return fixedGroup(mapNpcId, own ? stageGroup(*own) : 0);
}

}  // namespace game
