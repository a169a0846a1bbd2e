// SettingWnd: the settings page — save, load, help, back to the title and the choice of language.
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
  // Steps through the device's language, English, simplified and traditional Chinese, German and Spanish.
  void onBtnLanguageClicked();
  // These three only play the button sound.
  void onBtnShareClicked();
  void onBtnChargeClicked();
  void onBtnAdslicked();

 private:
  // The language button names the choice, each language in itself.
  void showLanguageChoice();
};

}  // namespace game
