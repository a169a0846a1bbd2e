/*
 * Lets the player pick another piece for one equipment slot of the chosen hero. initInfo must run
 * first: it sets the slot and the item worn there, from which the title and the candidate list are
 * built. A tap on a cell reaches this window through BagSys, and the confirm button equips the
 * selection, closes the window and refreshes the hero's pages.
 */
#include "game/party/choose_equip_wnd.h"

#include <algorithm>

#include "game/config/language_svc.h"
#include "game/core/res_svc.h"
#include "game/frontend/sound_sys.h"
#include "game/map/map_ui_sys.h"
#include "game/party/bag_sys.h"
#include "game/party/equip_sys.h"
#include "game/party/hero_equip_wnd.h"
#include "game/save/save_sys.h"

namespace game {

namespace {

constexpr int kConfirmCaption = 1833;
constexpr int kFirstEquipType = 10;
constexpr int kLastEquipType = 16;

void playButtonSound() {
  if (SoundSys* sound = SoundSys::Instance) sound->playSoundEffect(130);
}

int chosenHero() {
  return MapUISys::Instance->m_curHeadIndex;
}

}  // namespace

void ChooseEquipWnd::start() {
  WIRE_BUTTON("Btn_Use", onSureBtnClicked);
  WIRE_BUTTON("Btn_Close", onCloseBtnClicked);
}

void ChooseEquipWnd::initInfo(int equipIndex) {
  // Slot and worn item are set before the title and the list are built from them; 0 stands for no
  // worn item.
  _equipIndex = equipIndex;
  const int hero = chosenHero();
  _oldEquipId = hero >= 0 && hero < kHeroCount && isEquipSlot(equipIndex)
                    ? SaveSys::Instance->getRoleEquip(hero, equipIndex)
                    : 0;
  setTitle();
  resetIdVec();
  // Nothing is selected until a cell is tapped; the bag's own selection stays as it was.
  setCurSelectBagObjId(-1);
}

void ChooseEquipWnd::setTitle() {
  if (!isEquipSlot(_equipIndex)) return;
  if (auto* title = widget<engine::Text>("Text_BtnPage01Up"))
    LanguageSvc::Instance->setLanguageText(*title, kEquipSlotCaptions[_equipIndex]);
}

void ChooseEquipWnd::resetIdVec() {
  _objectIdVec.clear();
  const int hero = chosenHero();
  const SaveSys& save = *SaveSys::Instance;
  for (const Cfg_BagObj& row : ResSvc::Instance->cfgDic_BagObj) {
    if (row.type < kFirstEquipType || row.type > kLastEquipType) continue;
    // The worn item is offered even when the bag holds none of it.
    if (save.getBagObjNum(row.Id) <= 0 && row.Id != _oldEquipId) continue;
    const Cfg_Equipment& item = equipRow(row.Id);
    if (slotAccepts(_equipIndex, item.type) && mayWear(item, hero)) _objectIdVec.push_back(row.Id);
  }
  const auto worn = std::find(_objectIdVec.begin(), _objectIdVec.end(), _oldEquipId);
  // Puts the worn item first by swapping, so the former first item takes its place: 5, 9, 12 with
  // 12 worn becomes 12, 9, 5.
  if (_oldEquipId != 0 && worn != _objectIdVec.end()) std::iter_swap(_objectIdVec.begin(), worn);
  engine::Object* content = part("Go_ScrollViewContent");
  m_curBagObjList = content ? createBagItems(*content, _objectIdVec) : BagItemList{};
}

void ChooseEquipWnd::setCurSelectBagObjId(int objId) {
  // An unlisted id has already hidden the button, so its caption can stay as it is.
  if (!showListedItem(m_curBagObjList, objId)) return;
  if (auto* caption = widget<engine::Text>("Text_BtnUse"))
    LanguageSvc::Instance->setLanguageText(*caption, kConfirmCaption);
}

void ChooseEquipWnd::onSureBtnClicked() {
  playButtonSound();
  const int chosen = BagSys::Instance->getSelectBagObjId();
  // Only a candidate of this slot goes on; the bag's selection may come from another list.
  if (!listsItem(m_curBagObjList, chosen)) return;
  MapUISys& ui = *MapUISys::Instance;
  // The candidates were checked for the hero chosen when initInfo ran, so that choice must stay
  // the same until the confirm.
  SaveSys::Instance->setRoleEquip(ui.m_curHeadIndex, _equipIndex, chosen);
  ui.showChooseEquipWnd(false);
  if (EquipSys* equip = EquipSys::Instance)
    if (HeroEquipWnd* page = equip->m_heroEquipWnd.get()) page->reflushEquips();
  if (HeroInfoWnd* sheet = ui.m_heroInfoWnd.get()) sheet->reflushHeroInfo(ui.m_curHeadIndex);
}

void ChooseEquipWnd::onCloseBtnClicked() {
  playButtonSound();
  MapUISys::Instance->showChooseEquipWnd(false);
}

}  // namespace game
