// LobbyWnd: the title menu — new game, continue, help and the sound switch.
#pragma once

#include "game/core/window_root.h"

namespace game {

class LobbyWnd : public WindowRoot {
 public:
  void start() override;

  void ReflushWnd();
  void onBtnNewClicked();
  void onBtnOldClicked();
  void onBtnHelpClicked();
  void onBtnSoundClicked();
};

}  // namespace game
