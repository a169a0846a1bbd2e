// The acting participant's side of a command: the pose, the run to the target, the hit effects on the
// targets and the way back.
#include <cstdio>

#include "engine/animator.h"
#include "engine/engine.h"
#include "engine/layout.h"
#include "engine/tweens.h"
#include "game/battle/battle_order.h"
#include "game/battle/battle_role.h"
#include "game/battle/battle_wnd.h"
#include "game/frontend/sound_sys.h"

namespace game {

namespace {

constexpr float kSkillPoseSeconds = 0.45f;
constexpr float kRunSeconds = 0.2f;
// Counted from the arrival, so the attacker is back 0.2 + 0.45 = 0.65 seconds after it set off.
constexpr float kReturnAfterArrival = 0.45f;
// The attacker stops this far short of the target: heroes at y - 70, monsters at y + 70.
constexpr float kAttackOffset = 70;
constexpr int kSwingSound = 123;

// "Prefabs/Skill/skill_007" for a skill, "Prefabs/Skill/skill_obj" for throwables and items.
std::string hitEffectPath(const OrderDate& order) {
  const int type = static_cast<int>(order._orderType);
  if (type < 1 || type > 4) return "Prefabs/Skill/skill_obj";
  char suffix[16];
  std::snprintf(suffix, sizeof suffix, "%03d", order._orderId);
  return std::string("Prefabs/Skill/skill_") + suffix;
}

}  // namespace

void BattleRole::startAttck(const OrderDate& order) {
  if (_state == BRS_Dead) return;
  BattleSys& battle = *BattleSys::Instance;
  // Set before any effect starts, because skillHurtPoint and onRoleAttackEnd compare their
  // counters with it. An order on a whole side with three living members stores 3.
  battle._curOrderTarNum = isSingleTarget(battle, battle.rules(), order)
                               ? 1
                               : static_cast<int>(livingOnSide(battle, order._targetPosIndex).size());
  if (order._isHeJi)
    battleWnd()->onHeJiEffStart();
  else
    playAttack(order);
  // Only heroes get the recovery texts, and they are queued whichever way the action was started.
  if (isHero()) showHuiFuNum(order);
}

void BattleRole::playAttack(const OrderDate& order) {
  BattleSys& battle = *BattleSys::Instance;
  battle.roleAction(_posIndex);
  auto& tweens = engine()->service<engine::Tweens>();
  // Only Order_Type_01 runs to its target. Other orders hold the skill pose in place and go on in
  // playSkill.
  if (order._orderType != Order_Type_01) {
    setState(BRS_Skill);
    tweens.after(object(), kSkillPoseSeconds, [this] { playSkill(); });
    return;
  }
  SoundSys::Instance->playSoundEffect(kSwingSound);
  setState(BRS_Attack);
  // Taken from the position table rather than from the object; normalAttackEnd puts the actor back
  // here.
  _oldPos = battle._rolePosVec[_posIndex];
  const engine::Vec2 target =
      battle._rolePosVec[order._targetPosIndex] + engine::Vec2{0, isHero() ? -kAttackOffset : kAttackOffset};
  // The hit lands on arrival. The way back has its own timer and does not wait for the targets'
  // pop-ups.
  tweens.sequence(object()).moveLocal(target, kRunSeconds).callback([this] {
    setPicture(picturePath("_02"));
    battleWnd()->onHurtPoint();
    engine()->service<engine::Tweens>().after(object(), kReturnAfterArrival, [this] { normalAttackEnd(); });
  });
}

void BattleRole::playSkill() {
  const int type = static_cast<int>(BattleSys::Instance->getCurOrderDate()._orderType);
  // Orders above Order_Type_11 have no effect to play, so the turn is ended through the window.
  if (type > Order_Type_11) {
    battleWnd()->endTurnWithoutEffect();
    return;
  }
  battleWnd()->onPlaySkillEffect();
}

void BattleRole::normalAttackEnd() {
  setState(BRS_Stand);
  object().setLocalPosition(_oldPos);
  // Checked after the return, so the loss shows at the actor's own place.
  onCheckDuHurt(_posIndex);
}

// Runs on the target. A clip of 1 second hits at 0.5 seconds and is removed at 1 second.
void BattleRole::addBeHitEffect(const OrderDate& order) {
  if (!skillLayer) return;
  // Clears a leftover effect first, so the layer holds one at a time.
  skillLayer->destroyChildrenImmediate();
  engine::Object* effect =
      engine()->service<engine::Layouts>().instantiate(hitEffectPath(order), *skillLayer);
  float length = 0;  // a missing effect template hits at once
  if (effect) {
    if (auto* image = effect->getComponent<engine::Image>()) image->setNativeSize();
    if (auto* animator = effect->getComponentInChildren<engine::Animator>())
      length = animator->firstClipLength();
  }
  auto& tweens = engine()->service<engine::Tweens>();
  tweens.after(object(), length * 0.5f, [this] { skillHurtPoint(); });
  tweens.after(object(), length, [this] { onHurtSkillEnd(); });
}

void BattleRole::skillHurtPoint() {
  BattleSys& battle = *BattleSys::Instance;
  battle._skillEffectEndIndex += 1;
  // Only the last target passes: with three targets the first two calls just count. The hurt point
  // is therefore triggered once for the whole group.
  if (battle._skillEffectEndIndex == battle._curOrderTarNum) battleWnd()->onHurtPoint();
}

// Called on a target, but the pose to end belongs to the acting participant, so all visible actors
// are told and onSkillEnd picks the right one.
void BattleRole::onHurtSkillEnd() {
  if (skillLayer) skillLayer->destroyChildrenImmediate();
  BattleWnd* wnd = battleWnd();
  for (int p = 0; p < 6; ++p)
    if (BattleRole* actor = wnd->actorAt(p); actor && actor->object().activeSelf()) actor->onSkillEnd();
}

void BattleRole::onSkillEnd() {
  // The state test also makes this run once per action: with several targets, the first call
  // returns the actor to BRS_Stand and later ones stop here.
  if (_posIndex != BattleSys::Instance->getCurOrderDate()._selfPosIndex || _state != BRS_Skill) return;
  setState(BRS_Stand);
  onCheckDuHurt(_posIndex);
}

void BattleRole::onCheckDuHurt(int posIndex) {
  BattleSys& battle = *BattleSys::Instance;
  // Nothing happens unless the status still has turns left. The loss is applied and shown before
  // duAction is called.
  if (battle.getRoleInfo(posIndex)._duAddKeep <= 0) return;
  dunHurt();
  battle.duAction(posIndex);
}

}  // namespace game
