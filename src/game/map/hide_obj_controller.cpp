#include "game/map/hide_obj_controller.h"

#include "game/core/res_svc.h"
#include "game/map/map_controller.h"
#include "game/map/map_ui_sys.h"
#include "game/map/switch_condition.h"
#include "game/save/save_sys.h"

namespace game {

namespace {

// The crypt's altar niche: taking what lies in it starts a scene.
constexpr int kAltarNiche = 109;
constexpr int kAltarNicheGroup = 249;

}  // namespace

void HideObjController::heroTouch() {
  const Cfg_HideObj* row = ResSvc::Instance->GetCfg_HideObj(hideObjId);
  SaveSys* save = SaveSys::Instance;
  if (!row || !save || !switchHolds(row->switch_on, row->switch_off) || save->isHideObjPickup(hideObjId))
    return;
  save->hideObjPickup(hideObjId);
  // An empty object is still taken, it just has nothing to show.
  if (row->object_id != 0 && MapUISys::Instance)
    MapUISys::Instance->setGetObjDate(row->object_id, row->object_num);
  if (auto* map = object().getComponentInParent<MapController>()) map->reflushMap();
  if (hideObjId == kAltarNiche && StorySys::Instance) StorySys::Instance->setCurSoryGroupId(kAltarNicheGroup);
}

}  // namespace game
