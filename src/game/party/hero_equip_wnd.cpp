/*
 * Draws the equipment page from two values: the hero index held by MapUISys and the slot selected
 * here. Clicking a slot only changes the selection and then redraws everything through
 * reflushEquips, so no drawing state is carried from one click to the next. The change button
 * hands the selected slot to the chooser window. The map UI, save and language instances are used
 * unchecked and must exist before the page is drawn.
 */
#include "game/party/hero_equip_wnd.h"

#include <string>

#include "game/config/language_svc.h"
#include "game/core/path_define.h"
#include "game/frontend/sound_sys.h"
#include "game/map/map_ui_sys.h"
#include "game/party/bag_item.h"
#include "game/party/choose_equip_wnd.h"
#include "game/save/save_sys.h"

namespace game {

namespace {

// The array fields of the slots, one element per slot.
constexpr const char* kCaptions = "text_EquipTypeArray";
constexpr const char* kIcons = "img_EquipIconArray";
constexpr const char* kFrames = "img_EquipFrameArray";
constexpr int kChangeCaption = 28;
constexpr int kPriceLabel = 29;

}  // namespace

void HeroEquipWnd::start() {
  const LanguageSvc& texts = *LanguageSvc::Instance;
  // Slots 0 and 1 share caption 25, since both can hold a type-0 item.
  for (std::size_t slot = 0; slot < std::size(kEquipSlotCaptions); ++slot)
    if (auto* caption = widget<engine::Text>(kCaptions, slot))
      texts.setLanguageText(*caption, kEquipSlotCaptions[slot]);
  if (auto* caption = widget<engine::Text>("Text_BtnChange")) texts.setLanguageText(*caption, kChangeCaption);
  WIRE_BUTTON(part(kFrames, 0), onEquip01Clicked);
  WIRE_BUTTON(part(kFrames, 1), onEquip02Clicked);
  WIRE_BUTTON(part(kFrames, 2), onEquip03Clicked);
  WIRE_BUTTON(part(kFrames, 3), onEquip04Clicked);
  WIRE_BUTTON(part(kFrames, 4), onEquip05Clicked);
  WIRE_BUTTON(part(kFrames, 5), onEquip06Clicked);
  WIRE_BUTTON(part(kFrames, 6), onEquip07Clicked);
  WIRE_BUTTON(part(kFrames, 7), onEquip08Clicked);
  WIRE_BUTTON("Btn_Change", onBtnChangeClicked);
}

void HeroEquipWnd::InitWnd() {
  // The selection is cleared before the redraw because reflushEquips reads it to choose the
  // frames, the change button and the item panel.
  _selectEquipIndex = -1;
  reflushEquips();
}

void HeroEquipWnd::selectEquip(int equipIndex) {
  _selectEquipIndex = equipIndex;
  reflushEquips();
}

void HeroEquipWnd::reflushEquips() {
  const int hero = MapUISys::Instance->m_curHeadIndex;
  const bool heroExists = hero >= 0 && hero < kHeroCount;
  // For a hero index outside 0..2 each slot reads as 0, so the page is drawn empty and the save is
  // not asked for a hero that does not exist.
  auto worn = [&](int slot) { return heroExists ? SaveSys::Instance->getRoleEquip(hero, slot) : 0; };

  if (engine::Object* change = part("Btn_Change")) change->setActive(_selectEquipIndex != -1);
  for (int slot = 0; slot < kEquipSlotCount; ++slot) {
    const int item = worn(slot);
    const std::size_t at = std::size_t(slot);
    if (auto* frame = widget<engine::Image>(kFrames, at))
      frame->setSprite(slot == _selectEquipIndex ? PathDefine::ImgUrl_BagItemSelect
                                                 : PathDefine::ImgUrl_BagItemNormal);
    if (engine::Object* icon = part(kIcons, at)) {
      // Icon and caption replace each other: a slot with an item shows the icon, an empty one the
      // caption. The sprite is set only for a non-zero item, so id 0 is never looked up in the
      // item table.
      icon->setActive(item != 0);
      if (auto* image = icon->getComponent<engine::Image>(); image && item != 0)
        image->setSprite(bagObjRow(item).res.value_or(""));
    }
    if (engine::Object* caption = part(kCaptions, at)) caption->setActive(item == 0);
  }

  // The range test keeps the unselected value -1 from being used as a slot. It gives 0 like an
  // empty slot, and in both cases the panel is hidden and the texts below are skipped.
  const int selected =
      _selectEquipIndex >= 0 && _selectEquipIndex < kEquipSlotCount ? worn(_selectEquipIndex) : 0;
  engine::Object* info = part("go_selectEquipInfoLayer");
  if (info) info->setActive(selected != 0);
  if (selected == 0) return;
  const Cfg_BagObj& row = bagObjRow(selected);
  const LanguageSvc& texts = *LanguageSvc::Instance;
  if (auto* name = widget<engine::Text>("Text_Name")) texts.setLanguageText(*name, row.name);
  if (auto* desc = widget<engine::Text>("Text_Desc")) texts.setLanguageText(*desc, row.description);
  // The page shows what the item sells for, with no space after the colon.
  if (auto* price = widget<engine::Text>("Text_Price"))
    texts.setLanguageText(*price,
                          texts.getLanguageString(kPriceLabel) + ":" + std::to_string(row.sell_price));
}

void HeroEquipWnd::onBtnChangeClicked() {
  if (SoundSys* sound = SoundSys::Instance) sound->playSoundEffect(130);
  MapUISys& ui = *MapUISys::Instance;
  ui.showChooseEquipWnd(true);
  // The change button is hidden while the selection is -1, so a click normally passes a real slot.
  // The chooser is a weak reference and may be gone, hence the test.
  if (ChooseEquipWnd* chooser = ui.m_chooseEquipWnd.get()) chooser->initInfo(_selectEquipIndex);
}

}  // namespace game
