/*
 * Checks what follows a won battle: the heroes' recovery, drops, experience and money, level-ups,
 * fixed prizes and where the story goes next. The functions are tested one by one over small
 * tables, and those that change heroes write straight into the model's records. Levelling takes a
 * loop of two calls: levelUpRoleIndex finds the next hero who is due, or -1, and applyLevelUp
 * raises that hero by one level and takes the cost from his experience, so the pair repeats until
 * nobody is due.
 */
#include "game/battle/battle_rewards.h"

#include "battle_rules_fixture.h"

namespace game {
namespace {

using testing_support::row;
using testing_support::table;

class BattleRewardsTest : public testing_support::BattleRulesFixture {
 protected:
  void SetUp() override {
    useTables(
        {{"Monster", table(row(1, {{"exp", "40"}, {"money", "7"}, {"object", "90"}, {"objectProb", "0"}}) +
                           row(2, {{"exp", "2"}, {"money", "1"}, {"object", "90"}, {"objectProb", "0.99"}}) +
                           row(3, {{"exp", "1"}, {"object", "0"}, {"objectProb", "1"}}))},
         {"Level",
          table(
              row(6401, {{"exp", "30"}, {"maxHp", "12"}, {"maxMp", "4"}, {"at", "2"}, {"learnSkill", "7"}}) +
              row(6402, {{"exp", "50"}, {"maxHp", "13"}, {"df", "1"}}) + row(6403, {{"exp", "999"}}) +
              row(6660, {{"exp", "0"}}) + row(6501, {{"exp", "10"}}))},
         {"Battle",
          table(
              row(115, {{"object_01", "5"}, {"object_02", "6"}, {"object_03", "7"}}) +
              row(116, {{"object_01", "0"}, {"object_02", "6"}}) +
              row(117, {{"object_01", "5"}, {"object_02", "5"}, {"object_03", "0"}, {"storyGroupId", "33"}}) +
              row(148, {{"storyGroupId", "34"}}) + row(142, {{"storyGroupId", "35"}}) +
              row(120, {{"storyGroupId", "36"}}))}});
  }
};

TEST_F(BattleRewardsTest, VictoryRecoveryTruncates) {
  // The gain is 15 % of what is missing, not of the maximum: 100 of 200 gains 15, and 199 of 200
  // gains 0.15, which truncates to nothing.
  for (auto [cur, max, expected] : {std::tuple{100, 200, 115}, {199, 200, 199}, {0, 10, 1}, {1, 1, 1}})
    EXPECT_EQ(victoryRecovery(cur, max), expected) << cur << "/" << max;
  RoleBaseInfo& standing = place(0);
  standing._curHp = 100;
  standing._maxHp = 200;
  standing._curMp = 10;
  standing._maxMp = 30;
  RoleBaseInfo& fallen = place(2);
  fallen._curHp = 0;
  fallen._curMp = 4;
  fallen._battleState = BRS_Dead;
  applyVictoryRecovery(model);
  EXPECT_EQ(standing._curHp, 115);
  EXPECT_EQ(standing._curMp, 13);
  // A fallen hero is left with 1 HP but gets no MP and stays marked as dead, so HP above zero does
  // not mean that he is standing.
  EXPECT_EQ(fallen._curHp, 1);
  EXPECT_EQ(fallen._curMp, 4);
  EXPECT_EQ(fallen._battleState, BRS_Dead);
}

TEST_F(BattleRewardsTest, DropsCountWhenTheShareReachesTheDraw) {
  place(3, 1);
  place(4, 2);
  place(5, 3);  // no drop item: no draw
  struct Case {
    int first, second;
    // A draw equal to the share counts: 0 drops even at a share of 0, and 99 drops at 0.99. Two
    // drops of item 90 become one entry with count 2.
    std::vector<ItemCount> drops;
  } cases[] = {{0, 99, {{90, 2}}}, {1, 99, {{90, 1}}}};
  for (const Case& c : cases) {
    script({c.first, c.second});
    const BattleRewards rewards = rollRewards(model, rules());
    EXPECT_EQ(rewards.drops, c.drops) << c.first;
    // Monster 3 drops nothing but still adds its experience: 40 + 2 + 1.
    EXPECT_EQ(rewards.exp, 43);
    EXPECT_EQ(rewards.money, 8);
  }
  EXPECT_EQ(draws.ranges.size(), 4u);
}

TEST_F(BattleRewardsTest, OnlyStandingHeroesGainTheWholeTotal) {
  place(0)._exp = 5;
  place(1)._battleState = BRS_Dead;
  shareExp(model, 2147483000);
  // After the first call hero 0 has 2147483005, only 642 below the largest int, so this gain stops
  // at the limit and does not wrap to a negative number.
  shareExp(model, 2000);
  EXPECT_EQ(model.role(0)._exp, 2147483647);
  EXPECT_EQ(model.role(1)._exp, 0);
  EXPECT_EQ(model.role(2)._exp, 0);  // absent
}

TEST_F(BattleRewardsTest, TwoLevelsAtOnceUseConsecutiveRows) {
  RoleBaseInfo& hero = place(0);
  hero._lv = 1;
  // 85 pays for both levels: 30 from row 6401 leaves 55, and 50 from row 6402 leaves 5.
  hero._exp = 85;
  hero._curHp = 3;
  place(1)._lv = 1;
  model.role(1)._exp = 10;
  ASSERT_EQ(levelUpRoleIndex(model, rules()), 0);
  const LevelUpLines first = applyLevelUp(model, rules(), 0);
  EXPECT_EQ(first.hp, (StatChange{100, 112}));
  EXPECT_EQ(first.mp, (StatChange{50, 54}));
  EXPECT_EQ(first.learnSkill, 7);
  // A level-up refills HP to the new maximum, here from 3.
  EXPECT_EQ(hero._curHp, 112);
  EXPECT_EQ(hero._lv, 2);
  EXPECT_EQ(hero._exp, 55);
  ASSERT_EQ(levelUpRoleIndex(model, rules()), 0);
  const LevelUpLines second = applyLevelUp(model, rules(), 0);
  EXPECT_EQ(second.hp, (StatChange{112, 125}));
  EXPECT_EQ(second.df, (StatChange{0, 1}));
  EXPECT_EQ(second.learnSkill, 0);
  EXPECT_EQ(hero._exp, 5);
  // Then the second hero's turn.
  EXPECT_EQ(levelUpRoleIndex(model, rules()), 1);
  applyLevelUp(model, rules(), 1);
  EXPECT_EQ(levelUpRoleIndex(model, rules()), -1);  // hero 1 at level 2 has no row
  EXPECT_TRUE(log.contains("warning content: Level has no row 6502"));
}

TEST_F(BattleRewardsTest, NoLevelUpAtSixtyForTheFallenOrTheAbsent) {
  RoleBaseInfo& top = place(2);
  // Row 6660 exists and costs 0, so only the level limit can stop this hero.
  top._lv = 60;
  top._exp = 1000000;
  EXPECT_EQ(levelUpRoleIndex(model, rules()), -1);
  top._lv = 59;  // row 6659 is missing: capped there
  EXPECT_EQ(levelUpRoleIndex(model, rules()), -1);
  top._lv = 60;
  model.role(2)._lv = 60;
  place(0)._lv = 1;
  // 30 would be enough for row 6401, so being dead is the only thing that holds hero 0 back.
  model.role(0)._exp = 30;
  model.role(0)._battleState = BRS_Dead;
  EXPECT_EQ(levelUpRoleIndex(model, rules()), -1);
}

TEST_F(BattleRewardsTest, PrizesAndTheirRules) {
  EXPECT_EQ(battlePrizes(rules(), 115, 0), (std::vector<ItemCount>{{5, 1}, {6, 1}}));
  // The third prize is given only when the last argument is 1.
  EXPECT_EQ(battlePrizes(rules(), 115, 1), (std::vector<ItemCount>{{5, 1}, {6, 1}, {7, 1}}));
  // An empty first prize ends the list, although the row names a second one.
  EXPECT_TRUE(battlePrizes(rules(), 116, 0).empty());
  // The same item in two fields becomes one entry with count 2, and the 0 in the third adds
  // nothing.
  EXPECT_EQ(battlePrizes(rules(), 117, 0), (std::vector<ItemCount>{{5, 2}}));
}

TEST_F(BattleRewardsTest, TheWayOutOfAWonBattle) {
  EXPECT_EQ(victoryExit(rules(), 120, false).nextBattleId, 121);
  // The row of battle 120 names story group 36, but a battle that leads straight into another one
  // starts no story.
  EXPECT_TRUE(victoryExit(rules(), 120, false).storyGroups.empty());
  EXPECT_EQ(victoryExit(rules(), 121, false).nextBattleId, 122);
  // For battle 142 the flag chooses between two fixed groups, and the 35 in its row is not used.
  EXPECT_EQ(victoryExit(rules(), 142, true).storyGroups, std::vector<int>{219});
  EXPECT_EQ(victoryExit(rules(), 142, false).storyGroups, std::vector<int>{220});
  const VictoryExit warp = victoryExit(rules(), 148, false);
  EXPECT_TRUE(warp.warp);
  EXPECT_EQ(warp.warpMapId, 80);
  EXPECT_FLOAT_EQ(warp.warpPos.x, 3.54f);
  EXPECT_FLOAT_EQ(warp.warpPos.y, -3.01f);
  // The order matters: the fixed group comes before the one from the row.
  EXPECT_EQ(warp.storyGroups, (std::vector<int>{121, 34}));
  const VictoryExit plain = victoryExit(rules(), 117, false);
  EXPECT_FALSE(plain.warp);
  EXPECT_EQ(plain.nextBattleId, 0);
  EXPECT_EQ(plain.storyGroups, std::vector<int>{33});
  EXPECT_TRUE(victoryExit(rules(), 116, false).storyGroups.empty());
}

}  // namespace
}  // namespace game
