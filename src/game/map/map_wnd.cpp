/*
 * Builds the current map inside the map scene. First awake finds the map layer, the hero and the
 * camera and ties the camera to the hero. Then loadMap replaces the layer's content with the
 * template of MapSys's current map, gives it a MapController, places the hero and limits the
 * camera to the boundary outline.
 */
#include "game/map/map_wnd.h"

#include "engine/physics.h"
#include "engine/tiled_scene.h"
#include "game/core/res_svc.h"
#include "game/frontend/setting_sys.h"
#include "game/frontend/sound_sys.h"
#include "game/map/map_controller.h"
#include "game/map/map_sys.h"
#include "game/map/map_ui_sys.h"
#include "game/story/story_sys.h"

namespace game {

namespace {

// The outline of the first polygon at or below `boundary`, in world units; empty when there is none.
std::vector<engine::Vec2> boundaryPolygon(engine::Object& boundary) {
  std::vector<engine::Vec2> outline;
  boundary.walk([&outline](engine::Object& o) {
    // Once an outline is found, later visits return at once, so the points of two polygons never
    // mix.
    if (!outline.empty()) return;
    const auto* shape = o.getComponent<engine::TiledObject>();
    if (!shape || shape->shape != engine::tiled::ObjectShape::Polygon || shape->points.size() < 3) return;
    // Points are relative to their object: (2, 0) on an object at (10, 5) becomes (12, 5).
    for (engine::Vec2 p : shape->points) outline.push_back(o.position() + p);
  });
  return outline;
}

}  // namespace

void MapWnd::awake() {
  m_mapLayer = part("m_mapLayer");
  m_hero = part("Hero");
  engine::Object* camera = part("MapCamera");
  m_cameraConfiner = camera ? camera->getComponent<engine::Camera2D>() : nullptr;
  if (engine::Camera2D* follow = m_cameraConfiner.get()) follow->follow(m_hero.get());
}

void MapWnd::start() {
  MapUISys::Instance->showMapUIWnd(true);
  SettingSys::Instance->showSettingWnd(false);
  MapUISys::Instance->showPropWnd(false);
  checkStory();
}

void MapWnd::checkStory() {
  StorySys* story = StorySys::Instance;
  if (story && MapSys::Instance->m_curMapId == 1 && story->getStoryDate(1) == 0) story->setCurSoryGroupId(1);
}

void MapWnd::loadMap() {
  engine::Object* layer = m_mapLayer.get();
  const Cfg_Map* row = ResSvc::Instance->GetCfg_Map(MapSys::Instance->m_curMapId);
  if (!layer || !row) return;
  if (SoundSys* sound = SoundSys::Instance) sound->PlayMusic(row->soundId);
  while (!layer->children().empty()) layer->children().back()->destroyImmediate();

  std::string error;
  engine::Object* map = engine::instantiateTiledMap(*engine(), row->res.value_or(""), *layer, error);
  if (!map) {
    engine()->log().error("map", error);
    return;
  }
  map->setLocalPosition({0, 0});
  map->addComponent<MapController>();

  if (engine::Object* hero = m_hero.get()) {
    hero->setLocalPosition(MapSys::Instance->m_heroPos);
    // m_heroPos is a local position, while the body is moved to the world position that results
    // from it.
    if (auto* body = hero->getComponent<engine::Body>()) body->moveTo(hero->position());
  }
  engine::Object* boundary = map->child("Boundary");
  engine::Camera2D* camera = m_cameraConfiner.get();
  if (boundary && camera) {
    std::vector<engine::Vec2> outline = boundaryPolygon(*boundary);
    // Without a polygon of at least three points the camera's bounds are left unchanged.
    if (!outline.empty()) camera->setBounds(outline);
  }
}

}  // namespace game
