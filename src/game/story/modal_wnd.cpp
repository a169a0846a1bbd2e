/*
 * Records the frame in which a window closes and compares it with the current one.
 */
#include "game/story/modal_wnd.h"

namespace game {

void ModalWnd::onDisable() {
  if (engine()) m_closedInFrame = engine()->frameCount();
}

bool ModalWnd::holdsTheMap() const {
  return isShown() || (engine() && m_closedInFrame == engine()->frameCount());
}

}  // namespace game
