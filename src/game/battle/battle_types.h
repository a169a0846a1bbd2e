// The battle's shared records and enumerations: one participant's live values, one command, and the codes
// every battle rule reads.
#pragma once

#include <array>

#include "game/core/stat_bonus.h"

namespace game {

// Positions 0 to 2 are the heroes (the hero index), 3 to 5 the monster slots 0 to 2.
inline constexpr int kBattlePosCount = 6;
inline constexpr int kBattleSideSize = 3;
inline constexpr int kFirstMonsterPos = 3;
constexpr bool isHeroPos(int posIndex) {
  return posIndex <= 2;
}

// The Monster rows that carry the heroes' pictures and iq.
enum BattleRoleId : int { BRI_64 = 64, BRI_65 = 65, BRI_66 = 66 };

// The member names do not follow the values; the values are what is stored and compared. A skill's own
// type is stored unchanged, so a command can carry a value outside this list.
enum OrderType : int {
  Order_Type_01 = 0,  // normal attack
  Order_Type_03 = 1,  // skill on one enemy
  Order_Type_02 = 2,  // skill on every enemy
  Order_Type_05 = 3,  // skill on one ally
  Order_Type_04 = 4,  // skill on every ally
  Order_Type_06 = 5,  // throwable at every enemy
  Order_Type_07 = 6,  // throwable at one enemy
  Order_Type_08 = 7,  // usable item on every ally
  Order_Type_09 = 8,  // usable item on one ally
  Order_Type_10 = 9,  // reviving skill on one ally
  Order_Type_11 = 10  // reviving item on one ally
};

enum BattleState : int {
  BRS_Stand = 0,
  BRS_Attack = 1,
  BRS_BeHurt = 2,
  BRS_Dead = 3,
  BRS_Defence = 4,
  BRS_Skill = 5,
  BRS_HeJi = 6
};

enum BuffType : int {
  Buff_Type_0 = 0,  // attack up
  Buff_Type_1,      // attack down
  Buff_Type_2,      // defence up
  Buff_Type_3,      // defence down
  Buff_Type_4,      // agility up
  Buff_Type_5,      // agility down
  Buff_Type_6,      // poison
  Buff_Type_7,      // chaos
  Buff_Type_8,      // seal
  Buff_Type_9,      // sleep
  Buff_Type_10      // nothing took hold
};

// What a tap on a participant means.
enum Battle_Main_State : int {
  BM_State_Normal = 0,
  BM_State_Skill_Tar = 1,
  BM_State_TouZhi_Tar = 2,
  BM_State_ShiYong_Tar = 3
};

// One participant's live values, a plain value: readers get copies.
struct RoleBaseInfo {
  int _roleId = 0;    // Monster row; 0 for an empty slot
  int _posIndex = 0;  // never assigned: the position is the record's place in its array
  int _lv = 0;
  int _curHp = 0;
  int _maxHp = 0;
  int _curMp = 0;
  int _maxMp = 0;
  int _exp = 0;
  int _iAt = 0;
  int _iDf = 0;
  int _iShenFa = 0;
  int _iLingLi = 0;
  int _iXingYun = 0;
  std::array<int, 8> _equip{};
  int _iq = 0;
  BattleState _battleState = BRS_Stand;
  int _atAddNum = 0, _atAddKeep = 0;
  int _dfAddNum = 0, _dfAddKeep = 0;
  int _shenAddNum = 0, _shenAddKeep = 0;
  int _duAddNum = 0, _duAddKeep = 0;
  int _luanAddNum = 0, _luanAddKeep = 0;
  int _fengAddNum = 0, _fengAddKeep = 0;
  int _mianAddNum = 0, _mianAddKeep = 0;
  int _stealNum = 0;

  bool operator==(const RoleBaseInfo&) const = default;
};

inline StatView statsOf(RoleBaseInfo& role) {
  return {role._maxHp, role._maxMp, role._iAt, role._iDf, role._iShenFa, role._iLingLi, role._iXingYun};
}

// One battle command. The all-zero command is what the lookups give when nothing matches.
struct OrderDate {
  int _selfPosIndex = 0;
  int _targetPosIndex = 0;  // for a command on a whole side it only names the side
  OrderType _orderType = Order_Type_01;
  int _orderId = 0;  // skill, throwable or usable item; 0 for a normal attack
  bool _isHeJi = false;

  bool operator==(const OrderDate&) const = default;
};

}  // namespace game
