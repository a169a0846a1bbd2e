// SkillSys: the skills each hero has learned, and the one current skill selection.
#pragma once

#include <vector>

#include "engine/object.h"
#include "game/core/registry.h"
#include "game/party/skill_wnd.h"

namespace game {

class SkillSys : public engine::Component, public Registered<SkillSys> {
 public:
  // The starting lists, from the tables of ResSvc: hero 0 knows row 1 of Hero01Skills, hero 1 rows 1 to 4 of
  // Hero02Skills, hero 2 rows 1 to 5 of Hero03Skills, in row order.
  void InitSys();

  // 1 when hero roleIndex (0 to 2) has learned the skill, else 0.
  int getRoleSkillValue(int roleIndex, int skillId) const;
  // Non-zero learns the skill (appended once), 0 forgets it; another roleIndex, or skill 0, changes nothing.
  void setRoleSkillValue(int roleIndex, int skillId, int skillValue);

  // The one skill selection of every skill list: stored, then passed to the battle's skill menu and to the
  // skill page, each while it is shown.
  void setCurSelectSkillItemId(int itemId);
  int getSelectSkillId() const { return m_curSelectSkillItemId; }
  // Shows or hides the map menu's skill page; shown, it lists the hero sheet's hero.
  void showSkillWnd(bool isShow);

  // The selected skill id; -1 for none. Kept across InitSys: it is the last selection of either skill list.
  int m_curSelectSkillItemId = -1;
  // Skill ids learned by hero index 0, 1, 2, in the order learned, without repeats.
  std::vector<int> _hero01SkillVec;
  std::vector<int> _hero02SkillVec;
  std::vector<int> _hero03SkillVec;
  // The skill page on the game root, and the battle's skill menu while a battle scene has one.
  engine::Weak<SkillWnd> m_skillWnd;
  engine::Weak<SkillListWnd> m_battleSkillWnd;
};

}  // namespace game
