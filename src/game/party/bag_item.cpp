#include "game/party/bag_item.h"

#include "engine/widgets.h"
#include "game/party/bag_sys.h"
#include "game/story/get_obj_item.h"

namespace game {

void BagItem::awake() {
  if (auto* button = object().getComponent<engine::Button>())
    button->setHandler("onItemClicked", [this] { onItemClicked(); });
}

void BagItem::setItemId(int itemId) {
  m_itemId = itemId;
  engine::Object* icon = object().findDescendant("Img_Icon");
  auto* image = icon ? icon->getComponent<engine::Image>() : nullptr;
  if (!image) return;
  // An item without a picture shows an empty cell, not a blank square.
  const std::string path = itemIconPath(itemId);
  image->setSprite(path);
  icon->setActive(!path.empty());
}

void BagItem::ItemSelect() {
  showMark(true);
}

void BagItem::ItemUnSelect() {
  showMark(false);
}

void BagItem::onItemClicked() {
  if (BagSys* bag = BagSys::Instance) bag->setCurSelectBagObjId(m_itemId);
}

void BagItem::showMark(bool shown) {
  if (engine::Object* mark = object().findDescendant("Img_Select")) mark->setActive(shown);
}

}  // namespace game
