// HelpWnd: the fixed help text, opened from the lobby and the settings page.
#pragma once

#include "game/core/window_root.h"

namespace game {

class HelpWnd : public WindowRoot {
 public:
  void start() override;
  void onBtnCloseClicked();
};

}  // namespace game
