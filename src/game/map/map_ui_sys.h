// MapUISys: the hub of the map's windows on the persistent game root.
#pragma once

#include "engine/object.h"
#include "game/core/registry.h"
#include "game/frontend/help_wnd.h"
#include "game/map/hero_info_wnd.h"
#include "game/map/map_ui_wnd.h"
#include "game/map/page_select_wnd.h"
#include "game/map/prop_wnd.h"
#include "game/map/tishi_wnd.h"

namespace game {

class MapUISys : public engine::Component, public Registered<MapUISys> {
 public:
  void InitSys();
  // Counts the advertisement button's cool-down.
  void update(float dt) override;

  void showMapUIWnd(bool isShow);
  void showPropWnd(bool isShow);
  void showHeroInfoWnd(bool isShow);
  void showPageSelectWnd(bool isShow);
  void setMapName(int mapId);
  // Selects a hero and redraws the hero sheet with it.
  void setSelectHeadIndex(int heroIndex);
  int getSelectHeadIndex() const { return m_curHeadIndex; }
  int getCurHeadIndex() const { return m_curHeadIndex; }
  // Selects a menu page: the tabs, the title and which pages and whether the hero sheet show.
  void setCurPageIndex(int pageIndex);
  int getCurPageIndex() const { return m_curPageIndex; }
  float ShowAdTimer() const { return m_showAdTimer; }
  void ShowAdTimer(float seconds) { m_showAdTimer = seconds; }

  void showHelpWnd(bool isShow);
  // The short notice: callers show it, then set its words.
  void showTiShiWnd(bool isShow);
  void setTiShiWords(const std::string& words);

  int m_curHeadIndex = 0;
  int m_curPageIndex = 0;
  float m_showAdTimer = 0;
  // Windows of the game root's layout; empty once they are gone.
  engine::Weak<PropWnd> m_propWnd;
  engine::Weak<MapUIWnd> m_mapUIWnd;
  engine::Weak<HeroInfoWnd> m_heroInfoWnd;
  engine::Weak<PageSelectWnd> m_pageSelectWnd;
  engine::Weak<HelpWnd> m_helpWnd;
  engine::Weak<TiShiWnd> m_tiShiWnd;
};

}  // namespace game
