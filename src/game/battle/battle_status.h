// Status changes: how they are inflicted (luck rolls against the target's luck, immunities from worn items),
// written, counted down and cured; theft, poison ticks, equipment regeneration and permanent stat items.
#pragma once

#include <vector>

#include "game/battle/battle_model.h"

namespace game {

// One change a command leaves on its target.
struct BuffChange {
  BuffType type = Buff_Type_10;
  int keep = 0;
  int value = 0;
  bool operator==(const BuffChange&) const = default;
};

// Writes the pair of the type: amount and count replace the old ones. Types above 9 write nothing.
void setRoleBuff(RoleBaseInfo& role, BuffType buffType, int buffKeep, int ValueNum);

// The holder's own turn: each count of attack, defence, agility, chaos, seal and sleep above 0 goes down by
// one; a count already at 0 or below clears its amount. duAction does the same for poison alone.
void roleAction(RoleBaseInfo& role);
void duAction(RoleBaseInfo& role);

// 1 when the participant wards off the status (MianYiIndex 0 poison .. 3 sleep): a hero through any worn item
// whose code has a 1 there, a monster through its own row. Other indexes give 0.
int getMianYi(const BattleModel& model, const BattleRules& rules, int posIndex, int mianYiIndex);

// The chance in percent that the attacker's luck beats the target's; luck below 2 counts as 1.
float luckChance(int attackerLuck, int targetLuck);
// One roll with that chance: a fresh draw 0 .. 99 below the chance.
bool luckRoll(const BattleRules& rules, int attackerLuck, int targetLuck);

// The changes the command inflicts on the target, in the order they take hold: the stat changes (a raise
// always, a lowering on a won roll), then poison, chaos, seal and sleep (a won roll and no immunity each).
// The draws are made in that order. Empty when nothing took hold.
std::vector<BuffChange> rollBuffs(const BattleModel& model, const BattleRules& rules,
                                  const OrderDate& orderDate, int tarPosIndex);

// Adds one change to the target: written unless it has fallen; sleep stands it up (a sleeper no longer
// defends). Buff_Type_10 writes nothing.
void addBuff(RoleBaseInfo& target, const BuffChange& change);

// The statuses the command cures on the target (poison, chaos, seal, sleep among Buff_Type_6 .. 9), removed
// from its record; curing sleep stands it up, which lets a reviving command reach a fallen ally. Empty when
// the command cures nothing.
std::vector<BuffType> removeBuffs(const BattleModel& model, const BattleRules& rules,
                                  const OrderDate& orderDate, RoleBaseInfo& target);

// The theft by skill 107 on one enemy: a won luck roll while the monster has something left to steal takes
// one unit; the item id, or 0 when nothing was stolen.
int rollSteal(const BattleModel& model, const BattleRules& rules, const OrderDate& orderDate,
              RoleBaseInfo& target);

// One poison tick: a quarter of the current HP (rounded toward zero) is lost; the loss, which may be 0.
int dunHurt(RoleBaseInfo& role);

// What the worn items of the first two slots restore when their wearer starts acting.
struct HuiFuGain {
  int hp = 0;
  int mp = 0;
  bool operator==(const HuiFuGain&) const = default;
};
HuiFuGain huiFuGainOf(const RoleBaseInfo& role);

// A permanent stat item (BagObj type 18 to 21) used on hero roleIndex: its UseObject gains added to the
// maxima and stats, current HP and MP not raised. False when the item is of another kind.
bool useForeverProp(BattleModel& model, const BattleRules& rules, int roleIndex, int propId);

}  // namespace game
