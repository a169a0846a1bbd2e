// The action phase: one participant's turn at a time, from its command to the moment every target has
// finished its part, then the next in the acting order, a new round, or the end of the battle.
#include "engine/tweens.h"
#include "game/battle/battle_damage.h"
#include "game/battle/battle_order.h"
#include "game/battle/battle_wnd.h"
#include "game/core/res_svc.h"
#include "game/frontend/sound_sys.h"

namespace game {

namespace {

constexpr float kLineUpSeconds = 0.2f;
constexpr float kLineUpHit = 0.1f;
constexpr float kLineUpReturn = 0.2f;
constexpr int kItemSound = 129;
constexpr int kThrowSound = 138;

}  // namespace

void BattleWnd::orderAttack(int posIndex) {
  if (_isBattleEnd) return;
  BattleSys& battle = *BattleSys::Instance;
  // Noted before anything else, so a participant whose turn passes without an action still counts
  // as having had it.
  battle._passedRoleVec.push_back(posIndex);
  // Both counters belong to a single turn and start from 0 for each participant.
  battle._skillEffectEndIndex = 0;
  battle._hurtNumEndIndex = 0;
  BattleRole* actor = actorAt(posIndex);
  if (posIndex >= 3) {
    if (chooseMonsterOrder(battle, battle.rules(), posIndex) != MonsterTurn::Acts) {
      onOneRoleAttackEnd(posIndex);  // asleep, or nothing to aim at: the turn passes
      return;
    }
    // When the monster acts, its new command is the last in the list.
    actor->startAttck(battle._monsterOrderVec.back());
    return;
  }
  // Done before the command is looked up, so startAttck receives the target as it stands now and
  // not as it was when the command was given.
  changeOrderTarget(posIndex);
  for (const OrderDate& order : battle._friendsOrderVec)
    if (order._selfPosIndex == posIndex) actor->startAttck(order);
}

void BattleWnd::changeOrderTarget(int orderIndex) {
  game::changeOrderTarget(*BattleSys::Instance, orderIndex);
}

void BattleWnd::onPlaySkillEffect() {
  BattleSys& battle = *BattleSys::Instance;
  const OrderDate order = battle.getCurOrderDate();
  const int type = static_cast<int>(order._orderType);
  // The sound goes by the numeric value of the type: 1 to 4 use the skill's own sound, 5 and 6 the
  // throw, 7 to 10 the item. An order id of 0 has no skill row and stays silent but still shows
  // the hit effect; other values leave before the effects.
  if (type >= 1 && type <= 4) {
    const Cfg_Skill* skill = order._orderId ? ResSvc::Instance->GetCfg_Skill(order._orderId) : nullptr;
    if (skill && skill->soundId != 0) SoundSys::Instance->playSoundEffect(skill->soundId);
  } else if (type >= 7 && type <= 10) {
    SoundSys::Instance->playSoundEffect(kItemSound);
  } else if (type == 5 || type == 6) {
    SoundSys::Instance->playSoundEffect(kThrowSound);
  } else {
    return;
  }
  for (int p : orderTargets(battle, battle.rules(), order))
    if (BattleRole* target = actorAt(p)) target->addBeHitEffect(order);
}

void BattleWnd::onHurtPoint() {
  BattleSys& battle = *BattleSys::Instance;
  const OrderDate order = battle.getCurOrderDate();
  BattleRole* self = actorAt(order._selfPosIndex);
  // Hits and gains are settled target by target: a gain of 5 HP from each of three targets adds 15
  // and shows three numbers.
  for (int target : orderTargets(battle, battle.rules(), order)) {
    if (BattleRole* hit = actorAt(target)) hit->beHurt(order);
    // The thrower of a draining throwable and the caster of a draining skill gain from each target hit.
    const CasterGain gain = casterGain(order, target);
    // Without an attacker's actor the targets are still hurt; only the gain is skipped.
    if (!self) continue;
    if (gain.hp != 0) {
      // The current value is read again for each target, so the gains add up.
      battle.setRoleCurHp(order._selfPosIndex, battle.getRoleCurHp(order._selfPosIndex) + gain.hp);
      self->showXiQuNum(gain.hp, 0);
    }
    if (gain.mp != 0) {
      battle.setRoleCurMp(order._selfPosIndex, battle.getRoleCurMp(order._selfPosIndex) + gain.mp);
      self->showXiQuNum(gain.mp, 1);
    }
  }
}

void BattleWnd::onHeJiEffStart() {
  // The heroes gather in a column over hero 0's place: hero 0 rises by 140, hero 1 by 70, and hero
  // 2 stands on the spot itself.
  const engine::Vec2 home = BattleSys::Instance->_rolePosVec[0];
  auto& tweens = engine()->service<engine::Tweens>();
  static constexpr float kRise[] = {140, 70, 0};
  for (int hero = 0; hero <= 2; ++hero) {
    Friend* actor = _friends[hero];
    if (!actor) continue;
    // A fallen hero is moved along with the others but keeps its state.
    if (actor->isLiving()) actor->setState(BRS_HeJi);
    engine::Sequence& move =
        tweens.sequence(actor->object()).moveLocal(home + engine::Vec2{0, kRise[hero]}, kLineUpSeconds);
    // Only the last hero's move carries the callback, so the hit and the return happen once and
    // not once per hero.
    if (hero != 2) continue;
    move.callback([this] {
      auto& timers = engine()->service<engine::Tweens>();
      timers.after(object(), kLineUpHit, [this] { onHurtPoint(); });
      timers.after(object(), kLineUpReturn, [this] { onHeJiEffEnd(); });
    });
  }
}

void BattleWnd::onHeJiEffEnd() {
  BattleSys& battle = *BattleSys::Instance;
  auto& tweens = engine()->service<engine::Tweens>();
  for (int hero = 0; hero <= 2; ++hero) {
    Friend* actor = _friends[hero];
    if (!actor) continue;
    // Each hero goes back to the place recorded at the start of the battle, the fallen included,
    // since they were moved too.
    tweens.sequence(actor->object()).moveLocal(battle._rolePosVec[hero], kLineUpSeconds);
    if (actor->isLiving()) actor->setState(BRS_Stand);
  }
}

void BattleWnd::onOneRoleAttackEnd(int /*posIndex*/) {
  // The flag is tested twice: here to drop a turn that finishes after the battle is over, and
  // again below because checkEnd may have just ended it.
  if (_isBattleEnd) return;
  checkEnd();
  if (_isBattleEnd) return;
  BattleSys& battle = *BattleSys::Instance;
  // The order is sorted again after each turn. An empty list means the round is over, and the next
  // begins with automatic or asked commands.
  battle.sortIndex();
  if (battle._shenFaSortVector.empty()) {
    if (_isWeiGong)
      autoBattle();
    else
      waitingOrder();
    return;
  }
  orderAttack(battle._shenFaSortVector.front().first);
}

void BattleWnd::endTurnWithoutEffect() {
  const OrderDate order = BattleSys::Instance->getCurOrderDate();
  // The actor goes back to standing before the turn is handed on, because the next participant may
  // start within the call below.
  if (BattleRole* self = actorAt(order._selfPosIndex)) self->setState(BRS_Stand);
  onOneRoleAttackEnd(order._selfPosIndex);
}

}  // namespace game
