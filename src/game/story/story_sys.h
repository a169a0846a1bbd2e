// StorySys: the story engine, a window of its own on the persistent game root. It keeps the story switches,
// plays story groups line by line in the dialogue window and runs each group's outcome when it ends.
#pragma once

#include "engine/object.h"
#include "engine/vec2.h"
#include "game/core/registry.h"
#include "game/core/window_root.h"
#include "game/save/save_date.h"
#include "game/story/story_wnd.h"

namespace game {

class StorySys : public WindowRoot, public Registered<StorySys> {
 public:
  bool isScreen() const override { return false; }

  // Publishes Instance, finds the dialogue window, clears the current ids, the hide time and every switch.
  void InitSys();
  // Counts the seconds since the dialogue window was last visible.
  void update(float dt) override;

  int getStoryDate(int key) const;
  void setStoryDate(int key, int value);

  // Plays a group from its first line; a group without a row does not play.
  void setCurSoryGroupId(int groupId);
  void setCurSoryId(int storyId);
  // The dialogue window let go of the current line: the next one, or the group's end.
  void oneStoryEnd();
  // Hides the window, sets the group's switch and runs its outcome.
  void StoryGroupEnd();
  bool IsStoryPlaying() const;
  void showStroyWnd(bool isShow);
  // The choice window and the important hint, as the end of a group opens them; map objects open them too.
  void addMapSelect(int selectId);
  void addTiShi(int tiShiId);
  // Lowers an item's bag count, never below 0; an item not held stays as it is.
  static void takeItem(int objId, int count);
  // Raises an item's bag count, held at the integer limit; item 0 is no item and adds nothing.
  static void giveItem(int objId, int count);

  int getCurStoryId() const { return m_curStoryId; }
  int getCurStoryGroupId() const { return m_curStoryGroupId; }

  engine::Weak<StoryWnd> m_StoryWnd;
  IntDic _heroStoryDate;
  float storyWndHideTime = 0;
  int m_curStoryId = 0;
  int m_curStoryGroupId = 0;

 private:
  // The group's own effect when it has no battle, choice or hint; true when it stops the end there.
  bool applyGroupEffect(int groupId);
  // Outcomes in other systems; those still being built log once that they are not built yet.
  void reflushMap();
  // Records the return point and starts the encounter count afresh, then starts the battle.
  void enterBattle(int battleId);
  void warpMap(int mapId, engine::Vec2 heroPos);
  void enterMap(int mapId, engine::Vec2 heroPos);
  void showBuyWnd(int npcId);
  void showSellWnd(int npcId);
  void learnSkill(int roleIndex, int skillId);
  void notBuiltYet(const char* outcome, int id);
};

}  // namespace game
