/*
 * Handles the menu's tab bar: each tab button reports a fixed page index, 0 to 3, to MapUISys
 * after the button sound. A tap does not redraw the tabs itself; their sprites change when
 * setCurPageIndex is called on this window. start wires the buttons and writes the captions, and
 * the close button hides the menu's windows and brings the map's UI back.
 */
#include "game/map/page_select_wnd.h"

#include "game/config/language_svc.h"
#include "game/core/path_define.h"
#include "game/frontend/setting_sys.h"
#include "game/frontend/sound_sys.h"
#include "game/map/map_ui_sys.h"
#include "game/party/bag_sys.h"
#include "game/party/equip_sys.h"
#include "game/party/skill_sys.h"

namespace game {

namespace {

// The tab buttons, in page order.
constexpr const char* kTabs = "m_btnArray";

void playButtonSound() {
  if (SoundSys* sound = SoundSys::Instance) sound->playSoundEffect(130);
}

// Tabs 1 to 3 share one plain sprite; each page has its own highlight, pages 1 and 2 alike.
const char* plainSprite(int tab) {
  return tab == 0 ? PathDefine::ImgUrl_Page01_Normal : PathDefine::ImgUrl_Page02_Normal;
}
const char* chosenSprite(int page) {
  if (page == 0) return PathDefine::ImgUrl_Page01_Select;
  return page == 3 ? PathDefine::ImgUrl_Page03_Select : PathDefine::ImgUrl_Page02_Select;
}

}  // namespace

void PageSelectWnd::start() {
  // Text 9 is also kPageTitleTexts[0], so the title starts out as the equipment page's.
  if (engine::Text* title = getTittleText()) LanguageSvc::Instance->setLanguageText(*title, 9);
  WIRE_BUTTON(part(kTabs, 0), onBt01Clicked);
  WIRE_BUTTON(part(kTabs, 1), onBtn02Clicked);
  WIRE_BUTTON(part(kTabs, 2), onBtn03Clicked);
  WIRE_BUTTON(part(kTabs, 3), onBtn04Clicked);
  WIRE_BUTTON("Btn_CloseMenu", onBtnCloseClicked);
  for (std::size_t tab = 0; tab < 4; ++tab) {
    engine::Object* button = part(kTabs, tab);
    engine::Object* caption = button ? button->findDescendant("Text_Caption") : nullptr;
    if (auto* text = caption ? caption->getComponent<engine::Text>() : nullptr)
      LanguageSvc::Instance->setLanguageText(*text, kPageTitleTexts[tab]);
  }
}

void PageSelectWnd::setCurPageIndex(int pageIndex) {
  // With pageIndex 2, tab 0 gets its own plain sprite, tabs 1 and 3 the shared plain one and tab 2
  // the Page02 highlight.
  for (int tab = 0; tab < 4; ++tab)
    if (auto* image = widget<engine::Image>(kTabs, std::size_t(tab)))
      image->setSprite(tab == pageIndex ? chosenSprite(tab) : plainSprite(tab));
}

void PageSelectWnd::onBt01Clicked() {
  selectPage(0);
}
void PageSelectWnd::onBtn02Clicked() {
  selectPage(1);
}
void PageSelectWnd::onBtn03Clicked() {
  selectPage(2);
}
void PageSelectWnd::onBtn04Clicked() {
  selectPage(3);
}

void PageSelectWnd::selectPage(int pageIndex) {
  playButtonSound();
  MapUISys::Instance->setCurPageIndex(pageIndex);
}

void PageSelectWnd::onBtnCloseClicked() {
  playButtonSound();
  MapUISys& ui = *MapUISys::Instance;
  ui.showPropWnd(false);
  EquipSys::Instance->showHeroEquipWnd(false);
  BagSys::Instance->showBagWnd(false);
  // Settings and skills may be absent and are then skipped; the systems used above must exist by
  // now.
  if (SettingSys* settings = SettingSys::Instance) settings->showSettingWnd(false);
  if (SkillSys* skills = SkillSys::Instance) skills->showSkillWnd(false);
  // The map's UI comes back after the menu's windows were told to hide.
  ui.showMapUIWnd(true);
}

}  // namespace game
