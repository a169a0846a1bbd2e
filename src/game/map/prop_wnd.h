// PropWnd: the menu container; it always opens on the first hero and the equipment page.
#pragma once

#include "game/core/window_root.h"

namespace game {

class PropWnd : public WindowRoot {
 public:
  void InitWnd() override;
};

}  // namespace game
