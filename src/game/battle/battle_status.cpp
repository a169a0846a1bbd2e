/*
 * Works out what a command does to its target's statuses and applies it to the records. rollBuffs
 * turns the command's table row into an Infliction, makes the luck draws and returns changes
 * without writing anything; addBuff then writes them one at a time, and removeBuffs clears
 * statuses directly. Both writes end in setRoleBuff, which finds the fields through kBuffPairs,
 * and countDown later wears the same fields down turn by turn. Status sets, durations, cures and
 * immunities from the tables are packed as four decimal digits and read through statusDigit.
 */
#include "game/battle/battle_status.h"

#include <cmath>

#include "game/core/saturating.h"
#include "game/save/hero_info.h"

namespace game {

namespace {

// Has a 0 in each of the four places that statusDigit reads; the leading 1 is never looked at.
constexpr int kNoStatus = 10000;
// Has a 1 in each of the four places, so it cures poison, chaos, seal and sleep together.
constexpr int kCureAll = 11111;
constexpr int kSkillTheft = 107;

// The digit of a status code for poison (0), chaos (1), seal (2) or sleep (3).
int statusDigit(int code, int index) {
  // Code 1010 gives 1, 0, 1, 0 for the indexes 0 to 3: poison and seal. The index is not checked
  // here, so callers must keep it within 0 to 3.
  static constexpr int kPlace[] = {1000, 100, 10, 1};
  return (code / kPlace[index]) % 10;
}

// The amount and count fields each BuffType writes.
struct BuffPair {
  int RoleBaseInfo::*amount;
  int RoleBaseInfo::*keep;
};
// Indexed by the BuffType value, so the rows must stay in the order of the enum. A raise and a
// lowering of one stat share a pair: the later one replaces the earlier, and the sign of the
// amount tells them apart.
constexpr BuffPair kBuffPairs[] = {{&RoleBaseInfo::_atAddNum, &RoleBaseInfo::_atAddKeep},
                                   {&RoleBaseInfo::_atAddNum, &RoleBaseInfo::_atAddKeep},
                                   {&RoleBaseInfo::_dfAddNum, &RoleBaseInfo::_dfAddKeep},
                                   {&RoleBaseInfo::_dfAddNum, &RoleBaseInfo::_dfAddKeep},
                                   {&RoleBaseInfo::_shenAddNum, &RoleBaseInfo::_shenAddKeep},
                                   {&RoleBaseInfo::_shenAddNum, &RoleBaseInfo::_shenAddKeep},
                                   {&RoleBaseInfo::_duAddNum, &RoleBaseInfo::_duAddKeep},
                                   {&RoleBaseInfo::_luanAddNum, &RoleBaseInfo::_luanAddKeep},
                                   {&RoleBaseInfo::_fengAddNum, &RoleBaseInfo::_fengAddKeep},
                                   {&RoleBaseInfo::_mianAddNum, &RoleBaseInfo::_mianAddKeep}};

// What a command may leave on its target.
struct Infliction {
  // The zero defaults mean "nothing": no digit of the status is 1, and an effect of 0 is neither a
  // raise nor a lowering.
  int status = 0;
  int keep = 0;
  float gongEff = 0, fangEff = 0, suEff = 0;
  int gongHuihe = 0, fangHuihe = 0, suHuihe = 0;
};

// A template because skill rows and item rows are different types that share these column names.
template <class Row>
void takeStatChanges(Infliction& what, const Row& row) {
  what.gongEff = row.gongEff;
  what.gongHuihe = row.gongHuihe;
  what.fangEff = row.fangEff;
  what.fangHuihe = row.fangHuihe;
  what.suEff = row.suEff;
  what.suHuihe = row.suHuihe;
}

Infliction inflictionOf(const BattleModel& model, const BattleRules& rules, const OrderDate& order,
                        int tarPosIndex) {
  Infliction what;
  const RoleBaseInfo& attacker = model.role(order._selfPosIndex);
  switch (order._orderType) {
    case Order_Type_01:
      // A chaotic participant striking itself leaves nothing.
      if (order._selfPosIndex == tarPosIndex) break;
      // A plain attack takes its status from the monster's own row or from the item in the hero's
      // slot EquipIndex_05. With that slot empty the result keeps its zeros.
      if (!isHeroPos(order._selfPosIndex)) {
        const Cfg_Monster& monster = rules.row<Cfg_Monster>(attacker._roleId);
        what.status = monster.puGongBuff;
        what.keep = monster.buffKeep;
      } else if (const int weapon = attacker._equip[EquipIndex_05]) {
        const Cfg_Equipment& item = rules.row<Cfg_Equipment>(weapon);
        what.status = item.buff;
        what.keep = item.buffKeep;
      }
      break;
    case Order_Type_03:
    case Order_Type_02:
    case Order_Type_05:
    case Order_Type_04: {
      const Cfg_Skill& skill = rules.row<Cfg_Skill>(order._orderId);
      what.status = skill.buff;
      what.keep = skill.buffKeep;
      takeStatChanges(what, skill);
      break;
    }
    case Order_Type_06:
    case Order_Type_07: {
      // Thrown items bring only statuses and used items only stat changes, while a skill row can
      // bring both.
      const Cfg_Throw& thrown = rules.row<Cfg_Throw>(order._orderId);
      what.status = thrown.buff;
      what.keep = thrown.buffKeep;
      break;
    }
    case Order_Type_08:
    case Order_Type_09:
      takeStatChanges(what, rules.row<Cfg_UseObject>(order._orderId));
      break;
    default:
      break;
  }
  return what;
}

}  // namespace

void setRoleBuff(RoleBaseInfo& role, BuffType buffType, int buffKeep, int ValueNum) {
  // Keeps the table index in bounds; a default BuffChange, whose type is Buff_Type_10, ends here
  // too.
  if (buffType < Buff_Type_0 || buffType > Buff_Type_9) return;
  const BuffPair& pair = kBuffPairs[buffType];
  role.*pair.amount = ValueNum;
  role.*pair.keep = buffKeep;
}

namespace {
// The amount outlives the count by one call: with a count of 2, the first two calls leave 1 and 0,
// and the third clears the amount.
void countDown(RoleBaseInfo& role, const BuffPair& pair) {
  if (role.*pair.keep > 0)
    --(role.*pair.keep);
  else
    role.*pair.amount = 0;
}
}  // namespace

void roleAction(RoleBaseInfo& role) {
  // One type stands for each pair. Adding Buff_Type_1, 3 or 5 would count the same fields down
  // twice in a turn.
  for (BuffType type : {Buff_Type_0, Buff_Type_2, Buff_Type_4, Buff_Type_7, Buff_Type_8, Buff_Type_9})
    countDown(role, kBuffPairs[type]);
}

void duAction(RoleBaseInfo& role) {
  countDown(role, kBuffPairs[Buff_Type_6]);
}

int getMianYi(const BattleModel& model, const BattleRules& rules, int posIndex, int mianYiIndex) {
  if (mianYiIndex < 0 || mianYiIndex >= kMianYiCount) return 0;
  const RoleBaseInfo& r = model.role(posIndex);
  if (!isHeroPos(posIndex)) {
    // An empty monster slot has no table row to read, so it gets the code without immunities.
    const int code = r._roleId == 0 ? kNoStatus : rules.row<Cfg_Monster>(r._roleId).mianYi;
    return statusDigit(code, mianYiIndex);
  }
  for (int equipId : r._equip)
    if (equipId != 0 && statusDigit(rules.row<Cfg_Equipment>(equipId).mianYi, mianYiIndex) == 1) return 1;
  return 0;
}

// Luck 30 against 10 gives 30 / 40, or 75 percent; two values below 2 give 50. Raising both to at
// least 1 also keeps the divisor above zero.
float luckChance(int attackerLuck, int targetLuck) {
  const float ca = static_cast<float>(attackerLuck < 2 ? 1 : attackerLuck);
  const float ct = static_cast<float>(targetLuck < 2 ? 1 : targetLuck);
  return std::fabs(ca / (ct + ca) * 100.0f);
}

bool luckRoll(const BattleRules& rules, int attackerLuck, int targetLuck) {
  // The comparison is strict, so a chance of 75 wins on the draws 0 to 74, exactly 75 of the 100.
  return luckChance(attackerLuck, targetLuck) > static_cast<float>(rules.draw(0, 99));
}

std::vector<BuffChange> rollBuffs(const BattleModel& model, const BattleRules& rules,
                                  const OrderDate& orderDate, int tarPosIndex) {
  const Infliction what = inflictionOf(model, rules, orderDate, tarPosIndex);
  const RoleBaseInfo& attacker = model.role(orderDate._selfPosIndex);
  const RoleBaseInfo& target = model.role(tarPosIndex);
  auto roll = [&] { return luckRoll(rules, attacker._iXingYun, target._iXingYun); };
  std::vector<BuffChange> changes;
  // A raise always holds; a lowering only on a won roll. The amount is a share of the target's own value.
  auto statChange = [&](float eff, int huihe, int base, BuffType up, BuffType down) {
    // An effect of -0.25 on a base of 50 gives -12.5, stored as -12. An effect of 0 adds no change
    // and makes no draw.
    if (eff > 0)
      changes.push_back({up, huihe, truncToInt(eff * static_cast<float>(base))});
    else if (eff < 0 && roll())
      changes.push_back({down, huihe, truncToInt(eff * static_cast<float>(base))});
  };
  // The base is the plain stat without the amount of a running change, so repeating a raise does
  // not compound it.
  statChange(what.gongEff, what.gongHuihe, target._iAt, Buff_Type_0, Buff_Type_1);
  statChange(what.fangEff, what.fangHuihe, target._iDf, Buff_Type_2, Buff_Type_3);
  statChange(what.suEff, what.suHuihe, target._iShenFa, Buff_Type_4, Buff_Type_5);
  for (int i = 0; i < kMianYiCount; ++i) {
    // Any digit other than 1 inflicts nothing and uses up no draw.
    if (statusDigit(what.status, i) != 1) continue;
    // The roll is drawn before the immunity is consulted.
    if (roll() && getMianYi(model, rules, tarPosIndex, i) != 1)
      changes.push_back({static_cast<BuffType>(Buff_Type_6 + i), statusDigit(what.keep, i), 1});
  }
  return changes;
}

void addBuff(RoleBaseInfo& target, const BuffChange& change) {
  if (change.type == Buff_Type_10 || target._battleState == BRS_Dead) return;
  setRoleBuff(target, change.type, change.keep, change.value);
  if (change.type == Buff_Type_9) target._battleState = BRS_Stand;
}

std::vector<BuffType> removeBuffs(const BattleModel& /*model*/, const BattleRules& rules,
                                  const OrderDate& orderDate, RoleBaseInfo& target) {
  int cure = 0;
  switch (orderDate._orderType) {
    case Order_Type_03:
    case Order_Type_02:
    case Order_Type_05:
    case Order_Type_04:
      cure = rules.row<Cfg_Skill>(orderDate._orderId).buffRemove;
      break;
    case Order_Type_08:
    case Order_Type_09:
      cure = rules.row<Cfg_UseObject>(orderDate._orderId).buffRemove;
      break;
    case Order_Type_10:
    case Order_Type_11:
      // These orders cure everything on a fallen target and nothing on a standing one. The state
      // is read before the loop, because the loop may change it.
      cure = target._battleState == BRS_Dead ? kCureAll : kNoStatus;
      break;
    default:
      break;
  }
  std::vector<BuffType> removed;
  for (int i = 0; i < kMianYiCount; ++i) {
    if (statusDigit(cure, i) != 1) continue;
    const auto type = static_cast<BuffType>(Buff_Type_6 + i);
    // Cleared and reported whether or not the target had the status, so the result lists what the
    // command cures, not what was present.
    setRoleBuff(target, type, 0, 0);
    // Waking stands the participant up: this is what brings a fallen ally back.
    if (type == Buff_Type_9) target._battleState = BRS_Stand;
    removed.push_back(type);
  }
  return removed;
}

int rollSteal(const BattleModel& model, const BattleRules& rules, const OrderDate& orderDate,
              RoleBaseInfo& target) {
  if (orderDate._orderType != Order_Type_03 || orderDate._orderId != kSkillTheft || target._stealNum <= 0)
    return 0;
  const int loot = rules.row<Cfg_Monster>(target._roleId).stealObject;
  if (loot == 0) return 0;  // nothing to steal: no roll
  if (!luckRoll(rules, model.role(orderDate._selfPosIndex)._iXingYun, target._iXingYun)) return 0;
  // Only a won roll uses up a unit; after a lost one the theft can be tried again.
  --target._stealNum;
  return loot;
}

int dunHurt(RoleBaseInfo& role) {
  // From 103 HP the loss is 25, leaving 78. At 3 HP or less it is 0, so poison alone cannot bring
  // a participant down.
  const int loss = truncToInt(static_cast<float>(role._curHp) * 0.25f);
  role._curHp -= loss;
  return loss;
}

HuiFuGain huiFuGainOf(const RoleBaseInfo& role) {
  HuiFuGain gain;
  // The two slots add up: items 84 and 87 together give 60 HP and 30 MP. The record is only read
  // here; the caller applies the gain.
  for (int slot : {EquipIndex_01, EquipIndex_02}) {
    switch (role._equip[slot]) {
      case 81:
        gain.mp += 10;
        break;
      case 84:
        gain.hp += 30;
        gain.mp += 30;
        break;
      case 86:
        gain.mp += 30;
        break;
      case 87:
        gain.hp += 30;
        break;
      default:
        break;
    }
  }
  return gain;
}

bool useForeverProp(BattleModel& model, const BattleRules& rules, int roleIndex, int propId) {
  const int kind = rules.row<Cfg_BagObj>(propId).type;
  // Checked before the UseObject row is read, so an item of another kind leaves the hero's record
  // untouched.
  if (roleIndex < 0 || roleIndex >= kBattleSideSize || kind < 18 || kind > 21) return false;
  const Cfg_UseObject& item = rules.row<Cfg_UseObject>(propId);
  applyStatBonus(statsOf(model._selfInfoArray[roleIndex]), item);
  return true;
}

}  // namespace game
