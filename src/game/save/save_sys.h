// SaveSys: the live game state that a save keeps (party, money, points, bag, hidden objects taken, heroes)
// and its accessors, with the rules by which equipment changes a hero.
#pragma once

#include <array>
#include <filesystem>
#include <vector>

#include "engine/object.h"
#include "engine/vec2.h"
#include "game/core/registry.h"
#include "game/save/hero_info.h"
#include "game/save/save_date.h"
#include "game/save/save_slot.h"
#include "game/save/save_wnd.h"

namespace game {

// What the save screen shows of a slot; `date` holds the party flags, the map and the time when Saved.
struct SlotSummary {
  SlotState state = SlotState::Empty;
  SaveDate date;
};

// The five InitSys of a new game, in their order: the state a load starts from.
void initGameState();

class SaveSys : public engine::Component, public Registered<SaveSys> {
 public:
  // New-game state; heroes from the tables of ResSvc.
  void InitSys();
  // Starting stats of one hero from its Monster row (64 + roleIndex); hero 0 wears item 89 without its
  // bonuses.
  void initRoleDate(int roleIndex);

  // Hero 0 always; hero 1 and 2 while m_fri01 and m_fri02 are non-zero.
  bool isHeroPresent(int heroIndex) const;

  int getBagObjNum(int objId) const;
  // Any count, 0 and negative included; the entry stays in the bag.
  void setBagObjNum(int objId, int objNum);

  void hideObjPickup(int hideObjId);
  bool isHideObjPickup(int hideObjId) const;

  int getMoneyNum() const { return m_moneyNum; }
  void setMoneyNum(int moneyNum) { m_moneyNum = moneyNum; }
  int getAdNum() const { return m_adNum; }
  void setAdNum(int adNum) { m_adNum = adNum; }

  int getRoleEquip(int roleIndex, int equipIndex) const;
  // Wears equipId in the slot (0 takes off): the old item goes back to the bag and its bonuses come off, then
  // the new one leaves the bag and adds its bonuses. Checks neither the hero's right nor the slot's fit; a
  // slot outside 0..7 (from Equipment.type) is refused and logged.
  void setRoleEquip(int roleIndex, int equipIndex, int equipId);
  int getMianYiNum(int roleIndex) const;
  // Adds or takes off an item's bonuses. Current HP and MP are never raised, only lowered to a lower maximum.
  void applyEquipBonus(HeroInfo& info, int equipId, bool wearing);

  // Clamped to 0 .. the hero's maximum.
  void setRoleCurHp(int posIndex, int curHp);
  void setRoleCurMp(int posIndex, int curMp);

  // The scalar state with the local time; the map and the hero's place come from MapSys (the hero object's
  // position while it lives).
  SaveDate CreateSaveDate(int curMapId, engine::Vec2 heroPos) const;

  // The slot's file in the data folder.
  std::filesystem::path saveFilePath(int saveIndex);
  // Writes the whole state into the slot, replacing its file only once the new one is complete: notice
  // 1846 then; otherwise notice 1903, the fault logged and the old file intact.
  bool SaveByXml(int saveIndex);
  // A slot whose file is complete and names a map and a place on it that can take the hero replaces the
  // new-game state and is entered (notice 1847). Otherwise nothing changes: notice 1848 for an empty slot,
  // 1902 (and the fault logged) for one that cannot be loaded.
  bool LoadByXml(int saveIndex);
  // Damaged exactly when the file would not load for what it holds; a map or a place that cannot take the
  // hero still summarises (with an empty map name when the map has no row).
  SlotSummary loadBaseInfo(int saveIndex);
  // Replaces the live state of this system, MapSys, SkillSys and StorySys by the snapshot.
  void readSaveDate(const SaveDate& date);

  // Switches the save screen on or off; its hooks do not run (setSaveType builds it).
  void showSaveWnd(bool isShow);
  // The mode the slot taps follow; the screen's list is rebuilt for it.
  void setSaveType(SaveType saveType);
  SaveType getSaveType() const { return m_saveType; }

  int m_fri01 = 0;
  int m_fri02 = 0;
  int m_moneyNum = 0;
  int m_adNum = 0;
  IntDic m_BagDic;
  std::vector<int> m_GetHideObjList;
  std::array<HeroInfo, kHeroCount> m_heroInfoArray{};
  float m_heroMoveDistance = 0;
  engine::Weak<SaveWnd> m_saveWnd;
  SaveType m_saveType = SaveType_Write;

 private:
  HeroInfo& hero(int roleIndex);
  const HeroInfo& hero(int roleIndex) const;
};

}  // namespace game
