// The outcomes of a group's end that reach other systems. Those still being built say so once in the log, so
// a playthrough shows what it skipped; the switch and the follow-on groups still run.
#include <string>

#include "engine/engine.h"
#include "game/battle/battle_sys.h"
#include "game/map/hero_controller.h"
#include "game/map/map_controller.h"
#include "game/map/map_sys.h"
#include "game/map/map_ui_sys.h"
#include "game/map/map_wnd.h"
#include "game/party/skill_sys.h"
#include "game/save/save_sys.h"
#include "game/story/story_sys.h"

namespace game {

void StorySys::notBuiltYet(const char* outcome, int id) {
  if (engine::Engine* e = engine())
    e->log().warnOnce(std::string("story:") + outcome, "story",
                      std::string(outcome) + " " + std::to_string(id) + ": not built yet");
}

// No map scene (or one being replaced): nothing to re-filter.
void StorySys::reflushMap() {
  MapWnd* mapWnd = MapSys::Instance ? MapSys::Instance->m_mapWnd.get() : nullptr;
  engine::Object* layer = mapWnd ? mapWnd->m_mapLayer.get() : nullptr;
  if (!layer || layer->children().empty()) return;
  if (auto* controller = layer->children().front()->getComponent<MapController>()) controller->reflushMap();
}

// Both hold even when the battle is refused: the player comes back where the group ended.
void StorySys::enterBattle(int battleId) {
  if (const HeroController* hero = HeroController::Instance)
    if (MapSys* map = MapSys::Instance) map->m_heroPos = hero->object().localPosition();
  if (SaveSys* save = SaveSys::Instance) save->m_heroMoveDistance = 0;
  if (BattleSys* battle = BattleSys::Instance) battle->enterBattle(battleId);
}

void StorySys::addMapSelect(int selectId) {
  if (MapUISys* ui = MapUISys::Instance) ui->addMapSelect(selectId);
}

void StorySys::addTiShi(int tiShiId) {
  if (MapUISys* ui = MapUISys::Instance) ui->addTiShi(tiShiId);
}

void StorySys::warpMap(int mapId, engine::Vec2 heroPos) {
  MapSys::Instance->WarpMap(mapId, heroPos);
}

void StorySys::enterMap(int mapId, engine::Vec2 heroPos) {
  MapSys::Instance->m_heroPos = heroPos;
  MapSys::Instance->EnterMap(mapId);
}

void StorySys::showBuyWnd(int npcId) {
  MapUISys* ui = MapUISys::Instance;
  if (!ui) return;
  ui->showBuyWnd(true);
  if (BuyWnd* shop = ui->m_buyWnd.get()) shop->setNpcId(npcId);
}

void StorySys::showSellWnd(int npcId) {
  MapUISys* ui = MapUISys::Instance;
  if (!ui) return;
  ui->showSellWnd(true);
  if (SellWnd* shop = ui->m_sellWnd.get()) shop->setNpcId(npcId);
}

void StorySys::learnSkill(int roleIndex, int skillId) {
  if (SkillSys* skills = SkillSys::Instance) skills->setRoleSkillValue(roleIndex, skillId, 1);
}

}  // namespace game
