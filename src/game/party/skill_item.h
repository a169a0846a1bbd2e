// SkillItem: one cell of a skill list, shared by the map's skill page and the battle's skill menu.
#pragma once

#include <string>

#include "engine/object.h"

namespace game {

// "Img/Icon/Skill/skill_icon_" and the id written with at least three digits: 7 gives "..._007".
std::string skillIconPath(int skillId);

class SkillItem : public engine::Component {
 public:
  // The cell is its own button.
  void awake() override;
  void setItemId(int itemId);
  int getItemId() const { return m_itemId; }
  void ItemSelect();
  void ItemUnSelect();
  // Makes this cell's skill the current selection.
  void onItemClicked();

  int m_itemId = 0;
};

}  // namespace game
