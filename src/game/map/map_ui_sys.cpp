#include "game/map/map_ui_sys.h"

#include "game/core/windows.h"

namespace game {

void MapUISys::InitSys() {
  publishInstance();
  m_curHeadIndex = 0;
  m_curPageIndex = 0;
  m_showAdTimer = 0;
  m_helpWnd = windowOnRoot<HelpWnd>(object(), "HelpWnd");
}

void MapUISys::showHelpWnd(bool isShow) {
  if (HelpWnd* help = m_helpWnd.get()) help->SetWndState(isShow);
}

}  // namespace game
