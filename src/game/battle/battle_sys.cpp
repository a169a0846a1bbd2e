/*
 * Keeps the state of the current battle and connects it to the save data, the tables and the
 * screen. enterBattle empties the state and loads the scene; addMonsterRoles and addFriendRoles
 * then fill the role ids and build full records from them. During the fight, writes to HP, MP and
 * equipment go through setters that report hero changes to the panel. Afterwards syncHeroDate
 * copies the whole hero records back, or keepBattleEquip carries over only the worn items. The
 * rule methods pass this object as the model to the free functions of the same name.
 */
#include "game/battle/battle_sys.h"

#include <algorithm>

#include "engine/random.h"
#include "game/battle/battle_damage.h"
#include "game/battle/battle_lineup.h"
#include "game/battle/battle_order.h"
#include "game/battle/battle_status.h"
#include "game/core/constants.h"
#include "game/core/res_svc.h"
#include "game/core/saturating.h"
#include "game/frontend/sound_sys.h"
#include "game/save/save_sys.h"

namespace game {

namespace {

constexpr int kEquipChangeSound = 128;

}  // namespace

void BattleSys::InitSys() {
  publishInstance();
  reset(117);
  auto find = [this](const char* name) -> WindowRoot* {
    engine::Object* holder = object().findDescendant(name);
    return holder ? holder->getComponent<WindowRoot>() : nullptr;
  };
  // A holder that is absent from the root, or lacks the component, leaves its window reference
  // empty.
  m_successWnd = find("SuccessWnd");
  m_deadWnd = find("DeadWnd");
  m_levelUpWnd = find("LevelUpWnd");
  m_battleGetObjWnd = find("BattleGetObjWnd");
}

BattleRules BattleSys::rules() const {
  // Captured by reference below, so all rule sets built here draw from one shared sequence, and
  // none may outlive the generator.
  engine::Random& random = engine()->service<engine::Random>();
  return BattleRules{*ResSvc::Instance, engine()->log(),
                     [&random](int low, int high) { return random.range(low, high); }};
}

bool BattleSys::canEnterBattle(int battleId) const {
  const std::string refusal = lineUpRefusal(*ResSvc::Instance, battleId);
  if (refusal.empty()) return true;
  // The key contains the id, so repeated tries at one battle log a single line while another
  // battle still gets its own.
  engine()->log().warnOnce("battle refused:" + std::to_string(battleId), "battle",
                           "battle " + std::to_string(battleId) + " refused: " + refusal);
  return false;
}

bool BattleSys::enterBattle(int battleId) {
  if (!canEnterBattle(battleId)) return false;
  // Must come before the scene loads: addMonsterRoles picks the line-up by m_curBattleId, and a
  // later reset would wipe the records it filled.
  setCurBattleId(battleId);
  ResSvc::Instance->LoadScene(Constants::SceneBattle);
  return true;
}

void BattleSys::setCurBattleId(int curBattleId) {
  reset(curBattleId);
  // The on-screen participants are held by this class and not by the model, so they are emptied
  // separately.
  _battleRoleArray = {};
}

void BattleSys::addMonsterRoles() {
  const BattleRules battleRules = rules();
  const auto slots = monsterLineUp(battleRules, battleRules.row<Cfg_Battle>(m_curBattleId));
  // Only the ids are set here; initMonsterInfo builds the records from them and skips the slots
  // left at 0.
  for (int i = 0; i < kBattleSideSize; ++i) _monsterInfoArray[i]._roleId = slots[i];
  initMonsterInfo();
}

void BattleSys::addFriendRoles() {
  const SaveSys& save = *SaveSys::Instance;
  _selfInfoArray[0]._roleId = BRI_64;
  _selfInfoArray[1]._roleId = save.m_fri01 != 0 ? BRI_65 : 0;
  _selfInfoArray[2]._roleId = save.m_fri02 != 0 ? BRI_66 : 0;
  initFriendInfo();
}

void BattleSys::initMonsterInfo() {
  const BattleRules battleRules = rules();
  for (RoleBaseInfo& info : _monsterInfoArray) {
    if (info._roleId == 0) continue;
    // The whole record is replaced, so no status or value of an earlier use of the slot remains.
    info = monsterRole(info._roleId, battleRules.row<Cfg_Monster>(info._roleId));
  }
}

void BattleSys::initFriendInfo() {
  const BattleRules battleRules = rules();
  const SaveSys& save = *SaveSys::Instance;
  for (int i = 0; i < kBattleSideSize; ++i) {
    RoleBaseInfo& info = _selfInfoArray[i];
    if (info._roleId == 0) continue;
    const HeroInfo& h = save.m_heroInfoArray[i];
    RoleBaseInfo fresh;
    // The id is carried over first, because the final assignment overwrites the whole record.
    // Fields not set here, such as the status counts, start at their defaults.
    fresh._roleId = info._roleId;
    fresh._lv = h.m_Lv;
    fresh._maxHp = h.m_maxHp;
    fresh._curHp = h.m_curHp;
    fresh._maxMp = h.m_maxMp;
    fresh._curMp = h.m_curMp;
    fresh._iAt = h.m_at;
    fresh._iDf = h.m_df;
    fresh._iShenFa = h.m_shenFa;
    fresh._iLingLi = h.m_lingLi;
    fresh._iXingYun = h.m_xingYun;
    // The save data supplies the other stats, but this one comes from the monster table, which
    // therefore needs rows for the hero ids too.
    fresh._iq = battleRules.row<Cfg_Monster>(info._roleId).iq;
    fresh._exp = h.m_Exp;
    fresh._equip = h.m_equipId;
    info = fresh;
  }
}

void BattleSys::roleDateChanged(int posIndex) const {
  // Changes to monsters stop here, as do changes made while no battle window exists or no callback
  // is set.
  if (isHeroPos(posIndex) && _battleWnd.get() && onRoleDateChange) onRoleDateChange(posIndex);
}

void BattleSys::setRoleCurHp(int posIndex, int curHp) {
  RoleBaseInfo& info = role(posIndex);
  // With a maximum of 120, a write of 150 stores 120 and a write of -20 stores 0, so callers can
  // pass unchecked sums.
  info._curHp = std::min(std::max(curHp, 0), info._maxHp);
  roleDateChanged(posIndex);
}

void BattleSys::setRoleCurMp(int posIndex, int curMp) {
  RoleBaseInfo& info = role(posIndex);
  info._curMp = std::min(std::max(curMp, 0), info._maxMp);
  roleDateChanged(posIndex);
}

void BattleSys::setRoleMaxHp(int posIndex, int maxHp) {
  role(posIndex)._maxHp = maxHp;
  roleDateChanged(posIndex);
}

void BattleSys::setRoleMaxMp(int posIndex, int maxMp) {
  role(posIndex)._maxMp = maxMp;
  roleDateChanged(posIndex);
}

int BattleSys::getRoleEquip(int roleIndex, int equipIndex) const {
  // An index out of range throws here, whereas setRoleEquip logs it and returns.
  return _selfInfoArray.at(roleIndex)._equip.at(equipIndex);
}

void BattleSys::setRoleEquip(int roleIndex, int equipIndex, int equipId) {
  if (roleIndex < 0 || roleIndex >= kBattleSideSize || equipIndex < 0 || equipIndex >= kEquipSlotCount) {
    engine()->log().warning("battle", "no equipment slot " + std::to_string(equipIndex) + " for hero " +
                                          std::to_string(roleIndex));
    return;
  }
  if (SoundSys* sound = SoundSys::Instance) sound->playSoundEffect(kEquipChangeSound);
  const BattleRules battleRules = rules();
  SaveSys& save = *SaveSys::Instance;
  RoleBaseInfo& info = _selfInfoArray[roleIndex];
  const int old = info._equip[equipIndex];
  // The slot changes only in the battle record, while the bag counts below change in the save data
  // at once. The worn item must therefore be carried back by syncHeroDate or keepBattleEquip, or
  // bag and hero would disagree. An equipId of 0 just takes the old item off.
  info._equip[equipIndex] = equipId;
  if (old != 0) {
    save.setBagObjNum(old, satAdd(save.getBagObjNum(old), 1));
    // Current HP and MP stay as they are, above a lowered maximum too.
    applyStatBonus(statsOf(info), battleRules.row<Cfg_Equipment>(old), Bonus::Remove);
  }
  if (equipId != 0) {
    save.setBagObjNum(equipId, satSub(save.getBagObjNum(equipId), 1));
    applyStatBonus(statsOf(info), battleRules.row<Cfg_Equipment>(equipId));
  }
  // The panel is told only when this hero is the one whose turn it is.
  if (_curOrderIndex == roleIndex) roleDateChanged(roleIndex);
}

void BattleSys::syncHeroDate() {
  SaveSys& save = *SaveSys::Instance;
  for (int i = 0; i < kBattleSideSize; ++i) {
    const RoleBaseInfo& info = _selfInfoArray[i];
    if (info._roleId == 0) continue;
    HeroInfo& h = save.m_heroInfoArray[i];
    h.m_Lv = info._lv;
    // The maxima are written before the current values, so that the limit applied to those is the
    // new one.
    h.m_maxHp = info._maxHp;
    h.m_maxMp = info._maxMp;
    // Equipment taken off in battle may have left the battler above his new maximum; the map holds the limit.
    save.setRoleCurHp(i, info._curHp);
    save.setRoleCurMp(i, info._curMp);
    h.m_at = info._iAt;
    h.m_df = info._iDf;
    h.m_shenFa = info._iShenFa;
    h.m_lingLi = info._iLingLi;
    h.m_xingYun = info._iXingYun;
    h.m_Exp = info._exp;
    h.m_equipId = info._equip;
  }
}

void BattleSys::keepBattleEquip() {
  SaveSys& save = *SaveSys::Instance;
  for (int i = 0; i < kBattleSideSize; ++i) {
    const RoleBaseInfo& info = _selfInfoArray[i];
    if (info._roleId == 0) continue;
    HeroInfo& h = save.m_heroInfoArray[i];
    for (int slot = 0; slot < kEquipSlotCount; ++slot) {
      // Skipping equal slots makes a second call harmless. The bag is not touched, because
      // setRoleEquip already moved the counts.
      if (h.m_equipId[slot] == info._equip[slot]) continue;
      // The hero still has his stats from before the battle, so the bonuses are moved on those.
      // Going from item 5 to item 8 removes the bonus of 5, stores 8, then adds the bonus of 8;
      // the slot must change between the two calls.
      if (h.m_equipId[slot] != 0) save.applyEquipBonus(h, h.m_equipId[slot], false);
      h.m_equipId[slot] = info._equip[slot];
      if (h.m_equipId[slot] != 0) save.applyEquipBonus(h, h.m_equipId[slot], true);
    }
  }
}

int BattleSys::getHurtNum(const OrderDate& orderDate, int tarPosIndex) const {
  // The game:: prefix is needed here and below: without it the name would find the member itself,
  // which hides the free function.
  return game::getHurtNum(*this, rules(), orderDate, tarPosIndex);
}

int BattleSys::getMpChangeNum(const OrderDate& orderDate, int tarPosIndex) const {
  return game::getMpChangeNum(*this, rules(), orderDate, tarPosIndex);
}

void BattleSys::setRoleBuff(int posIndex, BuffType buffType, int buffKeep, int ValueNum) {
  game::setRoleBuff(role(posIndex), buffType, buffKeep, ValueNum);
}

void BattleSys::roleAction(int posIndex) {
  game::roleAction(role(posIndex));
}

void BattleSys::duAction(int posIndex) {
  game::duAction(role(posIndex));
}

int BattleSys::getMianYi(int posIndex, int mianYiIndex) const {
  return game::getMianYi(*this, rules(), posIndex, mianYiIndex);
}

void BattleSys::useForeverProp(int roleIndex, int propId) {
  // The panel is told only when the item was really applied.
  if (game::useForeverProp(*this, rules(), roleIndex, propId)) roleDateChanged(roleIndex);
}

HuiFuGain BattleSys::showHuiFu(int posIndex) {
  const HuiFuGain gain = huiFuGainOf(role(posIndex));
  // The clamp may cut the gain, yet the full amount is returned: a hero at 110 of 120 HP with a
  // gain of 30 ends at 120, and 30 is reported. A gain of 0 causes no write and no redraw.
  if (gain.hp != 0) setRoleCurHp(posIndex, satAdd(getRoleCurHp(posIndex), gain.hp));
  if (gain.mp != 0) setRoleCurMp(posIndex, satAdd(getRoleCurMp(posIndex), gain.mp));
  return gain;
}

void BattleSys::sortIndex() {
  game::sortIndex(*this);
}

OrderDate BattleSys::getCurOrderDate() const {
  return game::getCurOrderDate(*this);
}

}  // namespace game
