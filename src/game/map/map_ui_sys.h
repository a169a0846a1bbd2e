// MapUISys: the hub of the map's windows on the persistent game root.
#pragma once

#include "engine/object.h"
#include "game/core/registry.h"
#include "game/frontend/help_wnd.h"

namespace game {

class MapUISys : public engine::Component, public Registered<MapUISys> {
 public:
  void InitSys();

  void showHelpWnd(bool isShow);

  int m_curHeadIndex = 0;
  int m_curPageIndex = 0;
  float m_showAdTimer = 0;
  // Windows of the game root's layout; empty once they are gone.
  engine::Weak<HelpWnd> m_helpWnd;
};

}  // namespace game
