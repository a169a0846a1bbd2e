/*
 * Moves the hero between maps by reloading one shared scene. The target map and position are
 * stored first, then the load is started, and its callback shows the map's name, finds the new
 * scene's window and has it build the map from those stored values. A refused map leaves them as
 * they were.
 */
#include "game/map/map_sys.h"

#include <string>

#include "engine/resources.h"
#include "game/core/constants.h"
#include "game/core/res_svc.h"
#include "game/map/map_ui_sys.h"
#include "game/map/map_wnd.h"
#include "game/save/save_sys.h"

namespace game {

void MapSys::InitSys() {
  publishInstance();
  m_curMapId = 1;
  m_heroPos = {7, -2};
}

bool MapSys::canEnter(int mapId) const {
  // A map that cannot be built would strand the hero in an empty scene.
  const Cfg_Map* row = ResSvc::Instance ? ResSvc::Instance->GetCfg_Map(mapId) : nullptr;
  if (!row) {
    engine()->log().warning("map", "map " + std::to_string(mapId) + " has no row; staying where we are");
    return false;
  }
  const std::string res = row->res.value_or("");
  if (!engine()->service<engine::Resources>().locate(res, "tmx")) {
    engine()->log().warning(
        "map", "map " + std::to_string(mapId) + " has no template " + res + "; staying where we are");
    return false;
  }
  return true;
}

void MapSys::EnterMap(int mapId) {
  if (!canEnter(mapId)) return;
  if (SaveSys* save = SaveSys::Instance) save->m_heroMoveDistance = 0;
  m_curMapId = mapId;
  // The load finishes later, so the callback holds a weak reference and does nothing if this
  // component is gone by then.
  engine::Weak<MapSys> self(this);
  ResSvc::Instance->AsyncLoadScene(Constants::SceneMap, [self] {
    if (MapSys* sys = self.get()) sys->onMapLoaded();
  });
}

void MapSys::WarpMap(int mapId, engine::Vec2 heroPos) {
  // Checked here as well as in EnterMap, because the map, its displayed name and the position
  // change before that call.
  if (!canEnter(mapId)) return;
  m_curMapId = mapId;
  if (MapUISys* ui = MapUISys::Instance) ui->setMapName(m_curMapId);
  m_heroPos = heroPos;
  EnterMap(mapId);
}

void MapSys::onMapLoaded() {
  if (MapUISys* ui = MapUISys::Instance) ui->setMapName(m_curMapId);
  engine::Object* tagged = engine()->findWithTag("MapWnd");
  m_mapWnd = tagged ? tagged->getComponent<MapWnd>() : nullptr;
  loadMap();
}

void MapSys::loadMap() {
  if (MapWnd* wnd = m_mapWnd.get()) wnd->loadMap();
}

}  // namespace game
