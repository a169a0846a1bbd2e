/*
 * Works out what one battle order does to one target: the HP amount, the MP change and what the
 * caster gains. getHurtNum picks a formula or a table value by order type and then applies the
 * halving for defenders; getMpChangeNum and casterGain are asked separately. Nothing here alters
 * the model, so applying the results is left to the caller. Random draws and table rows come from
 * BattleRules.
 */
#include "game/battle/battle_damage.h"

#include <algorithm>
#include <array>

#include "game/core/saturating.h"

namespace game {

namespace {

// Reviving skills 104 to 106 and reviving items 178 to 180 heal these shares of the maximum HP.
constexpr std::array<float, 3> kReviveShare = {0.15f, 0.30f, 0.50f};

// An _orderId is a skill, a throwable or an item depending on the order type, so these ids must be
// compared only under the matching type.
constexpr int kSkillAlways300 = 11;
constexpr int kSkillTheft = 107;
constexpr int kSkillMpDrain = 39;
constexpr int kThrowHpDrain = 149;
constexpr int kThrowMpDrain = 150;
constexpr int kItemFullMp = 164;
constexpr int kItemFullHp = 181;

int attackOf(const RoleBaseInfo& r) {
  return satAdd(r._iAt, r._atAddNum);
}
int defenceOf(const RoleBaseInfo& r) {
  return satAdd(r._iDf, r._dfAddNum);
}
// Spirit below 2 counts as 1.
float spiritOf(const RoleBaseInfo& r) {
  // The floor of 1 also keeps the sum of two spirits at 2 or more, so offensiveSkill never divides
  // by zero.
  return static_cast<float>(r._iLingLi < 2 ? 1 : r._iLingLi);
}

// Defence divides the attack instead of being subtracted, and the draw is added afterwards. Attack
// 100 against defence 30 with a draw of 2 gives 100 / 3 + 2 = 35.33, so 35.
int normalAttack(const RoleBaseInfo& a, const RoleBaseInfo& d, const BattleRules& rules) {
  const int drawn = rules.draw(0, a._lv);
  const float defence = static_cast<float>(defenceOf(d));
  const float x =
      static_cast<float>(attackOf(a)) * (1.0f / (defence / 15.0f + 1.0f)) + static_cast<float>(drawn);
  return std::max(truncToInt(x), 1);
}

int offensiveSkill(const RoleBaseInfo& a, const RoleBaseInfo& d, const BattleRules& rules, int skillId) {
  // Drawn before the fixed results return, so those skills use up a draw as well; moving it would
  // shift the later draws of a seeded sequence.
  const int drawn = rules.draw(0, a._lv);
  if (skillId == kSkillAlways300) return 300;
  if (skillId == kSkillTheft) return 1;
  const float la = spiritOf(a);
  const float lt = spiritOf(d);
  // Subtracted in 64 bits because the difference of two extreme ints would overflow. With attack
  // 350, defence 100, spirits 30 and 10, hpChange 80 and a draw of 3: (0.25 + 0.75) * 80 + 3 = 83.
  const float edge = static_cast<float>(std::int64_t{attackOf(a)} - defenceOf(d)) / 1000.0f;
  const float y = (edge + la / (la + lt)) * static_cast<float>(rules.row<Cfg_Skill>(skillId).hpChange);
  const int amount = satAdd(drawn, truncToInt(y));
  return amount <= 0 ? 1 : amount;
}

// The share is an index into kReviveShare; one outside it revives with 1 HP. Skill 106 gives index
// 2, so a maximum of 201 HP yields 100.5, cut to 100.
int revive(const BattleModel& model, const OrderDate& order, int share) {
  if (share < 0 || share >= static_cast<int>(kReviveShare.size())) return 1;
  const float maxHp = static_cast<float>(model.role(order._targetPosIndex)._maxHp);
  return std::max(truncToInt(kReviveShare[share] * maxHp), 1);
}

int hpAmount(const BattleModel& model, const BattleRules& rules, const OrderDate& order, int tarPosIndex) {
  const RoleBaseInfo& a = model.role(order._selfPosIndex);
  const RoleBaseInfo& d = model.role(tarPosIndex);
  switch (order._orderType) {
    case Order_Type_01:
      return normalAttack(a, d, rules);
    case Order_Type_03:
    case Order_Type_02:
      return offensiveSkill(a, d, rules, order._orderId);
    case Order_Type_05:
    case Order_Type_04:
      // Taken straight from the table: no draw, no minimum of 1, and the caster's values play no
      // part.
      return rules.row<Cfg_Skill>(order._orderId).hpChange;
    case Order_Type_06:
    case Order_Type_07:
      return rules.row<Cfg_Throw>(order._orderId).hpChange;
    case Order_Type_08:
    case Order_Type_09:
      // The whole maximum, whatever HP the target has now. It is read from the order's own target,
      // not from tarPosIndex.
      if (order._orderId == kItemFullHp) return model.role(order._targetPosIndex)._maxHp;
      return rules.row<Cfg_UseObject>(order._orderId).hp;
    case Order_Type_10:
      return revive(model, order, order._orderId - 104);
    case Order_Type_11:
      return revive(model, order, order._orderId - 178);
  }
  return 0;
}

}  // namespace

int getHurtNum(const BattleModel& model, const BattleRules& rules, const OrderDate& orderDate,
               int tarPosIndex) {
  const int amount = hpAmount(model, rules, orderDate, tarPosIndex);
  // Throws, items and the other skill types keep their full amount against a defender. A halved 35
  // becomes 17.
  const bool halvedType = orderDate._orderType == Order_Type_01 || orderDate._orderType == Order_Type_03 ||
                          orderDate._orderType == Order_Type_02;
  // The halving comes after the minimum of 1, so a defending target can take 0.
  if (halvedType && model.role(tarPosIndex)._battleState == BRS_Defence)
    return truncToInt(static_cast<float>(amount) * 0.5f);
  return amount;
}

// The gains are fixed and don't depend on the damage dealt, so a defending target doesn't reduce
// them. A hero as target gives the caster nothing.
CasterGain casterGain(const OrderDate& orderDate, int tarPosIndex) {
  if (isHeroPos(tarPosIndex)) return {};
  if (orderDate._orderType == Order_Type_07 && orderDate._orderId == kThrowHpDrain) return {180, 0};
  if (orderDate._orderType == Order_Type_07 && orderDate._orderId == kThrowMpDrain) return {0, 250};
  if (orderDate._orderType == Order_Type_02 && orderDate._orderId == kSkillAlways300) return {300, 0};
  return {};
}

// Losses are negative and restored MP comes from the item's row. The 250 taken by kThrowMpDrain
// matches the 250 in casterGain, so change both together.
int getMpChangeNum(const BattleModel& model, const BattleRules& rules, const OrderDate& orderDate,
                   int /*tarPosIndex*/) {
  switch (orderDate._orderType) {
    case Order_Type_03:
    case Order_Type_02:
      return orderDate._orderId == kSkillMpDrain ? -80 : 0;
    case Order_Type_06:
    case Order_Type_07:
      return orderDate._orderId == kThrowMpDrain ? -250 : 0;
    case Order_Type_08:
    case Order_Type_09:
      if (orderDate._orderId == kItemFullMp) return model.role(orderDate._targetPosIndex)._maxMp;
      return rules.row<Cfg_UseObject>(orderDate._orderId).mp;
    default:
      return 0;
  }
}

}  // namespace game
