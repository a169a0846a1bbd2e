/*
 * Decides which slot an item goes to and who may wear it, and keeps a reference to the equipment
 * page. The rule functions hold no state and work from their arguments, so they serve a worn array
 * that is not the saved one as well. InitSys has to run before showHeroEquipWnd, which does
 * nothing without a page.
 */
#include "game/party/equip_sys.h"

#include "game/core/res_svc.h"
#include "game/core/windows.h"
#include "game/save/save_sys.h"

namespace game {

const Cfg_Equipment& equipRow(int equipId) {
  ResSvc& res = *ResSvc::Instance;
  return res.rowOrDefault<Cfg_Equipment>(equipId, res.engine()->log());
}

int equipSlotFor(const std::array<int, kEquipSlotCount>& worn, const Cfg_Equipment& item) {
  if (item.type != EquipIndex_01) return item.type;
  // With slot 0 filled and slot 1 empty, a type-0 item gets slot 1; with both filled it gets slot
  // 0.
  if (worn[EquipIndex_01] == 0) return EquipIndex_01;
  return worn[EquipIndex_02] == 0 ? EquipIndex_02 : EquipIndex_01;
}

bool isEquipSlot(int slot) {
  return slot >= 0 && slot < kEquipSlotCount;
}

bool slotAccepts(int slot, int equipType) {
  return equipType == slot || (slot == EquipIndex_02 && equipType == EquipIndex_01);
}

bool mayWear(const Cfg_Equipment& item, int heroIndex) {
  switch (heroIndex) {
    case HeroIndex_01:
      return item.role01 == 1;
    case HeroIndex_02:
      return item.role02 == 1;
    case HeroIndex_03:
      return item.role03 == 1;
    default:
      return false;
  }
}

void EquipSys::InitSys() {
  publishInstance();
  m_heroEquipWnd = windowOnRoot<HeroEquipWnd>(object(), "HeroEquipWnd");
}

void EquipSys::showHeroEquipWnd(bool isShow) {
  if (HeroEquipWnd* page = m_heroEquipWnd.get()) page->SetWndState(isShow);
}

void EquipSys::adoptWornEquip(int roleIndex, const std::array<int, kEquipSlotCount>& worn) {
  SaveSys& save = *SaveSys::Instance;
  HeroInfo& hero = save.m_heroInfoArray.at(roleIndex);
  for (int slot = 0; slot < kEquipSlotCount; ++slot) {
    const int before = hero.m_equipId[slot];
    if (before == worn[slot]) continue;
    // The old item's bonus comes off before the new one's goes on, and 0 stands for an empty slot,
    // which has no bonus to move.
    if (before != 0) save.applyEquipBonus(hero, before, false);
    if (worn[slot] != 0) save.applyEquipBonus(hero, worn[slot], true);
    hero.m_equipId[slot] = worn[slot];
  }
}

}  // namespace game
