/*
 * Starts the story group of an area's row when the hero walks into the area.
 */
#include "game/map/map_story.h"

#include "game/core/res_svc.h"
#include "game/map/map_controller.h"
#include "game/story/story_sys.h"

namespace game {

void MapStory::onTriggerEnter(engine::Object& other) {
  StorySys* story = StorySys::Instance;
  if (other.name() != "Hero" || !story) return;
  // A name that is no number gives id 0, which has no row, so nothing starts.
  const Cfg_MapStory* row = ResSvc::Instance->GetCfg_MapStory(elementIdFromName(object()));
  const StoryWnd* dialogue = story->m_StoryWnd.get();
  if (!row || (dialogue && dialogue->object().activeInHierarchy())) return;
  story->setCurSoryGroupId(row->story_group_id);
}

}  // namespace game
