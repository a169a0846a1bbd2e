// The revive after a lost battle, paid for by watching the revive advertisement.
#pragma once

namespace game {

// Every present hero keeps a quarter of its HP and MP in the game state, and the revive advertisement is
// shown; watched to the end it restores them in full. When it closes the same battle starts again and the
// defeat window goes.
void reviveByAdvertisement();

}  // namespace game
