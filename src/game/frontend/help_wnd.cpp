/*
 * Fills the help window's three texts by their language ids at start and wires its close button.
 */
#include "game/frontend/help_wnd.h"

#include "game/config/language_svc.h"
#include "game/map/map_ui_sys.h"

namespace game {

void HelpWnd::start() {
  LanguageSvc& texts = *LanguageSvc::Instance;
  if (auto* t = widget<engine::Text>("Text_Tittle")) texts.setLanguageText(*t, 1887);
  if (auto* t = widget<engine::Text>("Text_Help")) texts.setLanguageText(*t, 1888);
  if (auto* t = widget<engine::Text>("Text_Name")) texts.setLanguageText(*t, 1889);
  WIRE_BUTTON("Btn_Close", onBtnCloseClicked);
}

void HelpWnd::onBtnCloseClicked() {
  // Hides the window that MapUISys holds; an empty reference does nothing.
  if (HelpWnd* help = MapUISys::Instance->m_helpWnd.get()) help->SetWndState(false);
}

}  // namespace game
