/*
 * Turns a Battle row into three monster slots, either named directly or drawn from a MapMonster
 * group, and turns a Monster row into a battle record. lineUpRefusal repeats the row checks of
 * monsterLineUp without drawing or logging, so it can be asked before a battle is set up. The two
 * must accept the same monsters, or a battle could be allowed and then come up empty.
 */
#include "game/battle/battle_lineup.h"

namespace game {

namespace {

constexpr int kFixedLineUp = 1;

bool hasMonster(const ConfigTables& tables, int monsterId) {
  return monsterId != 0 && tables.GetCfg_Monster(monsterId) != nullptr;
}

std::array<int, 7> groupMembers(const Cfg_MapMonster& group) {
  return {group.monster_01, group.monster_02, group.monster_03, group.monster_04,
          group.monster_05, group.monster_06, group.monster_07};
}

// A slot named by the row keeps its monster only when the Monster table has it.
int namedMonster(const BattleRules& rules, int monsterId) {
  if (monsterId == 0) return 0;
  if (hasMonster(rules.tables, monsterId)) return monsterId;
  rules.row<Cfg_Monster>(monsterId);  // logs the missing row once
  return 0;
}

}  // namespace

std::vector<int> lineUpCandidates(const BattleRules& rules, const Cfg_MapMonster& group) {
  std::vector<int> candidates;
  // A monster named in two fields of the group is kept twice, which doubles its chance in each
  // draw.
  for (int monsterId : groupMembers(group))
    if (const int kept = namedMonster(rules, monsterId)) candidates.push_back(kept);
  return candidates;
}

std::array<int, kBattleSideSize> monsterLineUp(const BattleRules& rules, const Cfg_Battle& battle) {
  if (battle.type == kFixedLineUp)
    return {namedMonster(rules, battle.monster_01), namedMonster(rules, battle.monster_02),
            namedMonster(rules, battle.monster_03)};
  std::array<int, kBattleSideSize> slots{};
  const std::vector<int> candidates = lineUpCandidates(rules, rules.row<Cfg_MapMonster>(battle.monster_01));
  // Leaves before the draws below, whose upper bound would be -1 for an empty list.
  if (candidates.empty()) return slots;
  const int last = static_cast<int>(candidates.size()) - 1;
  bool anyFilled = false;
  for (int& slot : slots) {
    // 0 to 49 fills the slot and 50 to 99 leaves it empty, an even chance. The same candidate may
    // fill several slots.
    if (rules.draw(0, 99) >= 50) continue;
    slot = candidates[rules.draw(0, last)];
    anyFilled = true;
  }
  // All three slots stay empty one time in eight, so slot 1 is filled in five of eight battles and
  // the others in four.
  if (!anyFilled) slots[1] = candidates[rules.draw(0, last)];
  return slots;
}

std::string lineUpRefusal(const ConfigTables& tables, int battleId) {
  const Cfg_Battle* battle = tables.GetCfg_Battle(battleId);
  if (!battle) return "there is no Battle row " + std::to_string(battleId);
  if (battle->type == kFixedLineUp) {
    // One usable monster is enough; the remaining slots may be empty.
    for (int monsterId : {battle->monster_01, battle->monster_02, battle->monster_03})
      if (hasMonster(tables, monsterId)) return {};
    return "battle " + std::to_string(battleId) + " names no monster with a Monster row";
  }
  const Cfg_MapMonster* group = tables.GetCfg_MapMonster(battle->monster_01);
  if (!group)
    return "battle " + std::to_string(battleId) + " draws from MapMonster " +
           std::to_string(battle->monster_01) + ", which has no row";
  for (int monsterId : groupMembers(*group))
    if (hasMonster(tables, monsterId)) return {};
  return "battle " + std::to_string(battleId) + " draws from MapMonster " +
         std::to_string(battle->monster_01) + ", which has no monster with a Monster row";
}

RoleBaseInfo monsterRole(int roleId, const Cfg_Monster& row) {
  RoleBaseInfo role;
  role._roleId = roleId;
  role._lv = row.lv;
  role._maxHp = role._curHp = row.hp;
  role._maxMp = role._curMp = row.mp;
  role._iAt = row.at;
  role._iDf = row.df;
  role._iShenFa = row.shenFa;
  role._iLingLi = row.lingLi;
  role._iXingYun = row.xingYun;
  role._iq = row.iq;
  role._stealNum = row.maxStealNum;
  return role;
}

}  // namespace game
