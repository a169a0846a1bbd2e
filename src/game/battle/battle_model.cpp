/*
 * Maps positions 0 to 5 onto the hero and monster arrays, so position 4 is monster slot 1. Whether
 * someone stands depends on the role id and battle state, not on HP.
 */
#include "game/battle/battle_model.h"

#include <cassert>

namespace game {

RoleBaseInfo& BattleModel::role(int posIndex) {
  assert(posIndex >= 0 && posIndex < kBattlePosCount);
  return isHeroPos(posIndex) ? _selfInfoArray[posIndex] : _monsterInfoArray[posIndex - kFirstMonsterPos];
}

const RoleBaseInfo& BattleModel::role(int posIndex) const {
  return const_cast<BattleModel&>(*this).role(posIndex);
}

bool BattleModel::isLiving(int posIndex) const {
  const RoleBaseInfo& info = role(posIndex);
  return info._roleId != 0 && info._battleState != BRS_Dead;
}

void BattleModel::reset(int battleId) {
  *this = BattleModel{};
  m_curBattleId = battleId;
}

}  // namespace game
