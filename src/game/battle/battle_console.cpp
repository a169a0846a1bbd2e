/*
 * Serves the automation console in two ways: it writes the live battle out as JSON, and it starts
 * a battle by its number. The dump only reads BattleSys, going from small writers for integer
 * lists, roles and orders up to one object. The command goes the other way: it checks its input
 * and the line-up first, and only then touches the map, the save state and the battle.
 */
#include "game/battle/battle_console.h"

#include "engine/parse_number.h"
#include "game/battle/battle_lineup.h"
#include "game/battle/battle_sys.h"
#include "game/core/res_svc.h"
#include "game/map/hero_controller.h"
#include "game/map/map_sys.h"
#include "game/save/save_sys.h"

namespace game {

namespace {

// Works on any range whose items convert to int; an empty one still writes its key, with an empty
// array.
template <class List>
void writeInts(engine::JsonWriter& json, const char* key, const List& values) {
  json.key(key).beginArray();
  for (int v : values) json.value(v);
  json.endArray();
}

// Writes an object without a key, so the caller must have an array open or have just written a
// key.
void writeRole(engine::JsonWriter& json, const RoleBaseInfo& r) {
  json.beginObject();
  json.key("_roleId").value(r._roleId).key("_lv").value(r._lv).key("_exp").value(r._exp);
  json.key("_curHp").value(r._curHp).key("_maxHp").value(r._maxHp);
  json.key("_curMp").value(r._curMp).key("_maxMp").value(r._maxMp);
  json.key("_iAt").value(r._iAt).key("_iDf").value(r._iDf).key("_iShenFa").value(r._iShenFa);
  json.key("_iLingLi").value(r._iLingLi).key("_iXingYun").value(r._iXingYun).key("_iq").value(r._iq);
  writeInts(json, "_equip", r._equip);
  json.key("_battleState").value(static_cast<int>(r._battleState));
  json.key("_atAddNum").value(r._atAddNum).key("_atAddKeep").value(r._atAddKeep);
  json.key("_dfAddNum").value(r._dfAddNum).key("_dfAddKeep").value(r._dfAddKeep);
  json.key("_shenAddNum").value(r._shenAddNum).key("_shenAddKeep").value(r._shenAddKeep);
  json.key("_duAddNum").value(r._duAddNum).key("_duAddKeep").value(r._duAddKeep);
  json.key("_luanAddNum").value(r._luanAddNum).key("_luanAddKeep").value(r._luanAddKeep);
  json.key("_fengAddNum").value(r._fengAddNum).key("_fengAddKeep").value(r._fengAddKeep);
  json.key("_mianAddNum").value(r._mianAddNum).key("_mianAddKeep").value(r._mianAddKeep);
  json.key("_stealNum").value(r._stealNum);
  json.endObject();
}

// Empty slots are written too, so an entry's index is its slot: entry 1 of the monster array is
// battle position 4.
void writeRoles(engine::JsonWriter& json, const char* key, const RoleArray& roles) {
  json.key(key).beginArray();
  for (const RoleBaseInfo& r : roles) writeRole(json, r);
  json.endArray();
}

void writeOrders(engine::JsonWriter& json, const char* key, const std::vector<OrderDate>& orders) {
  json.key(key).beginArray();
  for (const OrderDate& o : orders) {
    json.beginObject();
    json.key("_selfPosIndex").value(o._selfPosIndex).key("_targetPosIndex").value(o._targetPosIndex);
    json.key("_orderType").value(static_cast<int>(o._orderType)).key("_orderId").value(o._orderId);
    json.key("_isHeJi").value(o._isHeJi);
    json.endObject();
  }
  json.endArray();
}

}  // namespace

// The caller must have an object open. Before BattleSys exists nothing is written, so the key is
// absent rather than null.
void dumpBattleSys(engine::JsonWriter& json) {
  const BattleSys* battle = BattleSys::Instance;
  if (!battle) return;
  json.key("BattleSys").beginObject().key("m_curBattleId").value(battle->m_curBattleId);
  writeRoles(json, "_selfInfoArray", battle->_selfInfoArray);
  writeRoles(json, "_monsterInfoArray", battle->_monsterInfoArray);
  // Pairs become two-element arrays in acting order: position 4 with agility 37 reads [4,37], and
  // the first pair acts next.
  json.key("_shenFaSortVector").beginArray();
  for (const auto& [pos, agility] : battle->_shenFaSortVector)
    json.beginArray().value(pos).value(agility).endArray();
  json.endArray();
  writeInts(json, "_passedRoleVec", battle->_passedRoleVec);
  writeOrders(json, "_friendsOrderVec", battle->_friendsOrderVec);
  writeOrders(json, "_monsterOrderVec", battle->_monsterOrderVec);
  json.key("_curOrderIndex").value(battle->_curOrderIndex);
  json.endObject();
}

// The first word is not looked at: {"battle", "117"} tries battle 117, while one word or three
// return the usage line.
std::string battleCommand(const std::vector<std::string>& words) {
  if (words.size() != 2) return "usage: battle ID";
  const std::string& text = words[1];
  int battleId = 0;
  if (!engine::parseNumber(text, battleId)) return "battle: \"" + text + "\" is not a battle number";
  if (!BattleSys::Instance || !ResSvc::Instance) return "battle: the game has not booted";
  // Needs the null check above, since it dereferences ResSvc. A refusal returns here, before the
  // stored position or the encounter count has changed.
  if (const std::string refusal = lineUpRefusal(*ResSvc::Instance, battleId); !refusal.empty())
    return "battle: refused, " + refusal;
  // As the game starts one: the hero's place is kept for the return and the encounter count starts afresh.
  if (const HeroController* hero = HeroController::Instance)
    if (MapSys* map = MapSys::Instance) map->m_heroPos = hero->object().localPosition();
  if (SaveSys* save = SaveSys::Instance) save->m_heroMoveDistance = 0;
  BattleSys::Instance->enterBattle(battleId);
  return {};
}

}  // namespace game
