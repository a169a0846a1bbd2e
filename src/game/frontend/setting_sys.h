// SettingSys: holds the settings page of the map menu.
#pragma once

#include "engine/object.h"
#include "game/core/registry.h"
#include "game/frontend/setting_wnd.h"

namespace game {

class SettingSys : public engine::Component, public Registered<SettingSys> {
 public:
  void InitSys();
  void showSettingWnd(bool isShow);

  engine::Weak<SettingWnd> m_settingWnd;
};

}  // namespace game
