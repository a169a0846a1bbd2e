// BuyWnd: the shop that sells to the player. Its stock is the shopkeeper's column of the item table; its
// title and portrait follow the shopkeeper's store type.
#pragma once

#include "game/shop/shop_wnd.h"

namespace game {

class BuyWnd : public ShopWnd {
 public:
  // Stores the shopkeeper, applies the store's look and builds the list.
  void setNpcId(int npcId);
  void initNpcStoreType();
  void ReflushStore();
  // Pays quantity × price and adds the items, or shows the not-enough-money notice and changes nothing.
  void onBtnSureClicked() override;
  void onBtnCancleClicked() override;

  // 0, 1 or 2.
  int _npcStoreType = 0;

 protected:
  int unitPrice(const Cfg_BagObj& item) const override { return item.buy_price; }
  int confirmText() const override { return 1854; }
  int quantityText() const override { return 1857; }
  bool canRaise() const override { return true; }
};

}  // namespace game
