// BattleSkillWnd: the battle's skill menu over the battle window. It lists the commanded hero's learned
// skills, shows the selected one, and hands a skill the hero can pay for to the battle window.
#pragma once

#include <vector>

#include "engine/object.h"
#include "game/party/skill_item.h"
#include "game/party/skill_wnd.h"

namespace game {

class BattleSkillWnd : public SkillListWnd {
 public:
  void awake() override;
  // The captions, once: the battle shows and hides the menu by its layer, so InitWnd never runs.
  void start() override;

  void setRoleIndex(int roleIndex);
  void ReflushItems();
  void setCurSelectSkillItemId(int itemId) override;
  void onBtnSureClicked();
  void onBtnMaskClicked();

 private:
  int _roleIndex = 0;
  std::vector<engine::Weak<SkillItem>> m_curSkillObjList;
};

}  // namespace game
