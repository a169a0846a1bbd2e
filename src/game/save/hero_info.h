// One hero's persistent record and the indexes shared by the whole game.
#pragma once

#include <array>

#include "engine/log.h"
#include "game/config/config_tables.h"
#include "game/core/stat_bonus.h"

namespace game {

enum HeroIndex : int { HeroIndex_01 = 0, HeroIndex_02 = 1, HeroIndex_03 = 2 };
inline constexpr int kHeroCount = 3;

enum EquipIndex : int {
  EquipIndex_01 = 0,
  EquipIndex_02 = 1,
  EquipIndex_03 = 2,
  EquipIndex_04 = 3,
  EquipIndex_05 = 4,
  EquipIndex_06 = 5,
  EquipIndex_07 = 6,
  EquipIndex_08 = 7
};
inline constexpr int kEquipSlotCount = 8;

// In the digit order of a status code: poison, chaos, seal, sleep.
enum MianYiIndex : int { MianYi_Du = 0, MianYi_Luan = 1, MianYi_Feng = 2, MianYi_Mian = 3 };
inline constexpr int kMianYiCount = 4;

// The stats include the bonuses of the items worn.
struct HeroInfo {
  int m_Lv = 0;
  int m_Exp = 0;
  int m_curHp = 0;
  int m_maxHp = 0;
  int m_curMp = 0;
  int m_maxMp = 0;
  int m_at = 0;
  int m_df = 0;
  int m_shenFa = 0;
  int m_lingLi = 0;
  int m_xingYun = 0;
  // Kept by the save file only; the immunities in play come from the worn items.
  std::array<int, kMianYiCount> m_mianYi{};
  // Item id worn in each slot, 0 for none.
  std::array<int, kEquipSlotCount> m_equipId{};

  bool operator==(const HeroInfo&) const = default;
};

inline StatView statsOf(HeroInfo& hero) {
  return {hero.m_maxHp, hero.m_maxMp, hero.m_at, hero.m_df, hero.m_shenFa, hero.m_lingLi, hero.m_xingYun};
}

// The status code 1abcd with a 1 for each status that at least one of the worn items wards off.
int mianYiNumOf(const std::array<int, kEquipSlotCount>& equipIds, const ConfigTables& tables,
                engine::Log& log);

}  // namespace game
