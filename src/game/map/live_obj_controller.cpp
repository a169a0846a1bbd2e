/*
 * Answers the hero's touch on a fixed map object by asking StorySys for a story group, a choice or
 * a hint. The object's table row decides first, in that order of preference, so a row with a story
 * group never gets to its choice or hint. Only a row with none of the three falls through to the
 * rule coded here for objects 25 to 29.
 */
#include "game/map/live_obj_controller.h"

#include <algorithm>
#include <array>

#include "game/core/res_svc.h"
#include "game/save/save_sys.h"
#include "game/story/story_sys.h"

namespace game {

namespace {

// Objects 25 to 28 (each with the item it asks for and the choice it opens) and object 29 answer only a hero
// who wears item 84; the others get hint 29.
constexpr int kGloves = 84;
constexpr int kNotTheGlovesHint = 29;
constexpr int kAllRungGroup = 35;
struct Rope {
  int liveObjId;
  int bellItem;
  int selectId;
};
constexpr std::array<Rope, 4> kRopes{{{25, 211, 13}, {26, 210, 14}, {27, 212, 15}, {28, 213, 16}}};
constexpr int kBellFrame = 29;

bool wearsGloves(const SaveSys& save) {
  return save.getRoleEquip(0, 0) == kGloves || save.getRoleEquip(0, 1) == kGloves;
}

void objectRule(int liveObjId, StorySys& story) {
  const SaveSys* save = SaveSys::Instance;
  if (!save) return;
  const bool gloves = wearsGloves(*save);
  // With item 84 worn, object 26 opens choice 14 if item 210 is in the bag; without item 210
  // nothing happens at all.
  for (const Rope& rope : kRopes) {
    if (rope.liveObjId != liveObjId) continue;
    if (!gloves)
      story.addTiShi(kNotTheGlovesHint);
    else if (save->getBagObjNum(rope.bellItem) >= 1)
      story.addMapSelect(rope.selectId);
    return;
  }
  if (liveObjId != kBellFrame) return;
  // A single one of the four items still in the bag is enough to get the hint in place of the
  // story group.
  const bool bellsLeft = std::any_of(kRopes.begin(), kRopes.end(), [save](const Rope& rope) {
    return save->getBagObjNum(rope.bellItem) > 0;
  });
  if (gloves && !bellsLeft)
    story.setCurSoryGroupId(kAllRungGroup);
  else
    story.addTiShi(kNotTheGlovesHint);
}

}  // namespace

void LiveObjController::heroTouch() {
  StorySys* story = StorySys::Instance;
  if (!story) return;
  const Cfg_MapLiveObj& row = ResSvc::Instance->rowOrDefault<Cfg_MapLiveObj>(liveObjId, engine()->log());
  if (row.storyGroupId != 0)
    story->setCurSoryGroupId(row.storyGroupId);
  else if (row.selectId != 0)
    story->addMapSelect(row.selectId);
  else if (row.tiShiId != 0)
    story->addTiShi(row.tiShiId);
  else
    objectRule(liveObjId, *story);
}

}  // namespace game
