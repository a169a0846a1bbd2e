/*
 * Holds the learned skills of each hero and sends one shared selection to the skill lists on
 * screen. InitSys fills the lists from the config tables, so the tables must be loaded first. The
 * windows are held weakly and tested before use, since either may be missing.
 */
#include "game/party/skill_sys.h"

#include <algorithm>
#include <cassert>

#include "engine/engine.h"
#include "game/core/res_svc.h"
#include "game/map/map_ui_sys.h"
#include "game/save/hero_info.h"

namespace game {

namespace {

// The skills of rows 1 .. rowCount of a hero's table. A missing row reads as skill 0, which is never learned.
template <class Record>
std::vector<int> startingSkills(const ConfigTables& tables, engine::Log& log, int rowCount) {
  std::vector<int> skills;
  for (int row = 1; row <= rowCount; ++row) {
    const int skillId = tables.rowOrDefault<Record>(row, log).skillId;
    // A skill named by several rows is kept once, at its first place: rows giving 5, 8, 5 yield
    // {5, 8}.
    if (skillId != 0 && std::find(skills.begin(), skills.end(), skillId) == skills.end())
      skills.push_back(skillId);
  }
  return skills;
}

// The learned lists by hero index.
constexpr std::vector<int> SkillSys::*kSkillLists[] = {&SkillSys::_hero01SkillVec, &SkillSys::_hero02SkillVec,
                                                       &SkillSys::_hero03SkillVec};

}  // namespace

void SkillSys::InitSys() {
  publishInstance();
  assert(ResSvc::Instance && "the tables load before SkillSys starts");
  const ConfigTables& tables = *ResSvc::Instance;
  engine::Log& log = engine()->log();
  // Assignment replaces the whole list, so running InitSys again drops skills learned since and
  // returns to the starting ones.
  _hero01SkillVec = startingSkills<Cfg_Hero01Skills>(tables, log, 1);
  _hero02SkillVec = startingSkills<Cfg_Hero02Skills>(tables, log, 4);
  _hero03SkillVec = startingSkills<Cfg_Hero03Skills>(tables, log, 5);
  // The skill page lives in the game root's layout; a root without it (a bare test root) has no page.
  engine::Object* page = object().findDescendant("SkillWnd");
  m_skillWnd = page ? page->getComponent<SkillWnd>() : nullptr;
}

int SkillSys::getRoleSkillValue(int roleIndex, int skillId) const {
  if (roleIndex < 0 || roleIndex >= kHeroCount) return 0;
  // The range test above must come first, because roleIndex picks one of the three member pointers
  // in kSkillLists.
  const std::vector<int>& skills = this->*kSkillLists[roleIndex];
  return std::find(skills.begin(), skills.end(), skillId) != skills.end() ? 1 : 0;
}

void SkillSys::setRoleSkillValue(int roleIndex, int skillId, int skillValue) {
  if (roleIndex < 0 || roleIndex >= kHeroCount || skillId == 0) return;
  std::vector<int>& skills = this->*kSkillLists[roleIndex];
  const auto found = std::find(skills.begin(), skills.end(), skillId);
  if (skillValue != 0 && found == skills.end()) skills.push_back(skillId);
  // The two conditions exclude each other through skillValue, so the iterator found is not used
  // after push_back, which may have invalidated it.
  if (skillValue == 0 && found != skills.end()) skills.erase(found);
}

void SkillSys::setCurSelectSkillItemId(int itemId) {
  // The id is stored even when no list is shown; a list that is hidden now does not receive it
  // later from here.
  m_curSelectSkillItemId = itemId;
  for (SkillListWnd* list :
       {static_cast<SkillListWnd*>(m_battleSkillWnd.get()), static_cast<SkillListWnd*>(m_skillWnd.get())})
    if (list && list->object().activeInHierarchy()) list->setCurSelectSkillItemId(itemId);
}

void SkillSys::showSkillWnd(bool isShow) {
  SkillWnd* page = m_skillWnd.get();
  if (!page) return;
  // The page has to be active before setRoleIndex: the rebuild selects the first skill through
  // setCurSelectSkillItemId, which passes over a list that is not active in the hierarchy.
  page->SetWndState(isShow);
  if (isShow) page->setRoleIndex(MapUISys::Instance ? MapUISys::Instance->m_curHeadIndex : 0);
}

}  // namespace game
