/*
 * Looks up the settings window once under its own object; without one, show requests do nothing.
 */
#include "game/frontend/setting_sys.h"

#include "game/core/windows.h"

namespace game {

void SettingSys::InitSys() {
  publishInstance();
  m_settingWnd = windowOnRoot<SettingWnd>(object(), "SettingWnd");
}

void SettingSys::showSettingWnd(bool isShow) {
  if (SettingWnd* wnd = m_settingWnd.get()) wnd->SetWndState(isShow);
}

}  // namespace game
