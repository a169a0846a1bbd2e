// EquipSys: the equipment page of the map menu, and the rules of what a hero may wear where that the bag,
// the chooser and the battle's item menu share.
#pragma once

#include <array>

#include "engine/object.h"
#include "game/config/config_records.h"
#include "game/core/registry.h"
#include "game/party/hero_equip_wnd.h"
#include "game/save/hero_info.h"

namespace game {

// The item's Equipment row; a default one (logged) when it has none.
const Cfg_Equipment& equipRow(int equipId);
// The slot an item goes to on a hero who wears `worn`: its Equipment.type, except that a type-0 item takes
// slot 0 when it is free, else slot 1 when that is free, else replaces the item in slot 0. Content may
// name a slot outside 0..7, which every caller refuses (isEquipSlot).
int equipSlotFor(const std::array<int, kEquipSlotCount>& worn, const Cfg_Equipment& item);
bool isEquipSlot(int slot);
// Slot 1 takes type 0 and 1, every other slot only its own type.
bool slotAccepts(int slot, int equipType);
// The item's permission field for hero index 0..2 is 1; no other index may wear anything.
bool mayWear(const Cfg_Equipment& item, int heroIndex);

class EquipSys : public engine::Component, public Registered<EquipSys> {
 public:
  void InitSys();
  void showHeroEquipWnd(bool isShow);

  // After a battle that ends without a victory, the items the hero wore in it stand: every slot whose item
  // differs takes the battle's item, bonuses moved as on the map and current HP and MP lowered to lowered
  // maxima. The bag is not touched (the battle's changes paid it) and no sound plays.
  void adoptWornEquip(int roleIndex, const std::array<int, kEquipSlotCount>& worn);

  // The map menu's page; empty when the game root's layout lacks it.
  engine::Weak<HeroEquipWnd> m_heroEquipWnd;
};

}  // namespace game
