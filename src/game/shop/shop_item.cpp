/*
 * Runs a cell of a shop's list: setItemId gives it an item and an icon, and a tap passes that
 * item's number to the shown shops through the map hub. The mark is switched by ItemSelect and
 * ItemUnSelect; the tap handler does not touch it itself.
 */
#include "game/shop/shop_item.h"

#include "engine/widgets.h"
#include "game/map/map_ui_sys.h"
#include "game/story/get_obj_item.h"

namespace game {

void selectShopItem(int objId) {
  MapUISys* ui = MapUISys::Instance;
  if (!ui) return;
  for (ShopWnd* shop :
       {static_cast<ShopWnd*>(ui->m_buyWnd.get()), static_cast<ShopWnd*>(ui->m_sellWnd.get())})
    if (shop && shop->isShown()) shop->setCurSelectObjId(objId);
}

void ShopItem::awake() {
  auto* button = object().getComponent<engine::Button>();
  // A cell that comes without a button gets one, so it can take taps either way.
  if (!button) button = &object().addComponent<engine::Button>();
  button->setHandler("onItemClicked", [this] { onItemClicked(); });
}

void ShopItem::setItemId(int itemId) {
  m_itemId = itemId;
  if (engine::Object* icon = object().findDescendant("Img_Icon"))
    if (auto* image = icon->getComponent<engine::Image>()) image->setSprite(itemIconPath(itemId));
  showMark(false);
}

void ShopItem::ItemSelect() {
  showMark(true);
}

void ShopItem::ItemUnSelect() {
  showMark(false);
}

void ShopItem::onItemClicked() {
  selectShopItem(m_itemId);
}

void ShopItem::showMark(bool shown) {
  if (engine::Object* mark = object().findDescendant("Img_Select")) mark->setActive(shown);
}

}  // namespace game
