// The rules that closing an important hint runs, by hint id.
#include "game/core/constants.h"
#include "game/core/res_svc.h"
#include "game/core/saturating.h"
#include "game/map/map_sys.h"
#include "game/map/map_ui_sys.h"
#include "game/party/skill_sys.h"
#include "game/save/save_sys.h"
#include "game/story/important_tishi_wnd.h"
#include "game/story/story_sys.h"

namespace game {

namespace {

void playGroup(int groupId) {
  StorySys::Instance->setCurSoryGroupId(groupId);
}

void showHint(int tiShiId) {
  MapUISys::Instance->addTiShi(tiShiId);
}

// Hints 15 to 18 each play the next group of a series once the one before it has been seen, until group 222
// has been seen.
void playIfSeen(int seenSwitch, int groupId) {
  const StorySys& story = *StorySys::Instance;
  if (story.getStoryDate(seenSwitch) == 1 && story.getStoryDate(222) == 0) playGroup(groupId);
}

void learnSkill(int skillId) {
  if (SkillSys* skills = SkillSys::Instance) skills->setRoleSkillValue(0, skillId, 1);
}

}  // namespace

void applyTiShiFirstRule(int tiShiId) {
  switch (tiShiId) {
    case 15:
      return playIfSeen(249, 302);
    case 16:
      return playIfSeen(302, 303);
    case 17:
      return playIfSeen(303, 304);
    case 18:
      return playIfSeen(304, 222);
    case 23:
      MapSys::Instance->WarpMap(45, {4.51f, 0});
      return playGroup(226);
    case 29:
    case 35:
      // The story's end: back to the title without saving.
      return ResSvc::Instance->LoadScene(Constants::SceneLobby);
    case 32:
      return showHint(33);
    case 33:
      MapSys::Instance->WarpMap(3, {0, 2.12f});
      return showHint(34);
    case 43:
    case 44:
    case 45:
    case 46:
      return showHint(tiShiId + 1);
    case 47:
      return playGroup(319);
    default:
      return;
  }
}

void applyTiShiSecondRule(int tiShiId) {
  SaveSys& save = *SaveSys::Instance;
  switch (tiShiId) {
    case 1:
      save.m_fri01 = 0;
      return;
    case 2:
      save.m_fri01 = 1;
      return;
    case 3:
      save.m_fri02 = 1;
      return;
    case 6:
      save.m_fri02 = 0;
      return;
    case 12:
      return learnSkill(107);
    case 25:
      return learnSkill(96);
    case 26: {
      // The toll never leaves debt behind.
      const int left = satSub(save.getMoneyNum(), 8000);
      return save.setMoneyNum(left < 1 ? 0 : left);
    }
    case 27:
      return learnSkill(11);
    case 28:
      StorySys::giveItem(33, 1);
      StorySys::takeItem(207, 1);
      return save.setMoneyNum(0);
    default:
      return;
  }
}

}  // namespace game
