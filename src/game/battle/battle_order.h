// Who acts and with which command: the acting order by agility, the current command, a monster's choice,
// the retargeting of a hero's attack, the combined attack and the automatic commands.
#pragma once

#include <vector>

#include "game/battle/battle_model.h"

namespace game {

// The command type of a skill (its own type), a throwable (6 at one enemy, else 5) and a usable item (8 on
// one ally, 10 reviving, else 7).
OrderType skillOrderType(const BattleRules& rules, int skillId);
OrderType throwOrderType(const BattleRules& rules, int throwId);
OrderType useObjectOrderType(const BattleRules& rules, int useObjectId);

// Rebuilds _shenFaSortVector: the standing heroes with a command this round and the standing monsters that
// have not acted yet, slowest first; equal agility keeps heroes before monsters and lower positions first.
void sortIndex(BattleModel& model);

// The command of the participant acting now (the first of the acting order); all zero when there is none.
OrderDate getCurOrderDate(const BattleModel& model);

// The first standing monster in position order 3, 4, 5, or -1.
int firstLivingMonster(const BattleModel& model);
// The standing participants of the side that a position names, in position order.
std::vector<int> livingOnSide(const BattleModel& model, int sidePosIndex);

// Whether the command hits one participant rather than the whole side its target names: types 1, 3, 6, 8, 9,
// 10, and a normal attack unless a hero makes it with an isSingle 0 weapon in its fifth slot.
bool isSingleTarget(const BattleModel& model, const BattleRules& rules, const OrderDate& orderDate);
// The positions the command hits now: its target, or every standing participant of the named side.
std::vector<int> orderTargets(const BattleModel& model, const BattleRules& rules, const OrderDate& orderDate);

// Hero p's attacks and one-enemy skills and throwables aimed at a fallen monster turn to the first standing
// one.
void changeOrderTarget(BattleModel& model, int posIndex);

// What a monster does with its turn.
enum class MonsterTurn { Acts, Sleeps, NoTarget };
// The monster at posIndex chooses its command (the skill roll against iq, the skill, its MP, the target,
// then sleep, chaos and seal). When it acts the command is appended to _monsterOrderVec; asleep, its counts
// go down and it does nothing; with nobody to aim at it does nothing.
MonsterTurn chooseMonsterOrder(BattleModel& model, const BattleRules& rules, int posIndex);

// The skill of hero h's combined attack: the HeJi row of its first slot's item, else of its second's; 0 for
// none. The command aims at targetPosIndex.
int heJiSkillId(const BattleModel& model, const BattleRules& rules, int heroIndex);
OrderDate heJiOrder(const BattleModel& model, const BattleRules& rules, int heroIndex, int targetPosIndex);

// Auto battle's commands for a round: both lists emptied; every standing hero attacks the first standing
// monster (itself while chaotic); a sleeping hero gives none and its counts go down.
void autoBattleOrders(BattleModel& model);

}  // namespace game
