// Whether the map is busy: a story plays, a window that waits for the player is open on it (choice, important
// hint, item-gain pop-up, shop) or closed during this frame, or the hint chain 43 to 46 is under way. While busy
// the hero's action key does nothing, the map characters stand still and no random encounter starts; walking
// and story triggers are not affected.
#pragma once

namespace game {

bool isMapBusy();

}  // namespace game
