// GetObjItem: one entry of an item list (the battle's rewards): the item's icon, its name and the count.
#pragma once

#include <string>

#include "engine/object.h"

namespace game {

// The item's name followed by "x" and the count, as every item list and pop-up shows it: "Herbx3".
std::string itemCountText(int objId, int objNum);
// The item's icon path ("" without a row).
std::string itemIconPath(int objId);

class GetObjItem : public engine::Component {
 public:
  void initItem(int objId, int objNum);
};

}  // namespace game
