// The item-gain pop-up of the map: shows what the hero found and books it.
#pragma once

namespace game {

// Shows item `objId` with its count in the pop-up and adds it: item 217 is money, any other goes to the bag.
void showItemGain(int objId, int objNum);

}  // namespace game
