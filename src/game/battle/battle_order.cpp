/*
 * Decides who acts next, with which command and on whom. Heroes' commands lie in _friendsOrderVec
 * before the order is built; a monster adds its own through chooseMonsterOrder when its turn
 * comes. sortIndex puts those still to act in order, getCurOrderDate looks up the command of the
 * first one, and orderTargets turns it into positions. The lists in BattleModel are the shared
 * state, so commands of a past round must be cleared before a new one.
 */
#include "game/battle/battle_order.h"

#include <algorithm>
#include <array>

#include "game/battle/battle_status.h"
#include "game/core/saturating.h"
#include "game/save/hero_info.h"

namespace game {

OrderType skillOrderType(const BattleRules& rules, int skillId) {
  // The skill table stores OrderType values directly, so renumbering the enum would change what
  // the skills do.
  return static_cast<OrderType>(rules.row<Cfg_Skill>(skillId).type);
}

OrderType throwOrderType(const BattleRules& rules, int throwId) {
  return rules.row<Cfg_Throw>(throwId).type == 1 ? Order_Type_07 : Order_Type_06;
}

OrderType useObjectOrderType(const BattleRules& rules, int useObjectId) {
  const int type = rules.row<Cfg_UseObject>(useObjectId).type;
  return type == 1 ? Order_Type_09 : type == 10 ? Order_Type_11 : Order_Type_08;
}

namespace {

bool hasPassed(const BattleModel& model, int posIndex) {
  return std::find(model._passedRoleVec.begin(), model._passedRoleVec.end(), posIndex) !=
         model._passedRoleVec.end();
}

bool hasCommand(const BattleModel& model, int posIndex) {
  return std::any_of(model._friendsOrderVec.begin(), model._friendsOrderVec.end(),
                     [posIndex](const OrderDate& order) { return order._selfPosIndex == posIndex; });
}

}  // namespace

void sortIndex(BattleModel& model) {
  model._shenFaSortVector.clear();
  for (int pos = 0; pos < kBattlePosCount; ++pos) {
    // Since fallen and passed participants are left out on every rebuild, sorting again in
    // mid-round is possible and picks up changed agility.
    if (!model.isLiving(pos) || hasPassed(model, pos)) continue;
    // Monsters choose their command when their turn comes; heroes act only with one.
    if (isHeroPos(pos) && !hasCommand(model, pos)) continue;
    const RoleBaseInfo& r = model.role(pos);
    // The temporary agility change counts too: 20 with a change of -5 sorts as 15.
    model._shenFaSortVector.emplace_back(pos, satAdd(r._iShenFa, r._shenAddNum));
  }
  // The slowest first; equal agility keeps heroes before monsters and lower positions first.
  std::stable_sort(model._shenFaSortVector.begin(), model._shenFaSortVector.end(),
                   [](const auto& a, const auto& b) { return a.second < b.second; });
}

OrderDate getCurOrderDate(const BattleModel& model) {
  if (model._shenFaSortVector.empty()) return {};
  const int pos = model._shenFaSortVector.front().first;
  const std::vector<OrderDate>& orders = isHeroPos(pos) ? model._friendsOrderVec : model._monsterOrderVec;
  // The first match wins, so an old command of the same participant would hide a newer one
  // appended behind it.
  const auto found = std::find_if(orders.begin(), orders.end(),
                                  [pos](const OrderDate& order) { return order._selfPosIndex == pos; });
  return found == orders.end() ? OrderDate{} : *found;
}

int firstLivingMonster(const BattleModel& model) {
  for (int pos = kFirstMonsterPos; pos < kBattlePosCount; ++pos)
    if (model.isLiving(pos)) return pos;
  return -1;
}

std::vector<int> livingOnSide(const BattleModel& model, int sidePosIndex) {
  const int first = isHeroPos(sidePosIndex) ? 0 : kFirstMonsterPos;
  std::vector<int> living;
  for (int pos = first; pos < first + kBattleSideSize; ++pos)
    if (model.isLiving(pos)) living.push_back(pos);
  return living;
}

bool isSingleTarget(const BattleModel& model, const BattleRules& rules, const OrderDate& orderDate) {
  switch (orderDate._orderType) {
    case Order_Type_03:
    case Order_Type_05:
    case Order_Type_07:
    case Order_Type_09:
    case Order_Type_10:
    case Order_Type_11:
      return true;
    case Order_Type_01: {
      if (!isHeroPos(orderDate._selfPosIndex)) return true;
      const int weapon = model.role(orderDate._selfPosIndex)._equip[EquipIndex_05];
      if (weapon == 0) return true;
      // A weapon without a row strikes one enemy, as any weapon of the usual kind.
      const Cfg_Equipment* row = rules.tables.GetCfg_Equipment(weapon);
      // Called just to log the missing row. Its zero record cannot be used for the answer, because
      // isSingle 0 would mean the whole side.
      if (!row) rules.row<Cfg_Equipment>(weapon);
      return !row || row->isSingle != 0;
    }
    default:
      return false;
  }
}

std::vector<int> orderTargets(const BattleModel& model, const BattleRules& rules,
                              const OrderDate& orderDate) {
  // A single target is returned even if it has fallen since the command was given;
  // changeOrderTarget is what redirects a hero's command.
  if (isSingleTarget(model, rules, orderDate)) return {orderDate._targetPosIndex};
  return livingOnSide(model, orderDate._targetPosIndex);
}

void changeOrderTarget(BattleModel& model, int posIndex) {
  // With monster 3 fallen and 4 and 5 standing, a blow aimed at 3 turns to 4, while one aimed at 5
  // stays. With no monster standing the commands are left as they are.
  const int living = firstLivingMonster(model);
  if (living < 0) return;
  for (OrderDate& order : model._friendsOrderVec) {
    if (order._selfPosIndex != posIndex) continue;
    const bool aimsAtOneEnemy = order._orderType == Order_Type_01 || order._orderType == Order_Type_03 ||
                                order._orderType == Order_Type_07;
    // A target on the hero side, such as a chaotic hero's own position, is not redirected.
    if (aimsAtOneEnemy && !isHeroPos(order._targetPosIndex) &&
        model.role(order._targetPosIndex)._battleState == BRS_Dead)
      order._targetPosIndex = living;
  }
}

namespace {

std::vector<int> monsterSkills(const Cfg_Monster& m) {
  const std::array<int, 11> fields = {m.skill_01, m.skill_02, m.skill_03, m.skill_04, m.skill_05, m.skill_06,
                                      m.skill_07, m.skill_08, m.skill_09, m.skill_10, m.skill_11};
  std::vector<int> skills;
  for (int id : fields)
    if (id != 0) skills.push_back(id);
  return skills;
}

int drawOne(const BattleRules& rules, const std::vector<int>& from) {
  // The list must not be empty: the upper bound would be -1. Both callers check first.
  return from[rules.draw(0, static_cast<int>(from.size()) - 1)];
}

}  // namespace

MonsterTurn chooseMonsterOrder(BattleModel& model, const BattleRules& rules, int posIndex) {
  RoleBaseInfo& self = model.role(posIndex);
  OrderDate order{posIndex, posIndex, Order_Type_01, 0, false};
  // The draw has 100 values, so an iq of 30 tries a skill in 30 of 100 turns, 0 in none and 100 in
  // all.
  if (rules.draw(0, 99) < self._iq) {
    const std::vector<int> skills = monsterSkills(rules.row<Cfg_Monster>(self._roleId));
    if (!skills.empty()) {
      const int skillId = drawOne(rules, skills);
      const Cfg_Skill& skill = rules.row<Cfg_Skill>(skillId);
      // A monster that cannot pay attacks instead.
      if (self._curMp >= skill.costMp) {
        // The inner max keeps the upper bound from falling below 0, since std::clamp needs ordered
        // bounds. With 12 MP and a cost of 5, 7 remain.
        self._curMp = std::clamp(satSub(self._curMp, skill.costMp), 0, std::max(self._maxMp, 0));
        order._orderType = static_cast<OrderType>(skill.type);
        order._orderId = skillId;
      }
    }
  }
  // Attacks and offensive skills aim at a hero, everything else at a fellow monster (itself included).
  const std::vector<int> targets =
      livingOnSide(model, order._orderType <= Order_Type_02 ? 0 : kFirstMonsterPos);
  if (targets.empty()) return MonsterTurn::NoTarget;
  order._targetPosIndex = drawOne(rules, targets);
  // The MP paid stays paid.
  if (self._mianAddKeep >= 1) {
    roleAction(self);
    duAction(self);
    return MonsterTurn::Sleeps;
  }
  // Chaos aims the blow at the monster itself, replacing the drawn target.
  if (self._luanAddKeep >= 1) order._targetPosIndex = posIndex;
  // A sealed monster keeps the target drawn for its skill: a helping skill turns into a blow on a friend.
  if (self._luanAddKeep >= 1 || self._fengAddKeep >= 1) order._orderType = Order_Type_01;
  model._monsterOrderVec.push_back(order);
  return MonsterTurn::Acts;
}

int heJiSkillId(const BattleModel& model, const BattleRules& rules, int heroIndex) {
  const RoleBaseInfo& hero = model._selfInfoArray.at(heroIndex);
  int skillId = 0;
  if (const int first = hero._equip[EquipIndex_01]) skillId = rules.row<Cfg_HeJi>(first).skillId;
  // The second slot is asked when the first is empty, has no HeJi row or has a row without a
  // skill.
  if (skillId == 0)
    if (const int second = hero._equip[EquipIndex_02]) skillId = rules.row<Cfg_HeJi>(second).skillId;
  return skillId;
}

OrderDate heJiOrder(const BattleModel& model, const BattleRules& rules, int heroIndex, int targetPosIndex) {
  const int skillId = heJiSkillId(model, rules, heroIndex);
  // Without a skill the combined attack becomes a normal attack, still marked as combined by the
  // last field.
  const OrderType type = skillId == 0 ? Order_Type_01 : skillOrderType(rules, skillId);
  return {heroIndex, targetPosIndex, type, skillId, true};
}

void autoBattleOrders(BattleModel& model) {
  model._friendsOrderVec.clear();
  model._monsterOrderVec.clear();
  // All heroes get the same target, chosen once; if it falls before a hero's turn,
  // changeOrderTarget can move that hero's command on.
  const int target = firstLivingMonster(model);
  for (int hero = 0; hero < kBattleSideSize; ++hero) {
    if (!model.isLiving(hero)) continue;
    RoleBaseInfo& self = model.role(hero);
    if (self._mianAddKeep >= 1) {
      roleAction(self);
      duAction(self);
      // Without a command the sleeping hero is also left out by sortIndex, so its counts go down
      // here rather than in a turn.
      continue;
    }
    model._friendsOrderVec.push_back({hero, self._luanAddKeep >= 1 ? hero : target, Order_Type_01, 0, false});
  }
}

}  // namespace game
