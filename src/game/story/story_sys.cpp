/*
 * Steps through the lines of a story group and carries out what its end leads to.
 * setCurSoryGroupId shows the first line, the dialogue window calls oneStoryEnd when a line is
 * done, and StoryGroupEnd hides the window and picks the outcome. A switch value of 1 under a
 * group's id marks that group as ended. InitSys finds the window that the others drive, so no line
 * is shown before it has run.
 */
#include "game/story/story_sys.h"

#include "engine/engine.h"
#include "game/core/res_svc.h"
#include "game/core/windows.h"
#include "game/save/save_sys.h"

namespace game {

namespace {

// The group's row, or null without logging (for polling).
const Cfg_StoryGroup* groupRow(int groupId) {
  return ResSvc::Instance ? ResSvc::Instance->GetCfg_StoryGroup(groupId) : nullptr;
}

}  // namespace

void StorySys::InitSys() {
  publishInstance();
  m_StoryWnd = windowOnRoot<StoryWnd>(object(), "StoryWnd");
  m_curStoryGroupId = 0;
  m_curStoryId = 0;
  storyWndHideTime = 0;
  _heroStoryDate.clear();
}

void StorySys::update(float dt) {
  StoryWnd* wnd = m_StoryWnd.get();
  if (!wnd) return;
  storyWndHideTime = wnd->object().activeInHierarchy() ? 0 : storyWndHideTime + dt;
}

int StorySys::getStoryDate(int key) const {
  const int* value = _heroStoryDate.find(key);
  return value ? *value : 0;
}

void StorySys::setStoryDate(int key, int value) {
  _heroStoryDate.set(key, value);
}

void StorySys::setCurSoryGroupId(int groupId) {
  if (!groupRow(groupId)) {
    ResSvc::Instance->rowOrDefault<Cfg_StoryGroup>(groupId, engine()->log());  // logs the missing row
    return;
  }
  m_curStoryGroupId = groupId;
  // The line is set before the window appears, so a hidden window does not open with the previous
  // group's text.
  setCurSoryId(groupRow(groupId)->minStory);
  showStroyWnd(true);
}

void StorySys::setCurSoryId(int storyId) {
  m_curStoryId = storyId;
  if (StoryWnd* wnd = m_StoryWnd.get()) wnd->setStoryId(storyId);
}

void StorySys::oneStoryEnd() {
  const Cfg_StoryGroup* group = groupRow(m_curStoryGroupId);
  if (group && m_curStoryId < group->maxStory)
    setCurSoryId(m_curStoryId + 1);
  else
    StoryGroupEnd();
}

bool StorySys::IsStoryPlaying() const {
  if (const StoryWnd* wnd = m_StoryWnd.get(); wnd && wnd->object().activeInHierarchy()) return true;
  if (m_curStoryGroupId == 0 || m_curStoryId == 0) return false;
  const Cfg_StoryGroup* group = groupRow(m_curStoryGroupId);
  // The ids keep their values after a group ends, so the strict comparison with maxStory makes an
  // ended group read as not playing.
  return group && group->minStory <= m_curStoryId && m_curStoryId < group->maxStory;
}

void StorySys::showStroyWnd(bool isShow) {
  StoryWnd* wnd = m_StoryWnd.get();
  if (wnd && wnd->object().activeSelf() != isShow) wnd->object().setActive(isShow);
}

void StorySys::StoryGroupEnd() {
  const int g = m_curStoryGroupId;
  const Cfg_StoryGroup& group = ResSvc::Instance->rowOrDefault<Cfg_StoryGroup>(g, engine()->log());
  showStroyWnd(false);
  setStoryDate(g, 1);
  reflushMap();
  // The first id that is not 0 wins: a row with both a battleId and a selectId only starts the
  // battle.
  if (group.battleId != 0) return enterBattle(group.battleId);
  if (group.selectId != 0) return addMapSelect(group.selectId);
  if (group.tiShiId != 0) {
    if (g == 128) warpMap(93, {3.51f, -1.86f});
    if (g == 193 || g == 268 || g == 269 || g == 270) takeItem(204, 1);
    return addTiShi(group.tiShiId);
  }
  if (applyGroupEffect(g)) return;
  if (g < 290 || g > 297) return;
  // Group 298 starts only when all eight switches from 282 to 289 are 1.
  for (int pair = 282; pair <= 289; ++pair)
    if (getStoryDate(pair) != 1) return;
  SaveSys::Instance->m_fri02 = 1;
  setCurSoryGroupId(298);
}

}  // namespace game
