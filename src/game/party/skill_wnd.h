// SkillWnd: the skill page of the map menu. It lists the chosen hero's learned skills in table order, shows
// the selected one, and casts a skill usable on the map for its MP.
#pragma once

#include <vector>

#include "engine/object.h"
#include "game/core/window_root.h"
#include "game/party/skill_item.h"

namespace game {

// A window listing skills that follows the one skill selection: the skill page and the battle's skill menu.
class SkillListWnd : public WindowRoot {
 public:
  virtual void setCurSelectSkillItemId(int itemId) = 0;
};

class SkillWnd : public SkillListWnd {
 public:
  void start() override;

  // The hero whose skills are listed (the hero sheet's choice); rebuilds the list.
  void setRoleIndex(int roleIndex);
  // One cell per learned skill of the hero's table, in row order; the first is selected (-1 when none).
  void reflushItems();
  // Marks the cell and shows the skill's name, cost and description; the use button only for map skills.
  void setCurSelectSkillItemId(int itemId) override;
  // Casts the selected skill with the hero sheet's hero: its MP paid, the HP restored, and a notice.
  void onBtnSureClicked();

  int _roleIndex = 0;
  std::vector<int> _skillIdVec;
  std::vector<engine::Weak<SkillItem>> m_curSkillObjList;
};

}  // namespace game
