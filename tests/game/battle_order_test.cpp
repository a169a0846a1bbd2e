/*
 * Checks who acts in a round, what each participant does and whom it hits, and which monsters a
 * battle starts with. Commands wait in one vector for heroes and one for monsters; sortIndex
 * builds the acting order from the records and the heroes' commands, and getCurOrderDate looks up
 * the command of whoever is at its front. Monsters choose through scripted draws, so the number
 * and order of the draws are part of what is tested. Much of the state, such as MP and the status
 * counts, carries over between the steps of a test, and later expectations build on earlier ones.
 */
#include "game/battle/battle_order.h"

#include "battle_rules_fixture.h"
#include "game/battle/battle_lineup.h"
#include "game/save/hero_info.h"

namespace game {
namespace {

using testing_support::row;
using testing_support::table;

class BattleOrderTest : public testing_support::BattleRulesFixture {
 protected:
  void SetUp() override {
    // Id 404 is used in these tests as one that has no row. Monster 9 has its skills in fields 2
    // and 5, so a draw over two skills shows that the empty fields between them are not counted.
    useTables(
        {{"Monster", table(row(1, {}) + row(9, {{"skill_02", "30"}, {"skill_05", "31"}}) + row(12, {}))},
         {"Skill", table(row(30, {{"type", "2"}, {"costMp", "20"}}) +
                         row(31, {{"type", "3"}, {"costMp", "5"}}) + row(32, {{"type", "9"}}))},
         {"HeJi", table(row(70, {{"skillId", "0"}}) + row(71, {{"skillId", "32"}}))},
         {"Equipment", table(row(50, {{"isSingle", "0"}}) + row(51, {{"isSingle", "1"}}))},
         {"MapMonster", table(row(8, {{"monster_02", "12"}, {"monster_04", "404"}, {"monster_08", "1"}}) +
                              row(9, {{"monster_08", "1"}}))},
         {"Battle", table(row(1, {{"type", "1"}, {"monster_02", "12"}, {"monster_03", "404"}}) +
                          row(2, {{"type", "0"}, {"monster_01", "8"}}) +
                          row(3, {{"type", "0"}, {"monster_01", "9"}}) + row(4, {{"type", "1"}}))}});
  }
  // Drops the agility from each pair and keeps the acting order.
  std::vector<int> order() {
    std::vector<int> positions;
    for (auto [pos, agility] : model._shenFaSortVector) positions.push_back(pos);
    return positions;
  }
};

// A hero needs a command to be listed, while a monster is listed without one. Hero 2 is the
// slowest with 3 but is left out, and monster 5 with 11 - 2 = 9 comes before hero 0 and monster 3,
// who tie at 10.
TEST_F(BattleOrderTest, TheSlowestActsFirstAndTiesKeepPositionOrder) {
  place(0)._iShenFa = 10;
  place(1)._iShenFa = 12;
  place(2)._iShenFa = 3;
  place(3)._iShenFa = 10;
  place(5)._iShenFa = 11;
  model.role(5)._shenAddNum = -2;                                           // 9: slower than hero 0
  model._friendsOrderVec = {{0, 3, Order_Type_01}, {1, 3, Order_Type_01}};  // hero 2 gave no command
  sortIndex(model);
  EXPECT_EQ(order(), (std::vector<int>{5, 0, 3, 1}));
  EXPECT_EQ(model._shenFaSortVector.front().second, 9);
  EXPECT_EQ(getCurOrderDate(model), OrderDate{});  // the monster has not chosen yet
  // Those who have acted and those who have died drop out only when sortIndex builds the list
  // again.
  model._passedRoleVec = {5};
  model.role(3)._battleState = BRS_Dead;
  sortIndex(model);
  EXPECT_EQ(order(), (std::vector<int>{0, 1}));
  EXPECT_EQ(getCurOrderDate(model), (OrderDate{0, 3, Order_Type_01}));
  model._shenFaSortVector.clear();
  EXPECT_EQ(getCurOrderDate(model), OrderDate{});
}

TEST_F(BattleOrderTest, AMonsterTriesASkillWithinItsIqAndPaysForIt) {
  place(0);
  place(2);
  RoleBaseInfo& m = place(4, 9);
  m._iq = 60;
  m._curMp = 25;
  // The skill roll wins when it is below iq, so 59 passes for 60 and 60 does not. Hero 1 is
  // absent, so index 1 of the standing heroes is position 2, and skill 30 takes 20 of the 25 MP.
  script({59, 0, 1});  // skill roll won, skill 30 (the first of two), hero 2
  EXPECT_EQ(chooseMonsterOrder(model, rules(), 4), MonsterTurn::Acts);
  EXPECT_EQ(model._monsterOrderVec.back(), (OrderDate{4, 2, Order_Type_02, 30}));
  EXPECT_EQ(m._curMp, 5);
  EXPECT_EQ(draws.ranges, (std::vector<std::pair<int, int>>{{0, 99}, {0, 1}, {0, 1}}));
  // Too little MP: a normal attack, nothing paid.
  script({0, 0, 0});
  // The roll and the skill draw are still made before the cost of 20 is compared with the 5 MP
  // left, so this turn also uses three draws.
  chooseMonsterOrder(model, rules(), 4);
  EXPECT_EQ(model._monsterOrderVec.back(), (OrderDate{4, 0, Order_Type_01, 0}));
  EXPECT_EQ(m._curMp, 5);
  // Outside its iq: no skill draw.
  script({60, 0});
  chooseMonsterOrder(model, rules(), 4);
  // Three draws for each of the first two turns and two for this one, the failed roll and the
  // target.
  EXPECT_EQ(draws.ranges.size(), 8u);
}

// The same skill 31 is drawn in each step at a cost of 5, so the MP runs 50, 45, 40, 35.
TEST_F(BattleOrderTest, SleepChaosAndSealChangeAMonstersChoice) {
  place(0);
  place(3, 12);
  RoleBaseInfo& m = place(4, 9);
  m._iq = 100;
  // Sealed with a helping skill drawn: a normal attack on the fellow monster it drew, the MP paid.
  m._fengAddKeep = 1;
  script({0, 1, 0});
  chooseMonsterOrder(model, rules(), 4);
  // The target was drawn for the helping skill, among the monsters, before the seal turned the
  // command into an attack. The skill id stays in the command.
  EXPECT_EQ(model._monsterOrderVec.back(), (OrderDate{4, 3, Order_Type_01, 31}));
  EXPECT_EQ(m._curMp, 45);
  // Chaos: it strikes itself.
  m._fengAddKeep = 0;
  m._luanAddKeep = 1;
  script({0, 1, 0});
  chooseMonsterOrder(model, rules(), 4);
  EXPECT_EQ(model._monsterOrderVec.back(), (OrderDate{4, 4, Order_Type_01, 31}));
  // Asleep: the draws are still made and paid for, nothing is placed, the counts go down.
  m._mianAddKeep = 2;
  script({0, 1, 0});
  // The size is taken before the call because the earlier steps have already left commands in the
  // vector.
  const auto placed = model._monsterOrderVec.size();
  EXPECT_EQ(chooseMonsterOrder(model, rules(), 4), MonsterTurn::Sleeps);
  EXPECT_EQ(model._monsterOrderVec.size(), placed);
  EXPECT_EQ(m._mianAddKeep, 1);
  EXPECT_EQ(m._luanAddKeep, 0);
  EXPECT_EQ(m._curMp, 35);
}

TEST_F(BattleOrderTest, AMonsterWithNobodyToStrikeDoesNothing) {
  place(3, 1);
  // Only one value is scripted, so a target draw over an empty list of heroes would fail the test.
  script({50});
  EXPECT_EQ(chooseMonsterOrder(model, rules(), 3), MonsterTurn::NoTarget);
  EXPECT_TRUE(model._monsterOrderVec.empty());
}

TEST_F(BattleOrderTest, AKillRetargetsOnlyTheAttacksOnTheFallen) {
  place(3)._battleState = BRS_Dead;
  place(5);
  model._friendsOrderVec = {{1, 3, Order_Type_01},
                            {2, 3, Order_Type_01},
                            {2, 3, Order_Type_05, 31},
                            {2, 3, Order_Type_07, 150},
                            {2, 4, Order_Type_03, 30}};
  // The argument names the hero whose commands are changed. Monster 5 is the only one standing, so
  // it takes over the attacks that were aimed at 3.
  changeOrderTarget(model, 2);
  EXPECT_EQ(model._friendsOrderVec[0]._targetPosIndex, 3);  // another hero's command
  EXPECT_EQ(model._friendsOrderVec[1]._targetPosIndex, 5);
  EXPECT_EQ(model._friendsOrderVec[2]._targetPosIndex, 3);  // not an attack on one enemy
  EXPECT_EQ(model._friendsOrderVec[3]._targetPosIndex, 5);
  // Position 4 is empty but not marked dead, and the command aimed there is left as it was.
  EXPECT_EQ(model._friendsOrderVec[4]._targetPosIndex, 4);
}

TEST_F(BattleOrderTest, AnIsSingleZeroWeaponStrikesTheWholeSide) {
  place(0)._equip[EquipIndex_05] = 50;
  place(1)._equip[EquipIndex_05] = 51;
  place(2)._equip[EquipIndex_05] = 404;  // no row: one enemy
  place(3);
  place(4)._battleState = BRS_Dead;
  place(5);
  // The weapon in EquipIndex_05 decides between one target and the whole side, and the fallen
  // monster 4 is left out of the side even though the command names it.
  EXPECT_EQ(orderTargets(model, rules(), {0, 4, Order_Type_01}), (std::vector<int>{3, 5}));
  // A single target is returned as named, even when it has fallen. Replacing it is the work of
  // changeOrderTarget.
  EXPECT_EQ(orderTargets(model, rules(), {1, 4, Order_Type_01}), std::vector<int>{4});
  EXPECT_EQ(orderTargets(model, rules(), {2, 5, Order_Type_01}), std::vector<int>{5});
  // In chaos it aims at itself, so every standing hero is struck.
  EXPECT_EQ(orderTargets(model, rules(), {0, 0, Order_Type_01}), (std::vector<int>{0, 1, 2}));
  EXPECT_EQ(orderTargets(model, rules(), {3, 0, Order_Type_04, 31}), (std::vector<int>{0, 1, 2}));
  EXPECT_EQ(orderTargets(model, rules(), {3, 1, Order_Type_05, 31}), std::vector<int>{1});
}

TEST_F(BattleOrderTest, TheCombinedAttackTakesTheFirstSlotsSkillThenTheSeconds) {
  RoleBaseInfo& hero = place(1);
  // Row 70 exists but holds skill 0, which counts as no skill, so the search goes on to the second
  // slot.
  hero._equip = {70, 71};
  EXPECT_EQ(heJiOrder(model, rules(), 1, 4), (OrderDate{1, 4, Order_Type_10, 32, true}));
  hero._equip = {71, 70};
  EXPECT_EQ(heJiSkillId(model, rules(), 1), 32);
  hero._equip = {70, 404};  // no HeJi rows: a plain normal attack
  // The last field stays true although the command has become a normal attack.
  EXPECT_EQ(heJiOrder(model, rules(), 1, 3), (OrderDate{1, 3, Order_Type_01, 0, true}));
  EXPECT_TRUE(log.contains("warning content: HeJi has no row 404"));
}

TEST_F(BattleOrderTest, AutoBattleSkipsSleepersAndTurnsTheChaoticOnThemselves) {
  place(0)._mianAddKeep = 1;
  place(1)._luanAddKeep = 1;
  place(2);
  place(3)._battleState = BRS_Dead;
  place(4);
  model._friendsOrderVec = {{0, 3, Order_Type_01}};
  model._monsterOrderVec = {{4, 0, Order_Type_01}};
  // Both vectors are emptied before the new commands go in, so hero 0's old command does not
  // survive his sleep. His sleep count still goes down, and hero 2 aims at 4, the first monster
  // standing.
  autoBattleOrders(model);
  EXPECT_EQ(model._friendsOrderVec, (std::vector<OrderDate>{{1, 1, Order_Type_01}, {2, 4, Order_Type_01}}));
  EXPECT_TRUE(model._monsterOrderVec.empty());
  EXPECT_EQ(model.role(0)._mianAddKeep, 0);
}

TEST_F(BattleOrderTest, LineUpsFixedAndDrawnInTheirOrder) {
  const BattleRules r = rules();
  EXPECT_EQ(monsterLineUp(r, r.row<Cfg_Battle>(1)), (std::array<int, 3>{0, 12, 0}));  // 404 has no row
  // Drawn from group 8, whose only candidate with a row is 12: slot 0 fails, slot 1 wins, slot 2 fails.
  script({50, 49, 0, 99});
  EXPECT_EQ(monsterLineUp(r, r.row<Cfg_Battle>(2)), (std::array<int, 3>{0, 12, 0}));
  // The range 0 to 0 proves there is one candidate: monster 1 has a row, but monster_08 does not
  // bring it in.
  EXPECT_EQ(draws.ranges, (std::vector<std::pair<int, int>>{{0, 99}, {0, 99}, {0, 0}, {0, 99}}));
  // All three fail: slot 1 gets a fresh draw.
  script({50, 60, 70, 0});
  EXPECT_EQ(monsterLineUp(r, r.row<Cfg_Battle>(2)), (std::array<int, 3>{0, 12, 0}));
  EXPECT_TRUE(lineUpRefusal(tables, 1).empty());
  EXPECT_TRUE(lineUpRefusal(tables, 2).empty());
  EXPECT_NE(lineUpRefusal(tables, 3), "");  // monster_08 is never read
  // Battle 4 is fixed but names no monster, and battle 5 has no row at all. An empty text means
  // that the battle can start.
  EXPECT_NE(lineUpRefusal(tables, 4), "");
  EXPECT_NE(lineUpRefusal(tables, 5), "");
}

}  // namespace
}  // namespace game
