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
#include "game/party/choose_equip_wnd.h"
#include "game/shop/buy_wnd.h"
#include "game/shop/sell_wnd.h"
#include "game/story/get_obj_wnd.h"
#include "game/story/important_tishi_wnd.h"
#include "game/story/select_wnd.h"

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
  // Selects a hero and redraws the hero sheet and the equipment page with it.
  void setSelectHeadIndex(int heroIndex);
  int getSelectHeadIndex() const { return m_curHeadIndex; }
  int getCurHeadIndex() const { return m_curHeadIndex; }
  // Selects a menu page: the tabs, the title and which pages and whether the hero sheet show.
  void setCurPageIndex(int pageIndex);
  int getCurPageIndex() const { return m_curPageIndex; }
  float ShowAdTimer() const { return m_showAdTimer; }
  void ShowAdTimer(float seconds) { m_showAdTimer = seconds; }

  void showHelpWnd(bool isShow);
  void showChooseEquipWnd(bool isShow);
  // The short notice: callers show it, then set its words.
  void showTiShiWnd(bool isShow);
  void setTiShiWords(const std::string& words);

  // The story's windows (their definitions live with the story).
  void initStoryWnds();
  // Shows the choice window with the MapSelect row's captions.
  void addMapSelect(int selectId);
  void showSelectWnd(bool isShow);
  // Shows the important hint with the TiShi row's message.
  void addTiShi(int tishiId);
  void showImportantTiShiWnd(bool isShow);
  void showGetObjWnd(bool isShow);
  // Shows the item-gain pop-up with the item and its count, and books the gain: item 217 is money, any
  // other item goes into the bag. Item 0 is no item: nothing shows and nothing is booked.
  void setGetObjDate(int objId, int objNum);

  // The shops (their definitions live with the shops).
  void initShopWnds();
  void showBuyWnd(bool isShow);
  void showSellWnd(bool isShow);
  // Whether a shop window is shown, or closed during the current frame.
  bool shopHoldsTheMap() const;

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
  engine::Weak<GetObjWnd> m_getObjWnd;
  engine::Weak<ImportantTiShiWnd> m_ImpTiShiWnd;
  engine::Weak<SelectWnd> m_selectWnd;
  engine::Weak<BuyWnd> m_buyWnd;
  engine::Weak<SellWnd> m_sellWnd;
  engine::Weak<ChooseEquipWnd> m_chooseEquipWnd;
};

}  // namespace game
