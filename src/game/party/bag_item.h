// BagItem: one cell of every list of bag items (bag, shops, the advertisement store): the item's icon in a
// frame, a mark while selected; a tap selects the item through the bag system.
#pragma once

#include "engine/object.h"

namespace game {

class BagItem : public engine::Component {
 public:
  void awake() override;
  // Stores the id and shows the item's icon.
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
