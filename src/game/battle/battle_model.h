// The battle being fought as plain data: the six participants, this round's commands and the acting order.
// BattleSys carries one; the rules and the benchmark work on one directly.
#pragma once

#include <array>
#include <functional>
#include <utility>
#include <vector>

#include "engine/log.h"
#include "engine/vec2.h"
#include "game/battle/battle_types.h"
#include "game/config/config_tables.h"

namespace game {

using RoleArray = std::array<RoleBaseInfo, kBattleSideSize>;

struct BattleModel {
  // The Battle row being fought.
  int m_curBattleId = 117;
  RoleArray _monsterInfoArray{};
  RoleArray _selfInfoArray{};
  // Who still acts this round, in acting order (position, agility sum); the first entry acts next.
  std::vector<std::pair<int, int>> _shenFaSortVector;
  std::vector<int> _passedRoleVec;
  std::vector<OrderDate> _friendsOrderVec;
  std::vector<OrderDate> _monsterOrderVec;
  // Home point on screen of each position, filled by the scene.
  std::vector<engine::Vec2> _rolePosVec;
  int _curOrderTarNum = 0;
  int _skillEffectEndIndex = 0;
  int _hurtNumEndIndex = 0;
  int _curOrderIndex = 0;

  // The record of position 0 to 5: the hero array, then the monster array.
  RoleBaseInfo& role(int posIndex);
  const RoleBaseInfo& role(int posIndex) const;
  // In the battle: a non-empty slot that has not fallen.
  bool isLiving(int posIndex) const;
  // A fresh battle: every record and list empty, nothing of the previous battle kept.
  void reset(int battleId);
};

// A uniform whole number in [low, high], both ends included.
using DrawFn = std::function<int(int low, int high)>;

// What the rules read besides the records: the tables (a missing row reads as zeros and is logged once) and
// the game's one generator.
struct BattleRules {
  const ConfigTables& tables;
  engine::Log& log;
  DrawFn draw;

  template <class Record>
  const Record& row(int id) const {
    return tables.rowOrDefault<Record>(id, log);
  }
};

}  // namespace game
