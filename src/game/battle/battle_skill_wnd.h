// BattleSkillWnd: the battle's skill menu over the battle window. It lists the commanded hero's learned
// skills, shows the selected one, and hands a skill the hero can pay for to the battle window.
#pragma once

#include <utility>
#include <vector>

#include "game/core/window_root.h"

namespace game {

class BattleSkillWnd : public WindowRoot {
 public:
  void awake() override;
  // The captions, once: the battle shows and hides the menu by its layer, so InitWnd never runs.
  void start() override;

  void setRoleIndex(int roleIndex);
  void ReflushItems();
  void setCurSelectSkillItemId(int itemId);
  void onBtnSureClicked();
  void onBtnMaskClicked();
  void onItemClicked(int skillId);

 private:
  int _roleIndex = 0;
  // The cells in list order, each with its skill.
  std::vector<std::pair<engine::Object*, int>> m_curSkillObjList;
};

}  // namespace game
