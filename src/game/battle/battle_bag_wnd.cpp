/*
 * Fills and runs the battle's item menu. A tab click goes through setCurBagPage, which redraws the
 * tabs and then has ReflushBagPage filter the held items into m_curBagObjList. The selection
 * itself lives in BagSys, and the window reads it back when the confirm button is pressed.
 * m_curBagPage then decides the outcome: equipment is put on here, while the other two pages call
 * the battle window. Only an item in the current list can be confirmed, so page, list and
 * selection have to be kept in step.
 */
#include "game/battle/battle_bag_wnd.h"

#include <string>
#include <utility>

#include "game/battle/battle_sys.h"
#include "game/battle/battle_wnd.h"
#include "game/config/language_svc.h"
#include "game/frontend/sound_sys.h"
#include "game/party/bag_sys.h"
#include "game/party/equip_sys.h"
#include "game/save/notice.h"
#include "game/save/save_sys.h"

namespace game {

namespace {

constexpr int kUsePage = 0;
constexpr int kThrowPage = 1;
constexpr int kEquipPage = 2;
constexpr int kPageCount = 3;
// Language text ids indexed by page, so their order must follow kUsePage, kThrowPage and
// kEquipPage.
constexpr int kPageCaptions[kPageCount] = {32, 1834, 30};
constexpr int kConfirmCaption = 1833;
// Text ids indexed by the commanded hero, 0 to 2. There must be an entry for each index below
// kHeroCount, since equipSelected checks only against that.
constexpr int kHeroNames[] = {1, 2, 3};
constexpr int kEquippedNotice = 1835;

// An item may be admitted to more than one page, as each page has its own flag in the row. An
// unknown page admits nothing, which leaves its list empty.
bool admits(const Cfg_BagObj& row, int pageIndex) {
  switch (pageIndex) {
    case kUsePage:
      return row.page_use == 1;
    case kThrowPage:
      return row.page_throw == 1;
    case kEquipPage:
      return row.page_equip == 1;
    default:
      return false;
  }
}

// Pages count from 0 in code but from 1 in the layout: page 0 with "Img_" and "FrameUp" gives
// "Img_Page01FrameUp".
std::string tabName(int pageIndex, const char* part, const char* look) {
  return std::string(part) + "Page0" + std::to_string(pageIndex + 1) + look;
}

}  // namespace

void BattleBagWnd::awake() {
  WIRE_BUTTON("Btn_Page01", onBtnPage01Clicked);
  WIRE_BUTTON("Btn_Page02", onBtnPage02Clicked);
  WIRE_BUTTON("Btn_Page03", onBtnPage03Clicked);
  WIRE_BUTTON("Btn_Use", onBtnUseClicked);
  // The window's own object acts as the button here, so a click on it closes the menu.
  WIRE_BUTTON(&object(), onBtnMaskClicked);
}

void BattleBagWnd::start() {
  const LanguageSvc& texts = *LanguageSvc::Instance;
  // Each tab has a caption for both its looks, because setCurBagPage swaps between them by showing
  // one and hiding the other. A caption the layout lacks is skipped.
  for (int page = 0; page < kPageCount; ++page)
    for (const char* look : {"Bottom", "Up"})
      if (auto* caption = widget<engine::Text>(tabName(page, "Text_Btn", look)))
        texts.setLanguageText(*caption, kPageCaptions[page]);
}

void BattleBagWnd::setCurBagPage(int pageIndex) {
  // Stored even when out of range. The tabs then stay as they were and the list comes out empty.
  m_curBagPage = pageIndex;
  if (pageIndex >= 0 && pageIndex < kPageCount) {
    for (int page = 0; page < kPageCount; ++page) {
      if (engine::Object* up = part(tabName(page, "Img_", "FrameUp"))) up->setActive(page == pageIndex);
      if (engine::Object* bottom = part(tabName(page, "Img_", "FrameBottom")))
        bottom->setActive(page != pageIndex);
    }
    if (auto* caption = widget<engine::Text>("Text_BtnUse"))
      LanguageSvc::Instance->setLanguageText(*caption, kConfirmCaption);
  }
  ReflushBagPage(pageIndex);
}

void BattleBagWnd::onBtnPage01Clicked() {
  SoundSys::Instance->playSoundEffect(130);
  setCurBagPage(kUsePage);
}

void BattleBagWnd::onBtnPage02Clicked() {
  SoundSys::Instance->playSoundEffect(130);
  setCurBagPage(kThrowPage);
}

void BattleBagWnd::onBtnPage03Clicked() {
  SoundSys::Instance->playSoundEffect(130);
  setCurBagPage(kEquipPage);
}

void BattleBagWnd::ReflushBagPage(int pageIndex) {
  std::vector<int> ids;
  // Entries can stay in the bag with a count of 0, so the count is tested as well as the page.
  for (const auto& [id, count] : SaveSys::Instance->m_BagDic)
    if (count >= 1 && admits(bagObjRow(id), pageIndex)) ids.push_back(id);
  engine::Object* content = part("Go_ScrollViewContent");
  // With no content object the list is cleared, so items of the previous page can't be confirmed
  // on this one.
  m_curBagObjList = content ? createBagItems(*content, ids) : BagItemList{};
  // The menu is shown before it is filled, so the selection reaches it through BagSys.
  BagSys::Instance->setCurSelectBagObjId(ids.empty() ? -1 : ids.front());
}

void BattleBagWnd::setCurSelectBagObjId(int objId) {
  showListedItem(m_curBagObjList, objId);
}

void BattleBagWnd::onBtnUseClicked() {
  SoundSys::Instance->playSoundEffect(130);
  const int selected = BagSys::Instance->getSelectBagObjId();
  // The button shows only for a listed item; a key press cannot reach a hidden one either.
  if (!listsItem(m_curBagObjList, selected)) return;
  BattleWnd* battleWnd = BattleSys::Instance->_battleWnd.get();
  // Putting on needs no battle window, so it is tested first. The other pages do nothing but close
  // the menu when there is no window.
  if (m_curBagPage == kEquipPage) {
    equipSelected(selected);
  } else if (battleWnd) {
    if (m_curBagPage == kThrowPage)
      battleWnd->onTouZhiSure();
    else
      battleWnd->onShiYongSure();
  }
  // Reached after every confirmed item, so the menu closes even when the equipment was not worn.
  object().setActive(false);
}

void BattleBagWnd::equipSelected(int equipId) {
  BattleSys& battle = *BattleSys::Instance;
  const int hero = battle.getCurOrderIndex();
  const bool isHero = hero >= 0 && hero < kHeroCount;
  // The role record is read only for a valid hero index; otherwise the slot is -1 and nothing is
  // put on. The slot is worked out from what the hero wears now as well as from the item, so it
  // has to be found before setRoleEquip changes that.
  const int slot = isHero ? equipSlotFor(battle.getRoleInfo(hero)._equip, equipRow(equipId)) : -1;
  // Any hero may put on any item here: the permission fields are for the map.
  if (isHero && isEquipSlot(slot)) {
    // The notice joins two texts: for hero 0, text 1 followed by text 1835.
    battle.setRoleEquip(hero, slot, equipId);
    const LanguageSvc& texts = *LanguageSvc::Instance;
    showNotice(*engine(),
               texts.getLanguageString(kHeroNames[hero]) + texts.getLanguageString(kEquippedNotice));
  } else if (isHero) {
    // Logged only when a hero was commanded but the slot was unusable; with no valid hero nothing
    // is reported.
    engine()->log().warning("content", "item " + std::to_string(equipId) + " not worn: slot " +
                                           std::to_string(slot) + " is outside 0 to 7");
  }
  // The list is built again from the bag after the change, which also resets the selection to the
  // first item or to none.
  ReflushBagPage(kEquipPage);
}

void BattleBagWnd::onBtnMaskClicked() {
  object().setActive(false);
}

}  // namespace game
