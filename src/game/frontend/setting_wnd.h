// SettingWnd: the settings page — save, load, help and back to the title.
#pragma once

#include "game/core/window_root.h"

namespace game {

class SettingWnd : public WindowRoot {
 public:
  void start() override;

  void onBtnSaveClicked();
  void onBtnReadClicked();
  void onBtnHelplicked();
  void onBtnBackClicked();
  // These three only play the button sound.
  void onBtnShareClicked();
  void onBtnChargeClicked();
  void onBtnAdslicked();
};

}  // namespace game
