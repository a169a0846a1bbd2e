/*
 * Looks up the map's windows on the game root once and passes show, hide and content calls on to
 * them. The calls go through weak references, so a window that is missing or gone is skipped. The
 * selected hero and page are kept here; their setters store the value and then push it to the
 * windows and the party systems.
 */
#include "game/map/map_ui_sys.h"

#include "game/config/language_svc.h"
#include "game/core/windows.h"
#include "game/frontend/setting_sys.h"
#include "game/party/bag_sys.h"
#include "game/party/equip_sys.h"
#include "game/party/skill_sys.h"

namespace game {

void MapUISys::InitSys() {
  publishInstance();
  m_curHeadIndex = 0;
  m_curPageIndex = 0;
  m_showAdTimer = 0;
  m_propWnd = windowOnRoot<PropWnd>(object(), "PropWnd");
  m_mapUIWnd = windowOnRoot<MapUIWnd>(object(), "MapUIWnd");
  m_heroInfoWnd = windowOnRoot<HeroInfoWnd>(object(), "HeroInfoWnd");
  m_pageSelectWnd = windowOnRoot<PageSelectWnd>(object(), "PageSelectWnd");
  m_helpWnd = windowOnRoot<HelpWnd>(object(), "HelpWnd");
  m_tiShiWnd = windowOnRoot<TiShiWnd>(object(), "TiShiWnd");
  m_chooseEquipWnd = windowOnRoot<ChooseEquipWnd>(object(), "ChooseEquipWnd");
  initStoryWnds();
  initShopWnds();
}

void MapUISys::update(float dt) {
  // The last step may carry the timer below zero, so a finished cool-down reads as zero or less:
  // 0.01 left and a step of 0.016 give -0.006.
  if (m_showAdTimer > 0) m_showAdTimer -= dt;
}

void MapUISys::showMapUIWnd(bool isShow) {
  if (MapUIWnd* bar = m_mapUIWnd.get()) bar->SetWndState(isShow);
}

void MapUISys::showPropWnd(bool isShow) {
  if (PropWnd* menu = m_propWnd.get()) menu->SetWndState(isShow);
}

void MapUISys::showHeroInfoWnd(bool isShow) {
  if (HeroInfoWnd* sheet = m_heroInfoWnd.get()) sheet->SetWndState(isShow);
}

void MapUISys::showPageSelectWnd(bool isShow) {
  if (PageSelectWnd* tabs = m_pageSelectWnd.get()) tabs->SetWndState(isShow);
}

void MapUISys::setMapName(int mapId) {
  if (MapUIWnd* bar = m_mapUIWnd.get()) bar->setMapName(mapId);
}

void MapUISys::setSelectHeadIndex(int heroIndex) {
  // Stored first, so that anything reading the selection during the redraws below sees the new
  // hero; reflushEquips is handed no index.
  m_curHeadIndex = heroIndex;
  if (HeroInfoWnd* sheet = m_heroInfoWnd.get()) {
    sheet->setSelectHeadIndex(heroIndex);
    sheet->reflushHeroInfo(heroIndex);
  }
  if (EquipSys* equip = EquipSys::Instance)
    if (HeroEquipWnd* page = equip->m_heroEquipWnd.get()) page->reflushEquips();
  if (SkillSys* skills = SkillSys::Instance)
    if (SkillWnd* page = skills->m_skillWnd.get()) page->setRoleIndex(heroIndex);
}

void MapUISys::setCurPageIndex(int pageIndex) {
  m_curPageIndex = pageIndex;
  PageSelectWnd* tabs = m_pageSelectWnd.get();
  if (tabs) tabs->setCurPageIndex(pageIndex);
  // An index outside 0 to 3 is still stored and passed to the tabs, but the title and the pages
  // stay as they were.
  if (pageIndex < 0 || pageIndex > 3) return;
  if (engine::Text* title = tabs ? tabs->getTittleText() : nullptr)
    LanguageSvc::Instance->setLanguageText(*title, kPageTitleTexts[pageIndex]);
  // Each page is told to show or hide on every call, so the previous one needs no separate
  // closing: index 1 shows the bag and the hero sheet and hides equipment, skills and settings.
  if (EquipSys* equip = EquipSys::Instance) equip->showHeroEquipWnd(pageIndex == 0);
  if (BagSys* bag = BagSys::Instance) bag->showBagWnd(pageIndex == 1);
  if (SkillSys* skills = SkillSys::Instance) skills->showSkillWnd(pageIndex == 2);
  // The last page is the settings page; the others show the hero sheet beside them.
  const bool settingsPage = pageIndex == 3;
  if (SettingSys* settings = SettingSys::Instance) settings->showSettingWnd(settingsPage);
  showHeroInfoWnd(!settingsPage);
}

void MapUISys::showHelpWnd(bool isShow) {
  if (HelpWnd* help = m_helpWnd.get()) help->SetWndState(isShow);
}

void MapUISys::showChooseEquipWnd(bool isShow) {
  if (ChooseEquipWnd* chooser = m_chooseEquipWnd.get()) chooser->SetWndState(isShow);
}

void MapUISys::showTiShiWnd(bool isShow) {
  if (TiShiWnd* notice = m_tiShiWnd.get()) notice->SetWndState(isShow);
}

void MapUISys::setTiShiWords(const std::string& words) {
  if (TiShiWnd* notice = m_tiShiWnd.get()) notice->setTiShiWords(words);
}

}  // namespace game
