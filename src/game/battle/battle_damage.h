// How much HP and MP a command takes or gives: single precision, truncated toward zero.
#pragma once

#include "game/battle/battle_model.h"

namespace game {

// The HP amount of the command on the target at tarPosIndex, damage or healing, never negative. A normal
// attack and an offensive skill draw R from 0 to the attacker's level; a defending target takes half of a
// normal attack or an offensive skill (rounded toward zero, so it can take 0).
int getHurtNum(const BattleModel& model, const BattleRules& rules, const OrderDate& orderDate,
               int tarPosIndex);

// The signed MP change of the command on the target at tarPosIndex.
int getMpChangeNum(const BattleModel& model, const BattleRules& rules, const OrderDate& orderDate,
                   int tarPosIndex);

// What the acting participant gains from hitting one target: throwable 149 thrown at one monster gives 180 HP
// and 150 gives 250 MP; skill 11 on every monster gives 300 HP per monster hit.
struct CasterGain {
  int hp = 0;
  int mp = 0;
  bool operator==(const CasterGain&) const = default;
};
CasterGain casterGain(const OrderDate& orderDate, int tarPosIndex);

// Whether the command damages its target (types 0, 1, 2, 5, 6) rather than heals it.
constexpr bool isHurtingType(int orderType) {
  return orderType == 0 || orderType == 1 || orderType == 2 || orderType == 5 || orderType == 6;
}

}  // namespace game
