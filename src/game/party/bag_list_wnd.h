// BagListWnd: a window that lists bag items and shows the selected one's name, description and count, with
// one confirm button (the equipment chooser, the battle's item menu).
#pragma once

#include "game/core/window_root.h"
#include "game/party/bag_item.h"

namespace game {

class BagListWnd : public WindowRoot {
 protected:
  // Marks the cell of a listed item and shows its panel and the button; -1, or an item not listed, hides
  // both. Returns whether the item is listed.
  bool showListedItem(const BagItemList& cells, int objId) const;
};

}  // namespace game
