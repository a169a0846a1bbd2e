// PropWnd: the menu container; it always opens on the first hero and the equipment page.
#pragma once

#include "game/core/window_root.h"

namespace game {

class PropWnd : public WindowRoot {
 public:
  void InitWnd() override;

  // Shows the empty stand-in of page 2 (skills) for that page and hides it for any other; it holds the place
  // of the window that fills the page.
  void showPlainPage(int pageIndex);
};

}  // namespace game
