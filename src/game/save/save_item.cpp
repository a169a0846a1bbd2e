/*
 * Shows one save slot and lets a tap save into it or load from it. setItemId fixes the slot number
 * that later reads, saves and loads use. The cell keeps no copy of the summary: reflushItem asks
 * SaveSys for it each time.
 */
#include "game/save/save_item.h"

#include <cstdint>

#include "engine/engine.h"
#include "engine/widgets.h"
#include "game/config/language_svc.h"
#include "game/core/res_svc.h"
#include "game/save/save_sys.h"

namespace game {

namespace {
constexpr int kCaption = 1843;
constexpr int kEmptySlot = 1845;
constexpr int kDamagedSlot = 1901;

// At least `digits` digits, zeros in front, and the minus sign before them: -3 as "-03".
std::string padded(int value, std::size_t digits) {
  // Widened first because negating the lowest int would overflow in int.
  const std::int64_t wide = value;
  std::string magnitude = std::to_string(wide < 0 ? -wide : wide);
  if (magnitude.size() < digits) magnitude.insert(0, digits - magnitude.size(), '0');
  return (wide < 0 ? "-" : "") + magnitude;
}

}  // namespace

std::string saveTimeText(const SaveDate& date) {
  return padded(date.m_year, 4) + "/" + padded(date.m_month, 2) + "/" + padded(date.m_day, 2) + "  " +
         padded(date.m_hour, 2) + ":" + padded(date.m_minute, 2) + ":" + padded(date.m_second, 2) + " ";
}

void SaveItem::awake() {
  object().getOrAddComponent<engine::Button>().setHandler("onItemClicked", [this] { onItemClicked(); });
}

void SaveItem::setItemId(int itemId) {
  m_itemId = itemId;
  setText("Text_Tittle", LanguageSvc::Instance->getLanguageString(kCaption) + std::to_string(itemId));
  reflushItem();
}

void SaveItem::reflushItem() {
  const SlotSummary summary = SaveSys::Instance->loadBaseInfo(m_itemId);
  const bool saved = summary.state == SlotState::Saved;
  // Both layers are switched before the early return, so a cell whose slot changes state never
  // keeps the old layer showing.
  if (engine::Object* info = part("Go_infoLayer")) info->setActive(saved);
  if (engine::Object* none = part("Text_Null")) none->setActive(!saved);
  const LanguageSvc& texts = *LanguageSvc::Instance;
  if (!saved) {
    // Every state other than Saved and Empty gets the damaged text.
    setText("Text_Null",
            texts.getLanguageString(summary.state == SlotState::Empty ? kEmptySlot : kDamagedSlot));
    return;
  }
  const SaveDate& date = summary.date;
  if (engine::Object* figure = part("Img_Role02")) figure->setActive(date.m_fri01 != 0);
  if (engine::Object* figure = part("Img_Role03")) figure->setActive(date.m_fri02 != 0);
  const Cfg_Map* map = ResSvc::Instance->GetCfg_Map(date.m_curMapId);
  // A map without a row blanks the name, so no earlier name stays in the cell.
  setText("Text_MapName", map ? texts.getLanguageString(map->name) : std::string());
  setText("Text_Time", saveTimeText(date));
}

void SaveItem::onItemClicked() {
  SaveSys& save = *SaveSys::Instance;
  // Any mode but reading saves. A load that fails leaves the save screen open.
  if (save.getSaveType() == SaveType_Read) {
    // The load runs the new-game InitSys itself, once the slot has proved loadable.
    if (save.LoadByXml(m_itemId)) save.showSaveWnd(false);
    return;
  }
  save.SaveByXml(m_itemId);
  // Reads the slot back, so the cell shows what it holds now rather than what was meant to be
  // written.
  reflushItem();
}

engine::Object* SaveItem::part(const char* name) const {
  engine::Object* found = object().findDescendant(name);
  // The warning key holds the part's name but not the slot, so cells sharing one layout gap warn
  // once between them. A cell without an engine has no log to write to.
  if (!found && engine())
    engine()->log().warnOnce(std::string("SaveItem/") + name, "layout",
                             std::string("SaveItem has no ") + name);
  return found;
}

void SaveItem::setText(const char* name, const std::string& text) const {
  engine::Object* holder = part(name);
  // A part that exists but has no Text widget is passed over without a warning.
  if (auto* widget = holder ? holder->getComponent<engine::Text>() : nullptr) widget->text = text;
}

}  // namespace game
