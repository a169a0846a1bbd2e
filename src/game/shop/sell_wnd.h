// SellWnd: the pawnshop, the same for every shopkeeper: it buys any item the player holds that the shops
// take, never more than are held.
#pragma once

#include "game/shop/shop_wnd.h"

namespace game {

class SellWnd : public ShopWnd {
 public:
  // Stores the shopkeeper (nothing else depends on it), applies the pawnshop's look and builds the list.
  void setNpcId(int npcId);
  void ReflushStore();
  // Pays quantity × price for the items taken, then rebuilds the list: an item sold out leaves it.
  void onBtnSureClicked() override;
  void onBtnCancleClicked() override;

 protected:
  int unitPrice(const Cfg_BagObj& item) const override { return item.sell_price; }
  int confirmText() const override { return 1855; }
  int quantityText() const override { return 1861; }
  bool canRaise() const override;
};

}  // namespace game
