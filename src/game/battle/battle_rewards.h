// The end of a battle as values: the victory's recovery, experience, money and drops, level-ups with their
// new skills, the battle's prizes and the way out after a victory.
#pragma once

#include <vector>

#include "engine/vec2.h"
#include "game/battle/battle_model.h"

namespace game {

inline constexpr int kMaxHeroLevel = 60;

// cur + 15 % of what it lacks, in single precision, truncated.
int victoryRecovery(int cur, int max);
// Every present hero standing recovers HP and MP that way; a fallen one gets 1 HP and stays fallen.
void applyVictoryRecovery(BattleModel& model);
// A defeat: a present hero at 0 HP gets 1 HP in its record.
void applyDefeatHp(BattleModel& model);

struct ItemCount {
  int id = 0;
  int count = 0;
  bool operator==(const ItemCount&) const = default;
};
// Adds units of an item to a list that keeps the order in which each item first came; item 0 adds nothing.
void addItemCount(std::vector<ItemCount>& items, int id, int count);

struct BattleRewards {
  int exp = 0;
  int money = 0;
  std::vector<ItemCount> drops;
};
// The monsters' experience and money and the drops (one draw 0 .. 99 per monster with a drop item, in slot
// order; it drops when objectProb × 100 reaches the draw).
BattleRewards rollRewards(const BattleModel& model, const BattleRules& rules);
// Every present hero that did not fall gains the whole experience total.
void shareExp(BattleModel& model, int exp);

// The Level row that hero h at level L leaves: 6400 + 100 × h + L.
constexpr int levelRowId(int heroIndex, int lv) {
  return 6400 + 100 * heroIndex + lv;
}
// The first hero in index order that is present, standing, below level 60 and holds the experience its Level
// row asks; -1 for none. A hero whose row is missing cannot leave that level.
int levelUpRoleIndex(const BattleModel& model, const BattleRules& rules);

// One stat line of the level-up window: the value before and after.
struct StatChange {
  int before = 0;
  int after = 0;
  bool operator==(const StatChange&) const = default;
};
struct LevelUpLines {
  StatChange hp, mp, at, df, shenFa, lingLi, xingYun;
  int learnSkill = 0;  // 0 for none
};
// Raises hero h by one level: the row's gains (HP and MP to their new maxima), its experience spent, the
// surplus kept.
LevelUpLines applyLevelUp(BattleModel& model, const BattleRules& rules, int heroIndex);

// The battle's prizes: none unless object_01 is set; each set field pays one unit; battle 115 pays its third
// only while switch 54 is set. Repeats add up in one entry.
std::vector<ItemCount> battlePrizes(const BattleRules& rules, int battleId, int switch54);

// Where a won battle goes.
struct VictoryExit {
  int nextBattleId = 0;  // a follow-on battle, without the map between
  bool warp = false;     // to warpMapId at warpPos, else back onto the current map
  int warpMapId = 0;
  engine::Vec2 warpPos{};
  std::vector<int> storyGroups;  // started in order; a later one replaces the one before
};
// heroTwoWears88: hero 2 wears item 88 in its first or second slot (battle 142's two endings).
VictoryExit victoryExit(const BattleRules& rules, int battleId, bool heroTwoWears88);

}  // namespace game
