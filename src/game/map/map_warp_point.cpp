/*
 * Sends the hero to the map and position in the row the area's name points to, then applies the
 * story effects tied to two particular areas.
 */
#include "game/map/map_warp_point.h"

#include "game/core/res_svc.h"
#include "game/map/map_controller.h"
#include "game/map/map_sys.h"
#include "game/story/story_sys.h"

namespace game {

void MapWarpPoint::onTriggerEnter(engine::Object& other) {
  if (other.name() != "Hero" || !MapSys::Instance) return;
  const int id = elementIdFromName(object());
  const Cfg_MapWarpPoint& row = ResSvc::Instance->rowOrDefault<Cfg_MapWarpPoint>(id, engine()->log());
  MapSys::Instance->WarpMap(row.tar_map_id, {row.tar_hero_pos_x, row.tar_hero_pos_y});
  // The warp above works without a story system; only these extras need one.
  StorySys* story = StorySys::Instance;
  if (!story) return;
  if (id == 166 && story->getStoryDate(312) == 0) story->setStoryDate(111, 0);
  if (id == 152) story->setCurSoryGroupId(61);
}

}  // namespace game
