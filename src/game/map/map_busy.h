// Whether the map is busy: a story plays, or a window that waits for the player is open on it. While busy the
// hero's action key does nothing, the map characters stand still and no random encounter starts; walking and
// story triggers are not affected.
#pragma once

namespace game {

bool isMapBusy();

}  // namespace game
