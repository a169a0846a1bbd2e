// Which monsters a battle puts in its three slots, and whether it can start at all.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "game/battle/battle_model.h"

namespace game {

// The candidates of a MapMonster group: the non-zero monster_01 .. monster_07 that have a Monster row, in
// field order (monster_08 is never read).
std::vector<int> lineUpCandidates(const BattleRules& rules, const Cfg_MapMonster& group);

// The role ids of slots 0 to 2. A fixed line-up (type 1) names them; a slot whose Monster row is missing
// stays empty. Otherwise monster_01 names a MapMonster group: for each slot a draw 0 .. 99 below 50 fills it
// with a drawn candidate; when all three stayed empty, slot 1 gets a drawn candidate.
std::array<int, kBattleSideSize> monsterLineUp(const BattleRules& rules, const Cfg_Battle& battle);

// A monster's record as it enters a battle: its row's values, full HP and MP, its theft count.
RoleBaseInfo monsterRole(int roleId, const Cfg_Monster& row);

// Why the battle cannot start (no Battle row, or a line-up that can hold no monster); empty when it can.
std::string lineUpRefusal(const ConfigTables& tables, int battleId);

}  // namespace game
