/*
 * Checks the HP and MP arithmetic of a battle: what a command does to its target and what a drain
 * gives back to the caster. Each test fills participant records, scripts the values the random
 * generator will hand out, builds a command and compares the number that results. Positions 0 to 2
 * are heroes and 3 to 5 monsters. The script is a queue, so a value must be added before the call
 * that draws it, and one left over would reach the next draw of the same test.
 */
#include "game/battle/battle_damage.h"

#include "battle_rules_fixture.h"
#include "game/battle/battle_status.h"

namespace game {
namespace {

using testing_support::row;
using testing_support::table;

class BattleDamageTest : public testing_support::BattleRulesFixture {
 protected:
  void SetUp() override {
    // Skill 39, items 164 and 181 and the revival ids have no rows here, so the amounts expected
    // of them cannot come from these tables.
    useTables({{"Skill", table(row(5, {{"type", "1"}, {"hpChange", "100"}}) + row(11, {{"type", "2"}}) +
                               row(107, {{"type", "1"}, {"hpChange", "500"}}) +
                               row(20, {{"type", "3"}, {"hpChange", "40"}}))},
               {"Throw", table(row(149, {{"type", "1"}, {"hpChange", "60"}}) + row(150, {{"type", "2"}}))},
               {"UseObject", table(row(30, {{"type", "1"}, {"hp", "25"}, {"mp", "7"}}))}});
  }
  // The attacker is position 0, and the target goes in twice: as the position the command names
  // and as the participant being hit. Where the two must differ, a test calls getHurtNum itself.
  int hurt(OrderType type, int id, int target = 3) {
    return getHurtNum(model, rules(), {0, target, type, id, false}, target);
  }
};

TEST_F(BattleDamageTest, NormalAttackScalesByDefenceAndAddsTheLevelDraw) {
  // The cases fit a divisor of 1 + defence / 15: defence 300 gives 10 / 21 = 0.476, and defence
  // -15 gives zero.
  struct Case {
    int at, df, lv, drawn;
    bool defending;
    int expected;
  } cases[] = {
      {100, 15, 0, 0, false, 50},  // 100 × 1/2
      {10, 300, 0, 0, false, 1},   // 0.476: at least 1
      {10, 300, 0, 0, true, 0},    // halved after the minimum
      {100, 20, 5, 3, false, 45},  // float division: 100 / 2.3333 = 42, plus 3
      {10, -15, 0, 0, false, 1},   // a zero divisor gives no number: the minimum
      {100, 15, 4, 4, true, 27},   // (50 + 4) / 2
  };
  for (const Case& c : cases) {
    RoleBaseInfo& a = place(0);
    a._iAt = c.at;
    a._lv = c.lv;
    RoleBaseInfo& d = place(3);
    d._iDf = c.df;
    d._battleState = c.defending ? BRS_Defence : BRS_Stand;
    script({c.drawn});
    EXPECT_EQ(hurt(Order_Type_01, 0), c.expected) << c.at << " vs " << c.df;
    // Even at level 0 a draw is requested, with the range 0 to 0, so each case uses up its
    // scripted value.
    EXPECT_EQ(draws.ranges.back(), std::make_pair(0, c.lv));
  }
}

TEST_F(BattleDamageTest, TheStatChangesCountInAttackAndDefence) {
  // 60 + 40 makes attack 100 and 30 - 15 makes defence 15, hence 100 / 2 = 50. Without the changes
  // it would be 60 / 3 = 20.
  place(0)._iAt = 60;
  model.role(0)._atAddNum = 40;
  place(3)._iDf = 30;
  model.role(3)._dfAddNum = -15;
  script({0});
  EXPECT_EQ(hurt(Order_Type_01, 0), 50);
}

TEST_F(BattleDamageTest, OffensiveSkillsWeighAttackAndSpirit) {
  // The cases fit ((attack - defence) / 1000 + own spirit / (own + target's spirit)) × hpChange +
  // draw. Attack 0 against defence 2000 gives (-2 + 0.5) × 100 = -150 before the draw.
  struct Case {
    int at, df, lingA, lingT, drawn, id;
    int expected;
  } cases[] = {
      {50, 50, 1, 1, 7, 5, 57},     // (0 + 0.5) × 100 + 7
      {0, 2000, 1, 1, 150, 5, 1},   // 150 − 150 = 0: at least 1
      {0, 2000, 1, 1, 160, 5, 10},  // the draw outweighs the loss
      {0, 0, 0, 3, 0, 5, 25},       // spirit below 2 counts as 1: 1 / 4
      {1, 9000, 1, 1, 2, 11, 300},  // skill 11 always deals 300
      {900, 0, 9, 1, 2, 107, 1},    // the theft always deals 1
  };
  for (const Case& c : cases) {
    RoleBaseInfo& a = place(0);
    a._iAt = c.at;
    a._iLingLi = c.lingA;
    a._lv = 200;
    RoleBaseInfo& d = place(3);
    d._iDf = c.df;
    d._iLingLi = c.lingT;
    script({c.drawn});
    EXPECT_EQ(hurt(Order_Type_03, c.id), c.expected) << "skill " << c.id << " draw " << c.drawn;
  }
  // The fixed 300 of skill 11 is still halved by defending.
  place(3)._battleState = BRS_Defence;
  script({0});
  EXPECT_EQ(hurt(Order_Type_02, 11), 150);
}

TEST_F(BattleDamageTest, ThrowablesItemsAndHelpingSkillsTakeTheirRowsAmount) {
  place(0);
  RoleBaseInfo& t = place(3);
  t._iDf = 5000;
  t._battleState = BRS_Defence;  // neither defence nor defending reduces a throwable
  EXPECT_EQ(hurt(Order_Type_07, 149), 60);
  place(1)._maxHp = 380;
  EXPECT_EQ(hurt(Order_Type_05, 20, 1), 40);
  EXPECT_EQ(hurt(Order_Type_09, 30, 1), 25);
  // Item 181 heals the maximum of the position the command names: 0 for a command on every ally.
  place(2)._maxHp = 90;
  model.role(0)._maxHp = 333;
  EXPECT_EQ(getHurtNum(model, rules(), {0, 0, Order_Type_08, 181, false}, 2), 333);
  // Skill 5 has a row, yet an unknown order type gives 0 and not the minimum of 1 that attacks
  // have.
  EXPECT_EQ(hurt(static_cast<OrderType>(12), 5), 0);
  EXPECT_TRUE(draws.ranges.empty());
}

TEST_F(BattleDamageTest, RevivingHealsItsShareOfTheMaximum) {
  place(0);
  place(1)._maxHp = 205;
  // The id picks the share: 15 % of 205 is 30.75, 30 % is 61.5 and 50 % is 102.5, each truncated.
  // An id without a share gives 1, even item 181, which heals a whole maximum under Order_Type_08.
  struct Case {
    OrderType type;
    int id, expected;
  } cases[] = {{Order_Type_10, 104, 30}, {Order_Type_10, 105, 61},  {Order_Type_10, 106, 102},
               {Order_Type_11, 178, 30}, {Order_Type_11, 180, 102}, {Order_Type_10, 103, 1},
               {Order_Type_11, 181, 1}};
  for (const Case& c : cases) EXPECT_EQ(hurt(c.type, c.id, 1), c.expected) << c.id;
  model.role(1)._maxHp = 3;  // 15 % of 3 truncates to 0: at least 1
  EXPECT_EQ(hurt(Order_Type_10, 104, 1), 1);
}

TEST_F(BattleDamageTest, MpChangesOfDrainsAndItems) {
  place(0);
  place(1)._maxMp = 77;
  const BattleRules r = rules();
  EXPECT_EQ(getMpChangeNum(model, r, {0, 3, Order_Type_03, 39, false}, 3), -80);
  EXPECT_EQ(getMpChangeNum(model, r, {0, 3, Order_Type_03, 5, false}, 3), 0);
  // The participant hit is 5 while the command names 4, and the loss still applies.
  EXPECT_EQ(getMpChangeNum(model, r, {0, 4, Order_Type_06, 150, false}, 5), -250);
  EXPECT_EQ(getMpChangeNum(model, r, {0, 1, Order_Type_09, 164, false}, 1), 77);
  EXPECT_EQ(getMpChangeNum(model, r, {0, 1, Order_Type_09, 30, false}, 1), 7);
  EXPECT_EQ(getMpChangeNum(model, r, {0, 1, Order_Type_05, 20, false}, 1), 0);
}

TEST_F(BattleDamageTest, DrainsAndSkill11FeedTheCaster) {
  // casterGain gets neither model nor tables, so these gains depend on the command and the target
  // position alone.
  struct Case {
    OrderDate order;
    int target;
    CasterGain gain;
  } cases[] = {
      {{0, 4, Order_Type_07, 149}, 4, {180, 0}}, {{0, 4, Order_Type_07, 150}, 4, {0, 250}},
      {{0, 3, Order_Type_06, 149}, 5, {}},  // thrown at every enemy: no drain
      {{0, 3, Order_Type_02, 11}, 5, {300, 0}},  {{0, 3, Order_Type_03, 11}, 3, {}},
      {{3, 0, Order_Type_02, 11}, 1, {}},  // on the heroes' side: nothing
  };
  for (const Case& c : cases) EXPECT_EQ(casterGain(c.order, c.target), c.gain) << c.order._orderId;
}

}  // namespace
}  // namespace game
