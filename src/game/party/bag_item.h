// BagItem: one cell of every list of bag items (bag page, equipment chooser, battle item menu, shops,
// store). A tap on it selects its item for whichever list is open.
#pragma once

#include <string>
#include <vector>

#include "engine/object.h"
#include "game/config/config_records.h"

namespace game {

// The item's BagObj row; a default one (logged) when it has none.
const Cfg_BagObj& bagObjRow(int objId);
// The count line of an item's panel: the count label, ": " and the bag count.
std::string bagCountText(int objId);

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
  void showSelectMark(bool isShown) const;
};

using BagItemList = std::vector<engine::Weak<BagItem>>;

// Replaces the cells under `content` by one cell per id, in order, from the bag cell template.
BagItemList createBagItems(engine::Object& content, const std::vector<int>& ids);
// Marks the cell of `objId` as selected and every other one as not.
void markBagItems(const BagItemList& cells, int objId);
bool listsItem(const BagItemList& cells, int objId);

}  // namespace game
