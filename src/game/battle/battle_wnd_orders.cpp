// The command phase: each living hero is asked in turn, by the buttons, the skill menu and taps on the
// participants; sleeping and confused heroes are answered for; auto battle answers for everyone.
#include "game/battle/battle_order.h"
#include "game/battle/battle_skill_wnd.h"
#include "game/battle/battle_wnd.h"
#include "game/core/res_svc.h"
#include "game/frontend/sound_sys.h"
#include "game/map/map_sys.h"
#include "game/party/skill_sys.h"

namespace game {

namespace {

constexpr int kClickSound = 130;

}  // namespace

void BattleWnd::waitingOrder() {
  showPropMenu(false);
  setMainButtons(true);
  hideAllFingers();
  hideOrderMarks();
  // The combined attack needs two living heroes. This must follow setMainButtons(true), which
  // would switch the button back on.
  if (btn_Menu[3]) btn_Menu[3]->interactable = livingHeroCount() >= 2;
  // A hero's tap area takes taps only while a finger points at it: in the normal state a tap on a hero
  // means nothing, and the keys then start on the marked monster, where the action key attacks.
  for (int p = 0; p < 6; ++p)
    if (BattleRole* actor = actorAt(p)) actor->setBtnRole(p >= 3 && actor->isLiving());
  // A defending hero keeps the pose through the action phase and stands up here, when the next
  // commands are asked for.
  for (int p = 0; p <= 2; ++p)
    if (BattleRole* actor = actorAt(p);
        actor && actor->object().activeSelf() && actor->getState() == BRS_Defence)
      actor->setState(BRS_Stand);
  BattleSys& battle = *BattleSys::Instance;
  // Both lists must be empty before setOrderIndex below, which may append a command at once or, if
  // nobody can be asked, run straight on into startAttack.
  battle._friendsOrderVec.clear();
  battle._monsterOrderVec.clear();
  setTargetMonsterIndex(firstLivingMonster());
  setOrderIndex(firstLivingHero());
}

// An index without an active actor changes nothing, which covers the -1 of an empty search.
// Otherwise the hero is asked, or answered for and passed over through changeNextOrder.
void BattleWnd::setOrderIndex(int orderIndex) {
  BattleRole* actor = actorAt(orderIndex);
  if (!actor || !actor->object().activeSelf()) return;
  BattleSys& battle = *BattleSys::Instance;
  // The window and BattleSys each keep the index of the hero being asked, and they must agree:
  // placeOrder reads this one, paySkill the other.
  _orderIndex = orderIndex;
  battle.setCurOrderIndex(orderIndex);
  const RoleBaseInfo info = battle.getRoleInfo(orderIndex);
  // This hero gets no command at all; the end-of-action calls are made here because no turn of its
  // own will follow.
  if (info._mianAddKeep >= 1) {
    battle.roleAction(orderIndex);
    battle.duAction(orderIndex);
    changeNextOrder();
    return;
  }
  if (info._luanAddKeep >= 1) {
    // The hero is both actor and target: hero 1 gets a plain attack from position 1 on position 1.
    battle._friendsOrderVec.push_back(OrderDate{orderIndex, orderIndex, Order_Type_01, 0, false});
    changeNextOrder();
    return;
  }
  // Only the skill button is locked, for this hero alone: changeNextOrder switches the buttons on
  // again before it asks the next one.
  if (info._fengAddKeep >= 1 && btn_Menu[1]) btn_Menu[1]->interactable = false;
  reflushRoleDate();
  hideOrderMarks();
  _friends[orderIndex]->inOrder();
}

void BattleWnd::changeNextOrder() {
  showPropMenu(false);
  showDaoJuLayer(false);
  showMofaLayer(false);
  // Marks the same monster again, since choosing a target for a skill or an item has hidden the
  // marks.
  setTargetMonsterIndex(_targetMonsterIndex);
  setMainButtons(true);
  if (btn_Menu[3]) btn_Menu[3]->interactable = livingHeroCount() >= 2;
  hideAllFingers();
  _bmState = BM_State_Normal;
  for (Friend* hero : _friends)
    if (hero) hero->setBtnRole(false);
  // Walks up from the current hero and skips the fallen: after hero 0, with hero 1 down, hero 2 is
  // asked. setOrderIndex may call back into this method, but the index rises each time, so the
  // chain ends in startAttack.
  for (int next = _orderIndex + 1; next <= 2; ++next)
    if (actorAt(next) && actorAt(next)->isLiving()) {
      setOrderIndex(next);
      return;
    }
  startAttack();
}

void BattleWnd::setTargetMonsterIndex(int targetIndex) {
  BattleRole* actor = actorAt(targetIndex);
  // An unfit target, -1 included, leaves the previous one in place.
  if (targetIndex < 3 || !actor || !actor->object().activeSelf()) return;
  _targetMonsterIndex = targetIndex;
  hideTargetMarks();
  _monsters[targetIndex - 3]->inTarget();
}

// The actor must exist; the callers check that before they point at it.
void BattleWnd::pointAt(int posIndex) {
  BattleRole* actor = actorAt(posIndex);
  actor->showFinger();
  actor->setBtnRole(true);
}

void BattleWnd::hideAllFingers() {
  for (int p = 0; p < 6; ++p)
    if (BattleRole* actor = actorAt(p)) actor->hideFinger();
}

void BattleWnd::hideTargetMarks() {
  for (Monster* monster : _monsters)
    if (monster) monster->unInTarget();
}

void BattleWnd::hideOrderMarks() {
  for (Friend* hero : _friends)
    if (hero) hero->unInOrder();
}

// The command belongs to _orderIndex, so it must be placed before changeNextOrder moves on.
void BattleWnd::placeOrder(int targetIndex, int orderType, int orderId, bool isHeJi) {
  BattleSys::Instance->_friendsOrderVec.push_back(
      OrderDate{_orderIndex, targetIndex, static_cast<OrderType>(orderType), orderId, isHeJi});
}

void BattleWnd::paySkill(int skillId) {
  BattleSys& battle = *BattleSys::Instance;
  const Cfg_Skill* skill = ResSvc::Instance->GetCfg_Skill(skillId);
  // A skill without a row costs nothing. The cost is taken when the command is given: 50 MP and a
  // cost of 12 leave 38.
  const int cost = skill ? skill->costMp : 0;
  const int hero = battle.getCurOrderIndex();
  battle.setRoleCurMp(hero, battle.getRoleCurMp(hero) - cost);
}

void BattleWnd::onBtnUpClicked() {
  SoundSys::Instance->playSoundEffect(kClickSound);
  showPropMenu(false);
  showMofaLayer(false);
  placeOrder(_targetMonsterIndex, Order_Type_01, 0);
  changeNextOrder();
}

void BattleWnd::onBtnLeftClicked() {
  showPropMenu(false);
  const bool opening = !(_mofaLayer && _mofaLayer->activeSelf());
  showMofaLayer(opening);
  // The menu is told its hero at each opening, because the hero being asked changes between
  // openings.
  if (opening && m_battleSkillWnd) m_battleSkillWnd->setRoleIndex(_orderIndex);
}

void BattleWnd::onBtnDownClicked() {
  showPropMenu(!(Go_PropMenuLayer && Go_PropMenuLayer->activeSelf()));
}

void BattleWnd::onBtn03Clicked() {
  SoundSys::Instance->playSoundEffect(kClickSound);
  const int hero = _orderIndex;
  // Each hero has a sound of their own: 132, 133 and 134 for heroes 0 to 2.
  SoundSys::Instance->playSoundEffect(132 + hero);
  showPropMenu(false);
  BattleRole* actor = actorAt(hero);
  actor->setState(BRS_Defence);
  BattleSys& battle = *BattleSys::Instance;
  if (battle.getRoleInfo(hero)._duAddKeep > 0) actor->dunHurt();
  // Defending adds no entry to the command list, so the end-of-action calls are made here, as for
  // a hero that is passed over.
  battle.roleAction(hero);
  battle.duAction(hero);
  changeNextOrder();
}

void BattleWnd::onBtn04Clicked() {
  SoundSys::Instance->playSoundEffect(kClickSound);
  BattleSys::Instance->escapeBattle();
}

void BattleWnd::onBtn01Clicked() {
  SoundSys::Instance->playSoundEffect(kClickSound);
  showPropMenu(false);
  // Stays set after this round, so onOneRoleAttackEnd starts each new round with autoBattle
  // instead of asking for commands.
  _isWeiGong = true;
  autoBattle();
}

void BattleWnd::onBtnRightClicked() {
  SoundSys::Instance->playSoundEffect(kClickSound);
  showMofaLayer(false);
  showPropMenu(false);
  BattleSys& battle = *BattleSys::Instance;
  // The combined attack replaces the commands already given this round and starts the action
  // without asking the remaining heroes.
  battle._friendsOrderVec.clear();
  battle._friendsOrderVec.push_back(heJiOrder(battle, battle.rules(), _orderIndex, _targetMonsterIndex));
  startAttack();
}

void BattleWnd::onSkillSure() {
  const int skillId = SkillSys::Instance->m_curSelectSkillItemId;
  const Cfg_Skill* skill = ResSvc::Instance->GetCfg_Skill(skillId);
  const int type = skill ? skill->type : 0;
  // A skill of a kind the battle cannot aim is ignored: nothing is paid and the menu stays open.
  if (type != Order_Type_03 && type != Order_Type_02 && type != Order_Type_05 && type != Order_Type_04 &&
      type != Order_Type_10)
    return;
  showMofaLayer(false);
  hideTargetMarks();
  _bmState = BM_State_Skill_Tar;
  // These two kinds need no choice of target, so they are paid for and placed at once, with
  // position 4 or 0 as a fixed target.
  if (type == Order_Type_02 || type == Order_Type_04) {
    paySkill(skillId);
    placeOrder(type == Order_Type_02 ? 4 : 0, type, skillId);
    changeNextOrder();
    return;
  }
  setMainButtons(false);
  // This kind can go to a fallen hero too, so each hero present is offered and there is no
  // shortcut for a single living one.
  if (type == Order_Type_10) {
    for (int p = 0; p <= 2; ++p)
      if (actorAt(p) && actorAt(p)->object().activeSelf()) pointAt(p);
    return;
  }
  const bool ally = type == Order_Type_05;
  const int living = ally ? livingHeroCount() : livingMonsterCount();
  if (living == 1) {
    setSkillTarIndex(ally ? firstLivingHero() : firstLivingMonster());
    return;
  }
  // The range is 0 to 2 for an ally and 3 to 5 for a monster.
  for (int p = ally ? 0 : 3, end = p + 3; p < end; ++p)
    if (actorAt(p) && actorAt(p)->isLiving()) pointAt(p);
}

void BattleWnd::setSkillTarIndex(int targetIndex) {
  const int skillId = SkillSys::Instance->m_curSelectSkillItemId;
  const Cfg_Skill* skill = ResSvc::Instance->GetCfg_Skill(skillId);
  // Payment waits until the target is known. The kinds without a choice pay in onSkillSure and
  // never come here, so a skill is paid for once.
  paySkill(skillId);
  placeOrder(targetIndex, skill ? skill->type : 0, skillId);
  changeNextOrder();
}

void BattleWnd::clickedRole(int roleIndex) {
  BattleRole* actor = actorAt(roleIndex);
  if (!actor) return;
  if (_bmState == BM_State_Normal) {
    if (roleIndex < 3) return;
    // The first tap on another monster marks it, and a second tap on the marked one attacks.
    if (roleIndex == _targetMonsterIndex)
      onBtnUpClicked();
    else
      setTargetMonsterIndex(roleIndex);
    return;
  }
  if (_bmState == BM_State_TouZhi_Tar || _bmState == BM_State_ShiYong_Tar) {
    clickedItemTarget(roleIndex);
    return;
  }
  // A tap that does not fit the skill is dropped without paying, and the choice stays open.
  if (_bmState != BM_State_Skill_Tar) return;
  const Cfg_Skill* skill = ResSvc::Instance->GetCfg_Skill(SkillSys::Instance->m_curSelectSkillItemId);
  const int type = skill ? skill->type : 0;
  const bool fits = roleIndex >= 3 ? type == Order_Type_03
                                   : type == Order_Type_10 || (type == Order_Type_05 && actor->isLiving());
  if (fits) setSkillTarIndex(roleIndex);
}

void BattleWnd::autoBattle() {
  showPropMenu(false);
  setTargetMonsterIndex(firstLivingMonster());
  autoBattleOrders(*BattleSys::Instance);
  startAttack();
}

void BattleWnd::startAttack() {
  setMainButtons(false);
  for (int p = 0; p < 6; ++p)
    if (BattleRole* actor = actorAt(p)) actor->setBtnRole(false);
  hideTargetMarks();
  hideOrderMarks();
  BattleSys& battle = *BattleSys::Instance;
  // Cleared before the sort, so the round begins with nobody counted as having acted; orderAttack
  // adds each participant as its turn comes.
  battle._passedRoleVec.clear();
  battle.sortIndex();
  if (battle._shenFaSortVector.empty()) return;
  orderAttack(battle._shenFaSortVector.front().first);
}

}  // namespace game
