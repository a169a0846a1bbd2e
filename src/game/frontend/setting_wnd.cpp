/*
 * Runs the settings page: its buttons open the save, load and help windows, return to the title
 * scene and step through the languages. The current choice is held by LanguageSvc, not here: each
 * click reads it back, finds its place in a fixed list and stores the next entry. The services'
 * instances are used unchecked, so they must be published before the page starts.
 */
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

// "Language:" and the word for the device's language, in the language in use; each language's own name.
constexpr int kLanguageLabelText = 1940;
constexpr int kDeviceLanguageText = 1941;
struct ChoiceText {
  LanguageChoice choice;
  int textId;
};
// The button steps through the entries in this order. The device's language must stay first, since
// choiceIndex falls back to 0 for a choice not listed here.
constexpr ChoiceText kChoices[] = {
    {std::nullopt, kDeviceLanguageText}, {LanguageType::en, 1944}, {LanguageType::zh_cn, 1942},
    {LanguageType::zh_tw, 1943},         {LanguageType::de, 1945}, {LanguageType::es, 1946}};

std::size_t choiceIndex(LanguageChoice choice) {
  for (std::size_t i = 0; i < std::size(kChoices); ++i)
    if (kChoices[i].choice == choice) return i;
  return 0;
}

// A full-width colon ends the Chinese label; a space follows any other.
std::string labelled(const std::string& label, const std::string& value) {
  // The ending is compared byte by byte, so the label must share this literal's encoding.
  // "Language:" and "English" give "Language: English".
  constexpr std::string_view kWideColon = "\uFF1A";
  return label + (std::string_view(label).ends_with(kWideColon) ? "" : " ") + value;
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
  WIRE_BUTTON("Btn_Language", onBtnLanguageClicked);
  showLanguageChoice();
}

// The label goes in as finished text rather than by id, so it must be composed again after each
// change of choice.
void SettingWnd::showLanguageChoice() {
  const LanguageSvc& texts = *LanguageSvc::Instance;
  const ChoiceText& shown = kChoices[choiceIndex(texts.languageChoice())];
  if (auto* t = widget<engine::Text>("Text_BtnLanguage"))
    texts.setLanguageText(
        *t, labelled(texts.getLanguageString(kLanguageLabelText), texts.getLanguageString(shown.textId)));
}

void SettingWnd::onBtnLanguageClicked() {
  buttonSound();
  LanguageSvc& texts = *LanguageSvc::Instance;
  // Spanish sits at index 5 of 6, so (5 + 1) % 6 wraps to 0, the device's language. The choice is
  // stored before the label is rebuilt, which reads it back.
  texts.setLanguageChoice(kChoices[(choiceIndex(texts.languageChoice()) + 1) % std::size(kChoices)].choice);
  showLanguageChoice();
  // The hero sheet composes its name and immunity lines itself.
  MapUISys& ui = *MapUISys::Instance;
  ui.setSelectHeadIndex(ui.m_curHeadIndex);
}

void SettingWnd::onBtnSaveClicked() {
  buttonSound();
  // Saving and loading share one window; the type set after showing it tells them apart.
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
