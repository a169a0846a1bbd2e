/*
 * Applies one set of bonuses to a HeroInfo and a RoleBaseInfo through statsOf, then removes it
 * from the latter, comparing all seven stats each time.
 */
#include "game/core/stat_bonus.h"

#include <gtest/gtest.h>

#include <array>

#include "game/battle/battle_types.h"
#include "game/config/config_records.h"
#include "game/save/hero_info.h"

namespace game {
namespace {

// Seven different bonuses, so that a stat given another's bonus shows.
Cfg_UseObject sevenBonuses() {
  Cfg_UseObject row;
  row.maxHp = 1;
  row.maxMp = 2;
  row.at = 3;
  row.df = 4;
  row.shenFa = 5;
  row.lingLi = 6;
  // Expected in m_xingYun and _iXingYun, the last stat of each record.
  row.jiYun = 7;
  return row;
}

TEST(StatBonus, EachRecordGetsEveryBonusOnItsOwnStat) {
  HeroInfo hero;
  // Differs from every bonus, so a maxHp bonus that leaked into current HP would show.
  hero.m_curHp = 9;
  applyStatBonus(statsOf(hero), sevenBonuses());
  EXPECT_EQ((std::array{hero.m_maxHp, hero.m_maxMp, hero.m_at, hero.m_df, hero.m_shenFa, hero.m_lingLi,
                        hero.m_xingYun}),
            (std::array{1, 2, 3, 4, 5, 6, 7}));
  EXPECT_EQ(hero.m_curHp, 9);

  RoleBaseInfo role;
  role._iAt = kIntMax;
  applyStatBonus(statsOf(role), sevenBonuses());
  EXPECT_EQ((std::array{role._maxHp, role._maxMp, role._iAt, role._iDf, role._iShenFa, role._iLingLi,
                        role._iXingYun}),
            (std::array{1, 2, int(kIntMax), 4, 5, 6, 7}));  // the sum saturates
  // Clamping loses the 3 added at kIntMax, so removal ends at kIntMax - 3, not at the starting
  // value.
  applyStatBonus(statsOf(role), sevenBonuses(), Bonus::Remove);
  EXPECT_EQ((std::array{role._maxHp, role._maxMp, role._iAt, role._iDf, role._iShenFa, role._iLingLi,
                        role._iXingYun}),
            (std::array{0, 0, int(kIntMax) - 3, 0, 0, 0, 0}));
}

}  // namespace
}  // namespace game
