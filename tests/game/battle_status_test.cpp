/*
 * Checks how status changes are rolled, written, counted down and cured. A roll returns a list of
 * changes and leaves the target's statuses alone; they take hold when each is passed to addBuff,
 * and roleAction then counts them down turn by turn. Chance is replaced by a scripted list of
 * draws, and the recorded ranges show how many draws were made, so the tests also fix which cases
 * must not draw.
 */
#include "game/battle/battle_status.h"

#include "battle_rules_fixture.h"
#include "game/save/hero_info.h"

namespace game {
namespace {

using testing_support::row;
using testing_support::table;

class BattleStatusTest : public testing_support::BattleRulesFixture {
 protected:
  void SetUp() override {
    // In buff, buffKeep, buffRemove and mianYi the digits after the first stand for poison, chaos,
    // seal and sleep. "10110" with "10230" therefore means chaos for 2 turns and seal for 3.
    useTables(
        {{"Skill", table(
                       // lowers attack by half for 2 turns, raises defence by a quarter; chaos 2 and seal 3
                       row(5, {{"type", "1"},
                               {"gongEff", "-0.5"},
                               {"gongHuihe", "2"},
                               {"fangEff", "0.25"},
                               {"fangHuihe", "1"},
                               {"buff", "10110"},
                               {"buffKeep", "10230"}}) +
                       // poison and sleep; sleep with a count digit of 0; digits of 2 mean nothing
                       row(6, {{"type", "1"}, {"buff", "11021"}, {"buffKeep", "13000"}}) +
                       row(7, {{"type", "3"}, {"buffRemove", "11001"}}))},
         {"Equipment",
          table(row(40, {{"mianYi", "11000"}}) + row(41, {{"mianYi", "10001"}}) +
                row(42, {{"buff", "10100"}, {"buffKeep", "10400"}}) + row(84, {}) + row(87, {}))},
         {"Monster", table(row(9, {{"mianYi", "10010"},
                                   {"puGongBuff", "11000"},
                                   {"buffKeep", "12000"},
                                   {"stealObject", "55"}}) +
                           row(10, {{"stealObject", "0"}}))},
         {"BagObj", table(row(60, {{"type", "18"}}) + row(61, {{"type", "5"}}))},
         {"UseObject",
          table(row(60, {{"maxHp", "10"}, {"at", "3"}, {"jiYun", "2"}}) + row(61, {{"maxHp", "99"}}))}});
  }
};

TEST_F(BattleStatusTest, LuckChanceAndRoll) {
  // These values fit own luck divided by the sum of both: 300 / 400 gives 75. A roll wins when its
  // draw from 0 to 99 is below the chance, so 74 wins and 75 loses.
  EXPECT_FLOAT_EQ(luckChance(300, 100), 75.0f);
  EXPECT_FLOAT_EQ(luckChance(40, 40), 50.0f);
  EXPECT_FLOAT_EQ(luckChance(0, 1), 50.0f);  // below 2 counts as 1
  script({74, 75});
  EXPECT_TRUE(luckRoll(rules(), 300, 100));
  EXPECT_FALSE(luckRoll(rules(), 300, 100));
  EXPECT_EQ(draws.ranges.back(), std::make_pair(0, 99));
}

TEST_F(BattleStatusTest, ASkillLeavesItsChangesInOrderOnWonRolls) {
  place(0)._iXingYun = 100;
  RoleBaseInfo& t = place(3, 10);
  t._iXingYun = 100;
  t._iAt = 81;
  t._iDf = 40;
  // attack down roll won, chaos roll won, seal roll lost; the defence raise needs no roll
  script({10, 49, 50});
  // Equal luck gives 50, so the draws 10 and 49 win and 50 loses the seal. Half of 81 is 40.5 and
  // is cut to 40; a quarter of 40 raises defence by 10.
  const auto changes = rollBuffs(model, rules(), {0, 3, Order_Type_03, 5, false}, 3);
  EXPECT_EQ(changes,
            (std::vector<BuffChange>{{Buff_Type_1, 2, -40}, {Buff_Type_2, 1, 10}, {Buff_Type_7, 2, 1}}));
  EXPECT_EQ(draws.ranges.size(), 3u);
}

TEST_F(BattleStatusTest, ImmunityIsConsultedAfterTheRoll) {
  RoleBaseInfo& monster = place(3, 9);
  monster._iXingYun = 1;
  RoleBaseInfo& hero = place(0);
  hero._iXingYun = 1;
  hero._equip = {40, 41};
  // The worn pieces work together: 40 guards against poison, 41 against sleep.
  EXPECT_EQ(getMianYi(model, rules(), 0, MianYi_Du), 1);
  EXPECT_EQ(getMianYi(model, rules(), 0, MianYi_Luan), 0);
  EXPECT_EQ(getMianYi(model, rules(), 0, MianYi_Mian), 1);
  EXPECT_EQ(getMianYi(model, rules(), 3, MianYi_Feng), 1);
  EXPECT_EQ(getMianYi(model, rules(), 4, MianYi_Du), 0);  // an empty slot
  // The monster's poisoning blow on the immune hero: the roll is drawn and wins, nothing takes hold.
  script({0});
  EXPECT_TRUE(rollBuffs(model, rules(), {3, 0, Order_Type_01, 0, false}, 0).empty());
  // The blocked effect still costs its draw. Testing immunity first would shift the later draws of
  // the same sequence.
  EXPECT_EQ(draws.ranges.size(), 1u);
  // Hitting itself in chaos leaves nothing and draws nothing.
  EXPECT_TRUE(rollBuffs(model, rules(), {3, 3, Order_Type_01, 0, false}, 3).empty());
  // A hero's blow carries its fifth slot's status.
  hero._equip[EquipIndex_05] = 42;
  script({0});
  EXPECT_EQ(rollBuffs(model, rules(), {0, 3, Order_Type_01, 0, false}, 3),
            (std::vector<BuffChange>{{Buff_Type_7, 4, 1}}));
}

TEST_F(BattleStatusTest, ACountOfZeroSetsAStatusThatNeverHolds) {
  place(0);
  place(3);
  // Two draws suffice for skill 6: its seal digit is 2, which sets no status and needs no roll.
  script({0, 0});
  const auto changes = rollBuffs(model, rules(), {0, 3, Order_Type_03, 6, false}, 3);
  EXPECT_EQ(changes, (std::vector<BuffChange>{{Buff_Type_6, 3, 1}, {Buff_Type_9, 0, 1}}));
  RoleBaseInfo& t = model.role(3);
  t._battleState = BRS_Defence;
  for (const BuffChange& c : changes) addBuff(t, c);
  EXPECT_EQ(t._mianAddNum, 1);
  EXPECT_EQ(t._mianAddKeep, 0);
  EXPECT_EQ(t._battleState, BRS_Stand);  // a sleeper no longer defends
  // Sleep was set with strength 1 and count 0, so the first roleAction already clears it.
  roleAction(t);
  EXPECT_EQ(t._mianAddNum, 0);
  EXPECT_EQ(t._duAddKeep, 3);  // poison counts down only through duAction
}

TEST_F(BattleStatusTest, ChangesHoldForTheirCountOfOwnTurnsAndTheLastReplaces) {
  RoleBaseInfo r;
  setRoleBuff(r, Buff_Type_0, 1, 30);
  setRoleBuff(r, Buff_Type_1, 2, -5);  // replaces the raise entirely
  EXPECT_EQ(r._atAddNum, -5);
  // Count 2 falls to 1 and then 0 while the value still holds; the third call finds 0 and clears
  // it.
  roleAction(r);
  roleAction(r);
  EXPECT_EQ(r._atAddNum, -5);
  EXPECT_EQ(r._atAddKeep, 0);
  roleAction(r);
  EXPECT_EQ(r._atAddNum, 0);
  setRoleBuff(r, Buff_Type_10, 5, 5);  // writes nothing
  // Comparing with a fresh record shows that no other field was left changed.
  EXPECT_EQ(r, RoleBaseInfo{});
  // A fallen participant takes no change.
  r._battleState = BRS_Dead;
  addBuff(r, {Buff_Type_8, 2, 1});
  EXPECT_EQ(r._fengAddKeep, 0);
}

TEST_F(BattleStatusTest, RevivingCuresAndStandsOnlyTheFallen) {
  RoleBaseInfo& fallen = place(1);
  fallen._battleState = BRS_Dead;
  fallen._duAddNum = fallen._duAddKeep = fallen._luanAddKeep = 1;
  // The list names the four statuses a revival cures, not those held: seal and sleep were not set
  // here.
  EXPECT_EQ(removeBuffs(model, rules(), {0, 1, Order_Type_10, 104, false}, fallen),
            (std::vector<BuffType>{Buff_Type_6, Buff_Type_7, Buff_Type_8, Buff_Type_9}));
  EXPECT_EQ(fallen._battleState, BRS_Stand);
  EXPECT_EQ(fallen._duAddKeep, 0);
  RoleBaseInfo& standing = place(2);
  standing._battleState = BRS_Defence;
  standing._duAddKeep = 2;
  EXPECT_TRUE(removeBuffs(model, rules(), {0, 2, Order_Type_11, 178, false}, standing).empty());
  EXPECT_EQ(standing._duAddKeep, 2);
  EXPECT_EQ(standing._battleState, BRS_Defence);
  // A helping skill cures its digits: poison and sleep.
  standing._mianAddKeep = 1;
  EXPECT_EQ(removeBuffs(model, rules(), {0, 2, Order_Type_05, 7, false}, standing),
            (std::vector<BuffType>{Buff_Type_6, Buff_Type_9}));
  EXPECT_EQ(standing._battleState, BRS_Stand);
}

TEST_F(BattleStatusTest, TheftTakesOneUnitOnAWonRoll) {
  place(0)._iXingYun = 300;
  RoleBaseInfo& monster = place(3, 9);
  monster._iXingYun = 100;
  monster._stealNum = 1;
  const OrderDate theft{0, 3, Order_Type_03, 107, false};
  // Luck 300 against 100 gives 75, so 80 fails and 10 succeeds.
  script({80});
  EXPECT_EQ(rollSteal(model, rules(), theft, monster), 0);
  EXPECT_EQ(monster._stealNum, 1);
  script({10});
  EXPECT_EQ(rollSteal(model, rules(), theft, monster), 55);
  EXPECT_EQ(monster._stealNum, 0);
  EXPECT_EQ(rollSteal(model, rules(), theft, monster), 0);  // nothing left: no roll
  RoleBaseInfo& empty = place(4, 10);
  empty._stealNum = 3;
  EXPECT_EQ(rollSteal(model, rules(), theft, empty), 0);  // no loot: no roll
  EXPECT_EQ(empty._stealNum, 3);
  EXPECT_EQ(rollSteal(model, rules(), {0, 4, Order_Type_02, 107, false}, empty), 0);
  // Five calls, two draws: a call that cannot yield anything must not use one up.
  EXPECT_EQ(draws.ranges.size(), 2u);
}

TEST_F(BattleStatusTest, PoisonRegenerationAndPermanentItems) {
  RoleBaseInfo r;
  // The loss is a quarter of the current HP with the fraction dropped: 7 gives 1 and 3 gives 0, so
  // poison alone does not fell anyone.
  for (auto [hp, loss] : {std::pair{3, 0}, {100, 25}, {7, 1}}) {
    r._curHp = hp;
    EXPECT_EQ(dunHurt(r), loss);
    EXPECT_EQ(r._curHp, hp - loss);
  }
  r._equip = {84, 87};
  // The gains go by the equipment ids; the call gets the record and no tables.
  EXPECT_EQ(huiFuGainOf(r), (HuiFuGain{60, 30}));
  r._equip = {81, 86, 84};  // only the first two slots count
  EXPECT_EQ(huiFuGainOf(r), (HuiFuGain{0, 40}));

  RoleBaseInfo& hero = place(1);
  hero._iAt = 20;
  // Raises the maximum but not the current HP, and jiYun goes into _iXingYun.
  EXPECT_TRUE(useForeverProp(model, rules(), 1, 60));
  EXPECT_EQ(hero._maxHp, 110);
  EXPECT_EQ(hero._curHp, 100);
  EXPECT_EQ(hero._iAt, 23);
  EXPECT_EQ(hero._iXingYun, 2);
  // Item 61 has type 5, not 18; its 99 maxHp would show at once if it were applied.
  EXPECT_FALSE(useForeverProp(model, rules(), 1, 61));  // not a permanent item
  EXPECT_EQ(hero._maxHp, 110);
}

}  // namespace
}  // namespace game
