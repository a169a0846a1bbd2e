/*
 * Turns a finished battle into values and record changes. The recovery, defeat, experience and
 * level functions edit the heroes in the BattleModel, while rollRewards, battlePrizes and
 * victoryExit read tables and hand back what to pay or where to go. Item lists are built through
 * addItemCount, so repeats merge. Level-ups come one at a time: levelUpRoleIndex names a hero, and
 * applyLevelUp consumes the experience that shareExp added earlier.
 */
#include "game/battle/battle_rewards.h"

#include <algorithm>
#include <array>

#include "game/core/saturating.h"

namespace game {

namespace {

constexpr float kRecoveryShare = 0.15f;

}  // namespace

// A hero at 50 of 100 gets 50 + 50 × 0.15 = 57.5, truncated to 57. Small gaps gain nothing: 95 of
// 100 gives 95.75 and stays at 95.
int victoryRecovery(int cur, int max) {
  const float current = static_cast<float>(cur);
  return truncToInt(current + (static_cast<float>(max) - current) * kRecoveryShare);
}

void applyVictoryRecovery(BattleModel& model) {
  for (RoleBaseInfo& hero : model._selfInfoArray) {
    // Role id 0 marks an empty slot.
    if (hero._roleId == 0) continue;
    if (hero._curHp == 0) {
      hero._curHp = 1;  // still fallen: MP unchanged
      continue;
    }
    // The inner max keeps the upper bound from dropping below 0, because std::clamp needs low <=
    // high. The clamp also pulls a value above the maximum back down to it.
    hero._curHp = std::clamp(victoryRecovery(hero._curHp, hero._maxHp), 0, std::max(hero._maxHp, 0));
    hero._curMp = std::clamp(victoryRecovery(hero._curMp, hero._maxMp), 0, std::max(hero._maxMp, 0));
  }
}

void applyDefeatHp(BattleModel& model) {
  for (RoleBaseInfo& hero : model._selfInfoArray)
    if (hero._roleId != 0 && hero._curHp == 0) hero._curHp = 1;
}

void addItemCount(std::vector<ItemCount>& items, int id, int count) {
  if (id == 0) return;
  const auto found =
      std::find_if(items.begin(), items.end(), [id](const ItemCount& i) { return i.id == id; });
  if (found == items.end())
    items.push_back({id, count});
  else
    found->count = satAdd(found->count, count);
}

BattleRewards rollRewards(const BattleModel& model, const BattleRules& rules) {
  BattleRewards rewards;
  for (const RoleBaseInfo& monster : model._monsterInfoArray) {
    if (monster._roleId == 0) continue;
    const Cfg_Monster& row = rules.row<Cfg_Monster>(monster._roleId);
    rewards.exp = satAdd(rewards.exp, row.Exp);
    rewards.money = satAdd(rewards.money, row.money);
    // A monster without a drop item is skipped before the draw, so it uses up no random number.
    // With objectProb 0.25 the draws 0 to 25 drop the item, 26 of 100.
    if (row.obj == 0) continue;
    // A drop chance of 0 still drops when the draw is 0.
    if (row.objectProb * 100.0f >= static_cast<float>(rules.draw(0, 99)))
      addItemCount(rewards.drops, row.obj, 1);
  }
  return rewards;
}

// The test is on _battleState, not HP: a fallen hero that applyVictoryRecovery raised to 1 HP
// still gains nothing.
void shareExp(BattleModel& model, int exp) {
  for (RoleBaseInfo& hero : model._selfInfoArray)
    if (hero._roleId != 0 && hero._battleState != BRS_Dead) hero._exp = satAdd(hero._exp, exp);
}

int levelUpRoleIndex(const BattleModel& model, const BattleRules& rules) {
  for (int h = 0; h < kBattleSideSize; ++h) {
    const RoleBaseInfo& hero = model._selfInfoArray[h];
    if (hero._lv >= kMaxHeroLevel || hero._roleId == 0 || hero._battleState == BRS_Dead) continue;
    // Hero index 1 at level 12 looks up row 6400 + 100 + 12 = 6512.
    const Cfg_Level* row = rules.tables.GetCfg_Level(levelRowId(h, hero._lv));
    if (!row) {
      rules.row<Cfg_Level>(levelRowId(h, hero._lv));  // logs the missing row once
      continue;
    }
    if (hero._exp >= row->exp) return h;
  }
  return -1;
}

// Takes a real hero index, so the -1 of levelUpRoleIndex must be handled before the call. One call
// raises one level; a large surplus can qualify the same hero again on the next search.
LevelUpLines applyLevelUp(BattleModel& model, const BattleRules& rules, int heroIndex) {
  RoleBaseInfo& hero = model._selfInfoArray.at(heroIndex);
  // The row is picked by the old level and supplies both the gains and the cost, so it is read
  // before _lv changes.
  const Cfg_Level& row = rules.row<Cfg_Level>(levelRowId(heroIndex, hero._lv));
  auto raise = [](int& stat, int gain) {
    const StatChange change{stat, satAdd(stat, gain)};
    stat = change.after;
    return change;
  };
  LevelUpLines lines;
  lines.hp = raise(hero._maxHp, row.maxHp);
  // Refilled after the raise so that the new maximum counts.
  hero._curHp = hero._maxHp;
  lines.mp = raise(hero._maxMp, row.maxMp);
  hero._curMp = hero._maxMp;
  lines.at = raise(hero._iAt, row.at);
  lines.df = raise(hero._iDf, row.df);
  lines.shenFa = raise(hero._iShenFa, row.shenFa);
  lines.lingLi = raise(hero._iLingLi, row.lingLi);
  lines.xingYun = raise(hero._iXingYun, row.xingYun);
  lines.learnSkill = row.learnSkill;
  // With 130 experience and a row asking 100, 30 stay and count towards the next level.
  hero._exp = satSub(hero._exp, row.exp);
  hero._lv = satAdd(hero._lv, 1);
  return lines;
}

std::vector<ItemCount> battlePrizes(const BattleRules& rules, int battleId, int switch54) {
  const Cfg_Battle& battle = rules.row<Cfg_Battle>(battleId);
  std::vector<ItemCount> prizes;
  if (battle.object_01 == 0) return prizes;
  // If object_01 and object_02 are both item 7, the list holds one entry with count 2. Unset
  // fields are 0, which addItemCount ignores.
  addItemCount(prizes, battle.object_01, 1);
  addItemCount(prizes, battle.object_02, 1);
  // Battle 115 pays its third prize only once switch 54 is set.
  if (battleId != 115 || switch54 != 0) addItemCount(prizes, battle.object_03, 1);
  return prizes;
}

VictoryExit victoryExit(const BattleRules& rules, int battleId, bool heroTwoWears88) {
  VictoryExit exit;
  // Battles 120, 121 and 122 run as a chain. The early returns here and for battle 142 bypass the
  // story group of the battle's own row.
  if (battleId == 120 || battleId == 121) {
    exit.nextBattleId = battleId + 1;
    return exit;
  }
  if (battleId == 142) {
    exit.storyGroups = {heroTwoWears88 ? 219 : 220};
    return exit;
  }
  if (battleId == 148) {
    exit.warp = true;
    exit.warpMapId = 80;
    exit.warpPos = {3.54f, -3.01f};
    exit.storyGroups.push_back(121);
  }
  // Battle 148 reaches this too, so a group in its row comes after 121 and replaces it.
  if (const int group = rules.row<Cfg_Battle>(battleId).storyGroupId) exit.storyGroups.push_back(group);
  return exit;
}

}  // namespace game
