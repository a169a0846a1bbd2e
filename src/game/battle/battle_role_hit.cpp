// The target's side of a command: the hurt pose, cures, HP, theft, MP and statuses one after another, each
// with its pop-up, then the report that this target's part is over.
#include "engine/engine.h"
#include "engine/tweens.h"
#include "game/battle/battle_damage.h"
#include "game/battle/battle_role.h"
#include "game/battle/battle_status.h"
#include "game/battle/battle_wnd.h"
#include "game/config/language_svc.h"
#include "game/map/map_ui_sys.h"

namespace game {

namespace {

constexpr float kHurtPoseSeconds = 0.2f;
constexpr float kNumberSeconds = 0.4f;
constexpr float kReportSeconds = 0.2f;

bool isRevive(int orderType) {
  return orderType == Order_Type_10 || orderType == Order_Type_11;
}

// The pop-up of a status change: its label, with an arrow for the three stats.
std::string buffText(BuffType type) {
  // Indexed by BuffType. The first six entries are pairs sharing a label, with the arrow chosen by
  // parity: 2 gives label 1826 with "↑", 3 the same label with "↓", and 6 gives 1828 without an
  // arrow.
  static constexpr int kLabels[] = {1825, 1825, 1826, 1826, 1827, 1827, 1828, 1829, 1830, 1831};
  const int index = static_cast<int>(type);
  if (index < 0 || index > 9) return {};
  std::string text = LanguageSvc::Instance->getLanguageString(kLabels[index]);
  if (index <= 5) text += index % 2 == 0 ? "↑" : "↓";
  return text;
}

}  // namespace

// Starts the chain of cures, HP, theft, MP and statuses. A step that shows a number waits for it
// and continues in clearHurtNum or clearMpNum; a step with nothing to show falls through at once.
// Either way the chain ends in clearBuffSign, directly or after the last status text.
void BattleRole::beHurt(const OrderDate& order) {
  const int type = static_cast<int>(order._orderType);
  // Only a standing target takes the hurt pose, so a defending one keeps its picture.
  if (_state == BRS_Stand) {
    setState(BRS_BeHurt);
    engine()->service<engine::Tweens>().after(object(), kHurtPoseSeconds, [this] {
      // The target may have fallen while the timer ran, and standing it up again would undo that.
      if (_state != BRS_Dead) setState(BRS_Stand);
    });
  } else if (_state == BRS_Dead && isHurtingType(type)) {
    return;
  }
  checkRemoveBuff(order);
  if (showHurtNum(order) != 0) {
    engine()->service<engine::Tweens>().after(object(), kNumberSeconds, [this] { clearHurtNum(); });
    return;
  }
  if (showMpNum(order) != 0) {
    engine()->service<engine::Tweens>().after(object(), kNumberSeconds, [this] { clearMpNum(); });
    return;
  }
  if (!checkBuff(order)) clearBuffSign();
}

// Theft is tried only here, so an order that changes no HP on this target never steals.
void BattleRole::clearHurtNum() {
  // The timer fires after beHurt has returned, so the order is fetched afresh instead of being
  // captured by reference.
  const OrderDate order = BattleSys::Instance->getCurOrderDate();
  checkSteal(order);
  if (showMpNum(order) != 0) {
    engine()->service<engine::Tweens>().after(object(), kNumberSeconds, [this] { clearMpNum(); });
    return;
  }
  if (!checkBuff(order)) clearBuffSign();
}

void BattleRole::clearMpNum() {
  if (!checkBuff(BattleSys::Instance->getCurOrderDate())) clearBuffSign();
}

// The HP was already reduced in showHurtNum; the fall is shown only now, after the target's
// numbers and statuses had their turn.
void BattleRole::clearBuffSign() {
  BattleSys& battle = *BattleSys::Instance;
  if (battle.getRoleCurHp(_posIndex) <= 0) onRoleDead();
  if (isRevive(static_cast<int>(battle.getCurOrderDate()._orderType)) && _state == BRS_Dead)
    setState(BRS_Stand);
  // A monster that fell is hidden; the report still belongs to this turn, so it runs on the window.
  BattleWnd* wnd = battleWnd();
  if (!wnd) return;
  engine()->service<engine::Tweens>().after(wnd->object(), kReportSeconds, [this] { onRoleAttackEnd(); });
}

void BattleRole::onRoleAttackEnd() {
  BattleSys& battle = *BattleSys::Instance;
  battle._hurtNumEndIndex += 1;
  // An equality test on a running count, so every counted target must report exactly once. The
  // last one to arrive hands over to the window.
  if (battle._hurtNumEndIndex == battle._curOrderTarNum) battleWnd()->onOneRoleAttackEnd(_posIndex);
}

// On false the caller must end the part with clearBuffSign. On true the part ends later, from
// onBuffTextShown, and the caller must not end it as well.
bool BattleRole::checkBuff(const OrderDate& order) {
  BattleSys& battle = *BattleSys::Instance;
  const std::vector<BuffChange> changes = rollBuffs(battle, battle.rules(), order, _posIndex);
  if (changes.empty()) {
    addBuff(Buff_Type_10, 0, 0);
    return false;
  }
  // Set before the texts are queued, so the wait is already active when they are shown or dropped.
  _waitsForBuffTexts = true;
  for (const BuffChange& change : changes) addBuff(change.type, change.keep, change.value);
  return true;
}

void BattleRole::addBuff(BuffType buffType, int buffKeep, int ValueNum) {
  if (buffType == Buff_Type_10) return;  // nothing took hold: the caller ends the part
  BattleSys& battle = *BattleSys::Instance;
  // A fallen target keeps its record unchanged, but the text is queued all the same because the
  // end of the part waits for it.
  if (_state != BRS_Dead) battle.setRoleBuff(_posIndex, buffType, buffKeep, ValueNum);
  addPropBuffText(static_cast<int>(buffType), buffText(buffType));
  if (buffType == Buff_Type_9) setState(BRS_Stand);
  battleWnd()->onRoleDateChange(_posIndex);
}

// Unlike addBuff this queues no text, so a cure never delays the turn.
void BattleRole::removeBuff(BuffType buffType, int buffKeep, int ValueNum) {
  BattleSys::Instance->setRoleBuff(_posIndex, buffType, buffKeep, ValueNum);
  if (buffType == Buff_Type_9) setState(BRS_Stand);
  battleWnd()->onRoleDateChange(_posIndex);
}

bool BattleRole::checkRemoveBuff(const OrderDate& order) {
  BattleSys& battle = *BattleSys::Instance;
  // The list is complete before the first removal, so one cure can't affect which others are
  // found.
  const std::vector<BuffType> cured = removeBuffs(battle, battle.rules(), order, battle.role(_posIndex));
  for (BuffType type : cured) removeBuff(type, 0, 0);
  return !cured.empty();
}

void BattleRole::checkSteal(const OrderDate& order) {
  BattleSys& battle = *BattleSys::Instance;
  const int stolen = rollSteal(battle, battle.rules(), order, battle.role(_posIndex));
  // 0 stands for no item taken, and no window opens.
  if (stolen == 0) return;
  MapUISys::Instance->showGetObjWnd(true);
  MapUISys::Instance->setGetObjDate(stolen, 1);
}

void BattleRole::dunHurt() {
  BattleSys& battle = *BattleSys::Instance;
  // The qualifier is needed: inside the class the plain name finds this method, which hides the
  // free function.
  const int loss = game::dunHurt(battle.role(_posIndex));
  addPropHurtText("-" + std::to_string(loss));
  if (BattleWnd* wnd = battleWnd()) wnd->onRoleDateChange(_posIndex);
}

void BattleRole::showHuiFuNum(const OrderDate& /*order*/) {
  // The gains are computed by BattleSys; this method only turns the parts that aren't 0 into
  // texts.
  const HuiFuGain gain = BattleSys::Instance->showHuiFu(_posIndex);
  if (gain.hp != 0) addPropHurtText("+" + std::to_string(gain.hp));
  if (gain.mp != 0) addPropHurtText("Mp +" + std::to_string(gain.mp));
}

int BattleRole::showHurtNum(const OrderDate& order) {
  BattleSys& battle = *BattleSys::Instance;
  const int amount = battle.getHurtNum(order, _posIndex);
  const int type = static_cast<int>(order._orderType);
  if (amount == 0) {
    // An order of this type that moves no HP is applied through useForeverProp. The 0 returned
    // lets beHurt go on to MP and statuses.
    if (type == Order_Type_09) battle.useForeverProp(_posIndex, order._orderId);
    return 0;
  }
  // The amount has no sign of its own; the order type decides. 30 on a hurting order shows "-30"
  // and subtracts 30, otherwise "+30" is shown and added.
  if (isHurtingType(type)) {
    addPropHurtText("-" + std::to_string(amount));
    battle.setRoleCurHp(_posIndex, battle.getRoleCurHp(_posIndex) - amount);
  } else {
    addPropHurtText("+" + std::to_string(amount));
    // A fallen target shows the number but its HP is not raised here.
    if (_state != BRS_Dead) battle.setRoleCurHp(_posIndex, battle.getRoleCurHp(_posIndex) + amount);
  }
  return amount;
}

int BattleRole::showMpNum(const OrderDate& order) {
  BattleSys& battle = *BattleSys::Instance;
  // This change is signed, unlike the HP amount: -12 shows "Mp -12" and is added as -12. A fallen
  // target again gets only the text.
  const int change = battle.getMpChangeNum(order, _posIndex);
  if (change == 0) return 0;
  addPropHurtText(change < 0 ? "Mp -" + std::to_string(-change) : "Mp +" + std::to_string(change));
  if (_state != BRS_Dead) battle.setRoleCurMp(_posIndex, battle.getRoleCurMp(_posIndex) + change);
  return change;
}

}  // namespace game
