/*
 * Drives the bag page: choosing a tab rebuilds its cells from the saved bag and selects the first
 * one. Selections travel through BagSys and come back to setCurSelectBagObjId, which marks the
 * cell and fills the panel. The button then takes BagSys's selection and, by tab, equips it on the
 * chosen hero, uses it on that hero, or lets the warp item move the party. m_curBagObjList must
 * match the cells on screen, since it decides which ids count as belonging to this page.
 */
#include "game/party/bag_wnd.h"

#include <string>

#include "engine/vec2.h"
#include "game/config/language_svc.h"
#include "game/frontend/sound_sys.h"
#include "game/map/map_sys.h"
#include "game/map/map_ui_sys.h"
#include "game/party/bag_sys.h"
#include "game/party/equip_sys.h"
#include "game/save/notice.h"
#include "game/save/save_sys.h"
#include "game/story/story_sys.h"

namespace game {

namespace {

constexpr int kEquipTab = 0;
constexpr int kItemTab = 1;
constexpr int kEquipCaption = 30;
constexpr int kItemsCaption = 31;
constexpr int kUseCaption = 32;
constexpr int kPriceLabel = 29;
constexpr int kHeroNames[] = {1, 2, 3};
constexpr int kEquippedNotice = 1835;
constexpr int kMayNotWearNotice = 1841;
constexpr int kUsedNotice = 1842;
constexpr int kNotHereNotice = 1878;

// Where the warp item takes the party: from `fromMap`, while switch `switchId` (0: none) reads 1.
struct WarpHome {
  int fromMap;
  int switchId;
  int toMap;
  engine::Vec2 heroPos;
};
// The first row with the current map decides. On map 118 no switch is needed and the party goes to
// map 168 at (2.51, 5.04); on map 121 switch 184 has to read 1 first.
constexpr WarpHome kWarpHomes[] = {
    {121, 184, 119, {-3.47f, 0.1f}},
    {118, 0, 168, {2.51f, 5.04f}},
    {111, 0, 109, {7.48f, 2.02f}},
};

void playButtonSound() {
  if (SoundSys* sound = SoundSys::Instance) sound->playSoundEffect(130);
}

}  // namespace

void BagWnd::start() {
  const LanguageSvc& texts = *LanguageSvc::Instance;
  for (const char* name : {"Text_BtnPage01Bottom", "Text_BtnPage01Up"})
    if (auto* caption = widget<engine::Text>(name)) texts.setLanguageText(*caption, kEquipCaption);
  for (const char* name : {"Text_BtnPage02Bottom", "Text_BtnPage02Up"})
    if (auto* caption = widget<engine::Text>(name)) texts.setLanguageText(*caption, kItemsCaption);
  WIRE_BUTTON("Btn_Page01", onBtnPage01Clicked);
  WIRE_BUTTON("Btn_Page02", onBtnPage02Clicked);
  WIRE_BUTTON("Btn_Use", onBtnUseClicked);
}

void BagWnd::InitWnd() {
  setCurBagPage(kEquipTab);
}

void BagWnd::setCurBagPage(int pageIndex) {
  // Stored before the list is rebuilt, because the selection made there reads it to decide on the
  // button.
  m_curBagPage = pageIndex;
  if (pageIndex == kEquipTab || pageIndex == kItemTab) {
    const bool equipTab = pageIndex == kEquipTab;
    // The open tab shows its Up frame and the other its Bottom frame: on tab 0, Page01FrameUp and
    // Page02FrameBottom are on and the other two off.
    for (const auto& [name, shown] :
         {std::pair{"Img_Page01FrameUp", equipTab}, std::pair{"Img_Page01FrameBottom", !equipTab},
          std::pair{"Img_Page02FrameUp", !equipTab}, std::pair{"Img_Page02FrameBottom", equipTab}})
      if (engine::Object* frame = part(name)) frame->setActive(shown);
    if (auto* caption = widget<engine::Text>("Text_BtnUse"))
      LanguageSvc::Instance->setLanguageText(*caption, equipTab ? kEquipCaption : kUseCaption);
  }
  ReflushBagPage(pageIndex);
}

void BagWnd::onBtnPage01Clicked() {
  playButtonSound();
  setCurBagPage(kEquipTab);
}

void BagWnd::onBtnPage02Clicked() {
  playButtonSound();
  setCurBagPage(kItemTab);
}

void BagWnd::ReflushBagPage(int pageIndex) {
  std::vector<int> ids;
  if (pageIndex == kEquipTab || pageIndex == kItemTab) {
    // page_equip splits the bag: 1 goes to the equipment tab, 0 to the item tab, and a row with
    // another value appears on neither.
    const int wanted = pageIndex == kEquipTab ? 1 : 0;
    for (const auto& [id, count] : SaveSys::Instance->m_BagDic)
      if (count >= 1 && bagObjRow(id).page_equip == wanted) ids.push_back(id);
  }
  engine::Object* content = part("Go_ScrollViewContent");
  m_curBagObjList = content ? createBagItems(*content, ids) : BagItemList{};
  const BagItem* first = m_curBagObjList.empty() ? nullptr : m_curBagObjList.front().get();
  // The new cells must be in m_curBagObjList by now, because BagSys calls back into this window
  // while it is shown and looks the id up there. An empty tab sends -1, which hides panel and
  // button.
  BagSys::Instance->setCurSelectBagObjId(first ? first->getItemId() : -1);
}

void BagWnd::setCurSelectBagObjId(int objId) {
  // Another list's selection (or none) is no item of this page.
  const bool listed = objId != -1 && listsItem(m_curBagObjList, objId);
  markBagItems(m_curBagObjList, listed ? objId : -1);
  engine::Object* info = part("Go_ItemInfoLayer");
  engine::Object* button = part("Btn_Use");
  if (info) info->setActive(listed);
  if (button) button->setActive(listed && (m_curBagPage == kEquipTab || canUseFromBag(objId)));
  if (!listed) return;

  const Cfg_BagObj& row = bagObjRow(objId);
  const LanguageSvc& texts = *LanguageSvc::Instance;
  if (auto* name = widget<engine::Text>("Text_Name")) texts.setLanguageText(*name, row.name);
  if (auto* desc = widget<engine::Text>("Text_Desc")) texts.setLanguageText(*desc, row.description);
  if (auto* price = widget<engine::Text>("Text_Price"))
    texts.setLanguageText(*price,
                          texts.getLanguageString(kPriceLabel) + ": " + std::to_string(row.buy_price));
  if (auto* num = widget<engine::Text>("Text_Num")) texts.setLanguageText(*num, bagCountText(objId));
}

void BagWnd::onBtnUseClicked() {
  playButtonSound();
  const int selected = BagSys::Instance->getSelectBagObjId();
  if (!listsItem(m_curBagObjList, selected)) return;
  if (m_curBagPage == kEquipTab)
    equipSelected(selected);
  else if (m_curBagPage == kItemTab && canUseFromBag(selected))
    useSelected(selected);
}

void BagWnd::equipSelected(int equipId) {
  MapUISys& ui = *MapUISys::Instance;
  const int hero = ui.m_curHeadIndex;
  const Cfg_Equipment& item = equipRow(equipId);
  const bool heroExists = hero >= 0 && hero < kHeroCount;
  // The slot depends on what the hero wears as well as on the item; without a valid hero it stays
  // -1 and the equipment array is not read.
  const int slot = heroExists ? equipSlotFor(SaveSys::Instance->m_heroInfoArray[hero].m_equipId, item) : -1;
  if (heroExists && mayWear(item, hero) && isEquipSlot(slot)) {
    SaveSys::Instance->setRoleEquip(hero, slot, equipId);
    if (HeroInfoWnd* sheet = ui.m_heroInfoWnd.get()) sheet->reflushHeroInfo(hero);
    showNotice(*engine(), LanguageSvc::Instance->getLanguageString(kHeroNames[hero]) +
                              LanguageSvc::Instance->getLanguageString(kEquippedNotice));
  } else {
    if (heroExists && mayWear(item, hero))
      engine()->log().warning("content", "item " + std::to_string(equipId) + " not worn: slot " +
                                             std::to_string(slot) + " is outside 0 to 7");
    showNotice(*engine(), kMayNotWearNotice);
  }
  // Listed again after a refusal too, which moves the selection back to the tab's first item.
  ReflushBagPage(m_curBagPage);
}

void BagWnd::useSelected(int objId) {
  // The warp item turns off before useProp, which is what takes units from the bag, so its count
  // stays the same.
  if (objId == kWarpItemId) {
    useWarpItem();
    return;
  }
  BagSys::Instance->useProp(MapUISys::Instance->m_curHeadIndex, objId);
  showNotice(*engine(), kUsedNotice);
}

void BagWnd::useWarpItem() {
  MapSys& map = *MapSys::Instance;
  for (const WarpHome& home : kWarpHomes) {
    if (home.fromMap != map.m_curMapId) continue;
    // A switch that does not read 1 ends the search and leads to the notice, the same as a map
    // that is not in the table.
    if (home.switchId != 0 && StorySys::Instance->getStoryDate(home.switchId) != 1) break;
    map.WarpMap(home.toMap, home.heroPos);
    BagSys::Instance->showBagWnd(false);
    return;
  }
  showNotice(*engine(), kNotHereNotice);
}

}  // namespace game
