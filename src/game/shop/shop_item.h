// ShopItem: one cell of a shop's list, the item's icon in a frame with a mark for the selected cell. A tap
// selects the item in each shop window that is shown.
#pragma once

#include "engine/object.h"

namespace game {

// Hands a selected item to the shown shop windows, the buy window first; each shows it if it lists it.
void selectShopItem(int objId);

class ShopItem : public engine::Component {
 public:
  void awake() override;
  // Stores the item and shows its icon; the cell starts unmarked.
  void setItemId(int itemId);
  int getItemId() const { return m_itemId; }
  void ItemSelect();
  void ItemUnSelect();
  void onItemClicked();

  int m_itemId = 0;

 private:
  void showMark(bool shown);
};

}  // namespace game
