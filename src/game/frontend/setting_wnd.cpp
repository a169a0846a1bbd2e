#include "game/frontend/setting_wnd.h"

#include "game/config/language_svc.h"
#include "game/core/constants.h"
#include "game/core/res_svc.h"
#include "game/frontend/sound_sys.h"
#include "game/map/map_ui_sys.h"
#include "game/save/save_sys.h"

namespace game {

namespace {

void buttonSound() {
  SoundSys::Instance->playSoundEffect(130);
}

}  // namespace

void SettingWnd::start() {
  LanguageSvc& texts = *LanguageSvc::Instance;
  if (auto* t = widget<engine::Text>("Text_BtnSave")) texts.setLanguageText(*t, 36);
  if (auto* t = widget<engine::Text>("Text_BtnRead")) texts.setLanguageText(*t, 37);
  if (auto* t = widget<engine::Text>("Text_BtnHelp")) texts.setLanguageText(*t, 1887);
  if (auto* t = widget<engine::Text>("Text_BtnBack")) texts.setLanguageText(*t, 41);
  WIRE_BUTTON("Btn_Save", onBtnSaveClicked);
  WIRE_BUTTON("Btn_Read", onBtnReadClicked);
  WIRE_BUTTON("Btn_Help", onBtnHelplicked);
  WIRE_BUTTON("Btn_Back", onBtnBackClicked);
  // Sharing, purchases and the advertisement wall get no button: their handlers only click.
}

void SettingWnd::onBtnSaveClicked() {
  buttonSound();
  SaveSys::Instance->showSaveWnd(true);
  SaveSys::Instance->setSaveType(SaveType_Write);
}

void SettingWnd::onBtnReadClicked() {
  buttonSound();
  SaveSys::Instance->showSaveWnd(true);
  SaveSys::Instance->setSaveType(SaveType_Read);
}

void SettingWnd::onBtnHelplicked() {
  buttonSound();
  MapUISys::Instance->showHelpWnd(true);
}

void SettingWnd::onBtnBackClicked() {
  buttonSound();
  // The game state stays in memory; only a later new game or load replaces it.
  ResSvc::Instance->LoadScene(Constants::SceneLobby);
}

void SettingWnd::onBtnShareClicked() {
  buttonSound();
}
void SettingWnd::onBtnChargeClicked() {
  buttonSound();
}
void SettingWnd::onBtnAdslicked() {
  buttonSound();
}

}  // namespace game
