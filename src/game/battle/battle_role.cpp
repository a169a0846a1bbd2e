/*
 * Keeps one battle participant's picture, marks and floating texts in step with the battle.
 * setState is the central path: it stores the state, mirrors it into the BattleSys record of this
 * position and redraws. Texts are queued by the action code and released by update at a fixed
 * interval; when the last status text leaves the queue, the target's part of the turn moves on
 * through clearBuffSign. The position index ties the actor to its record and decides whether it
 * counts as a hero, so it must be set before the role id.
 */
#include "game/battle/battle_role.h"

#include "engine/engine.h"
#include "engine/layout.h"
#include "engine/tweens.h"
#include "game/battle/battle_wnd.h"
#include "game/core/res_svc.h"

namespace game {

namespace {

constexpr const char* kTextTemplate = "Prefabs/Item/Text_propHurt";
constexpr float kTextRise = 25;
constexpr float kTextRiseSeconds = 0.4f;

// Returns null for a missing child after warning once for that object and name, so each user of
// the result has to check it.
engine::Object* childNamed(engine::Object& self, const char* name) {
  engine::Object* found = self.findDescendant(name);
  if (!found && self.engine())
    self.engine()->log().warnOnce(self.name() + "/" + name, "layout", self.name() + " has no " + name);
  return found;
}

}  // namespace

void BattleRole::awake() {
  engine::Object& self = object();
  if (engine::Object* o = childNamed(self, "Img_Role")) Img_Role = o->getComponent<engine::Image>();
  Img_Def = self.findDescendant("Img_Def");  // monsters have none
  Go_Finger = childNamed(self, "Go_Finger");
  propEffectLayer = childNamed(self, "propEffectLayer");
  skillLayer = childNamed(self, "skillLayer");
  if (engine::Object* o = childNamed(self, "Btn_Role")) {
    Btn_Role = o->getComponent<engine::Button>();
    if (Btn_Role) Btn_Role->setHandler("onBtnRoleClicked", [this] { onBtnRoleClicked(); });
  }
}

void BattleRole::start() {
  _strPropTextVec.clear();
  // The timer starts full, so the first queued text appears without waiting.
  _fHurtEffectPropTimer = _fHurtEffectPropTimerMaxValue;
}

void BattleRole::update(float dt) {
  if (!_strPropTextVec.empty() && _fHurtEffectPropTimer >= _fHurtEffectPropTimerMaxValue) {
    // Copied before the pop, which destroys the front element; the text and type are still needed
    // below.
    PropText shown = _strPropTextVec.front();
    _strPropTextVec.pop_front();
    _fHurtEffectPropTimer = 0;
    if (propEffectLayer && engine())
      if (engine::Object* text =
              engine()->service<engine::Layouts>().instantiate(kTextTemplate, *propEffectLayer)) {
        if (auto* widget = text->getComponent<engine::Text>()) widget->text = shown.m_text;
        engine()
            ->service<engine::Tweens>()
            .sequence(*text)
            .moveLocal(text->localPosition() + engine::Vec2{0, -kTextRise}, kTextRiseSeconds)
            .onComplete([text] { text->destroy(); });
      }
    // Counted after the pop, so 0 means this was the last status text. Value texts still queued
    // don't hold the turn back.
    if (shown.m_type != PropText::kValue && getPropBuffTextNum() == 0) onBuffTextShown();
    // The frame that shows a text adds no time, so the interval is counted from the next frame on.
    return;
  }
  if (_fHurtEffectPropTimer < _fHurtEffectPropTimerMaxValue) _fHurtEffectPropTimer += dt;
}

void BattleRole::onDisable() {
  // A hidden actor gets no frames: texts still waiting on it count as shown, so the turn can end.
  if (getPropBuffTextNum() == 0) return;
  // This drops queued value texts too. With no status text waiting, the return above leaves the
  // queue as it is.
  _strPropTextVec.clear();
  onBuffTextShown();
}

void BattleRole::onBuffTextShown() {
  // Works once per wait: checkBuff sets the flag, and it is cleared before clearBuffSign, so a
  // second arrival here can't report the same target twice.
  if (!_waitsForBuffTexts) return;
  _waitsForBuffTexts = false;
  clearBuffSign();
}

bool BattleRole::isLiving() const {
  return object().activeSelf() && _state != BRS_Dead;
}

// Needs setPosIndex first, because setState writes to the record at _posIndex and the choice of
// picture depends on isHero.
void BattleRole::setRoleId(int roleId) {
  _roleId = roleId;
  setPicture(picturePath("_01"));
  setState(BRS_Stand);
}

// Joins the Monster row's res with a pose suffix, for heroes as well: res "abc" with "_03" gives
// "Img/Monster/abc_03". A row without res contributes an empty string.
std::string BattleRole::picturePath(const char* suffix) const {
  ResSvc& res = *ResSvc::Instance;
  const Cfg_Monster& row = res.rowOrDefault<Cfg_Monster>(_roleId, res.engine()->log());
  return "Img/Monster/" + row.res.value_or("") + suffix;
}

void BattleRole::setPicture(const std::string& path) {
  if (!Img_Role) return;
  Img_Role->setSprite(path);
  // Poses may differ in size, so the image is resized after each sprite change.
  Img_Role->setNativeSize();
}

void BattleRole::setState(BattleState roleState) {
  _state = roleState;
  if (BattleSys* battle = BattleSys::Instance) battle->role(_posIndex)._battleState = roleState;
  // Hidden on every change and shown again below only for BRS_Defence, so no other state can keep
  // the mark.
  if (Img_Def) Img_Def->setActive(false);
  showStatePicture();
  if (roleState == BRS_Defence && Img_Def) Img_Def->setActive(true);
}

void BattleRole::showStatePicture() {
  // A fallen monster disappears, which also stops its updates; a fallen hero stays visible with
  // the "_05" picture.
  if (!isHero() && _state == BRS_Dead) {
    object().setActive(false);
    return;
  }
  switch (_state) {
    case BRS_Stand: {
      if (!isHero()) {
        setPicture(picturePath("_01"));
        break;
      }
      const RoleBaseInfo info = BattleSys::Instance->getRoleInfo(_posIndex);
      // The quarter is truncated before the comparison: with a maximum of 90 it is 22, so a hero
      // at 22 HP looks weak and one at 23 does not.
      const bool weak = info._mianAddKeep > 0 || info._curHp <= static_cast<int>(info._maxHp * 0.25f);
      setPicture(picturePath(weak ? "_06" : "_01"));
      break;
    }
    case BRS_BeHurt:
      setPicture(picturePath("_03"));
      break;
    case BRS_Dead:
      setPicture(picturePath("_05"));
      break;
    case BRS_Skill:
      setPicture(picturePath(isHero() ? "_04" : "_02"));
      break;
    case BRS_HeJi:
      // Position 0 uses z_heJi01, position 2 uses z_heJi03.
      setPicture("Img/Monster/z_heJi0" + std::to_string(_posIndex + 1));
      break;
    default:
      setPicture(picturePath("_01"));
      break;  // attack and defence stand until they strike
  }
}

void BattleRole::showFinger() {
  if (Go_Finger) Go_Finger->setActive(true);
}

void BattleRole::hideFinger() {
  if (Go_Finger) Go_Finger->setActive(false);
}

void BattleRole::setBtnRole(bool isEnable) {
  if (Btn_Role) Btn_Role->interactable = isEnable;
}

void BattleRole::onBtnRoleClicked() {
  BattleWnd* wnd = battleWnd();
  // Taps on actors are ignored while a menu is open.
  if (!wnd || wnd->isMenuOpen()) return;
  wnd->clickedRole(_posIndex);
}

void BattleRole::addPropHurtText(const std::string& strText) {
  _strPropTextVec.push_back({PropText::kValue, strText});
}

void BattleRole::addPropBuffText(int buffType, const std::string& strText) {
  _strPropTextVec.push_back({buffType, strText});
}

// Counts status texts only, since these are what the end of the target's part waits for.
int BattleRole::getPropBuffTextNum() const {
  int count = 0;
  for (const PropText& text : _strPropTextVec)
    if (text.m_type != PropText::kValue) ++count;
  return count;
}

void BattleRole::onRoleDead() {
  // The state is set on the actor the window holds for this position; without a window or actor
  // nothing changes.
  if (BattleWnd* wnd = battleWnd())
    if (BattleRole* actor = wnd->actorAt(_posIndex)) actor->setState(BRS_Dead);
}

BattleWnd* BattleRole::battleWnd() const {
  return BattleSys::Instance ? BattleSys::Instance->_battleWnd.get() : nullptr;
}

// numType 0 labels the amount as HP, any other value as MP. It only queues the text and changes no
// record.
void BattleRole::showXiQuNum(int num, int numType) {
  if (num == 0) return;
  addPropHurtText((numType == 0 ? "Hp +" : "Mp +") + std::to_string(num));
}

void Friend::awake() {
  BattleRole::awake();
  // Looked up without a warning; the two methods below do nothing when the sign is absent.
  _orderSign = object().findDescendant("_orderSign");
}

void Friend::inOrder() {
  if (_orderSign) _orderSign->setActive(true);
}

void Friend::unInOrder() {
  if (_orderSign) _orderSign->setActive(false);
}

void Monster::awake() {
  BattleRole::awake();
  _targetSign = object().findDescendant("_targetSign");
}

void Monster::inTarget() {
  if (_targetSign) _targetSign->setActive(true);
}

void Monster::unInTarget() {
  if (_targetSign) _targetSign->setActive(false);
}

}  // namespace game
