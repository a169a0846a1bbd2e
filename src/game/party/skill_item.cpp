/*
 * Draws one skill cell and reports a tap on it. A tap does not mark the cell here: it hands the id
 * to SkillSys, which passes the selection to the skill lists being shown.
 */
#include "game/party/skill_item.h"

#include "engine/widgets.h"
#include "game/party/skill_sys.h"

namespace game {

std::string skillIconPath(int skillId) {
  std::string digits = std::to_string(skillId);
  // The size test keeps the unsigned subtraction from wrapping: 12 becomes 012, 1234 stays whole.
  if (digits.size() < 3) digits.insert(0, 3 - digits.size(), '0');
  return "Img/Icon/Skill/skill_icon_" + digits;
}

void SkillItem::awake() {
  object().getOrAddComponent<engine::Button>().setHandler("onItemClicked", [this] { onItemClicked(); });
  // Clears the mark whatever state the template left it in.
  ItemUnSelect();
}

void SkillItem::setItemId(int itemId) {
  m_itemId = itemId;
  if (engine::Object* icon = object().findDescendant("Img_Icon"))
    if (auto* image = icon->getComponent<engine::Image>()) image->setSprite(skillIconPath(itemId));
}

void SkillItem::ItemSelect() {
  if (engine::Object* mark = object().findDescendant("Img_select")) mark->setActive(true);
}

void SkillItem::ItemUnSelect() {
  if (engine::Object* mark = object().findDescendant("Img_select")) mark->setActive(false);
}

void SkillItem::onItemClicked() {
  if (SkillSys* skills = SkillSys::Instance) skills->setCurSelectSkillItemId(m_itemId);
}

}  // namespace game
