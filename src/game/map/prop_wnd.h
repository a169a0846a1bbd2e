// PropWnd: the menu container; it always opens on the first hero and the equipment page.
#pragma once

#include "game/core/window_root.h"

namespace game {

class PropWnd : public WindowRoot {
 public:
  void InitWnd() override;

  // Shows the empty stand-in of page 0 (equipment) or 1 (bag) and hides the other; any other page hides
  // both. The stand-ins hold the places of the windows that fill those pages.
  void showPlainPage(int pageIndex);
};

}  // namespace game
