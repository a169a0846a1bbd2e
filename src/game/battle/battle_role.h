// BattleRole: one participant of a battle on screen. It shows the picture of its state and its marks, runs
// its queue of floating texts, passes taps to the battle window, and plays the steps of an action that
// happen on it. Friend (a hero) and Monster derive from it.
#pragma once

#include <deque>
#include <string>

#include "engine/object.h"
#include "engine/vec2.h"
#include "engine/widgets.h"
#include "game/battle/battle_sys.h"

namespace game {

class BattleWnd;

// One queued floating text: a value (damage, healing, MP) or the name of a status that took hold.
struct PropText {
  static constexpr int kValue = -1;
  int m_type = kValue;  // kValue, or the BuffType of a status text
  std::string m_text;
};

class BattleRole : public engine::Component {
 public:
  void awake() override;
  void start() override;
  // Shows the oldest queued text once the interval has passed since the last one.
  void update(float dt) override;
  void onDisable() override;

  void setRoleId(int roleId);
  int getRoleId() const { return _roleId; }
  void setPosIndex(int posIndex) { _posIndex = posIndex; }
  int getPosIndex() const { return _posIndex; }
  BattleState getState() const { return _state; }
  // The state machine: the record mirrors the state, and the picture follows it.
  void setState(BattleState roleState);
  bool isHero() const { return _posIndex <= 2; }
  // Shown and not fallen.
  bool isLiving() const;

  void showFinger();
  void hideFinger();
  void setBtnRole(bool isEnable);
  void onBtnRoleClicked();

  void addPropHurtText(const std::string& strText);
  void addPropBuffText(int buffType, const std::string& strText);
  int getPropBuffTextNum() const;
  void onRoleDead();

  // The acting side of a command (battle_role_act.cpp).
  void startAttck(const OrderDate& order);
  void playAttack(const OrderDate& order);
  void playSkill();
  void normalAttackEnd();
  void addBeHitEffect(const OrderDate& order);
  void skillHurtPoint();
  void onHurtSkillEnd();
  void onSkillEnd();
  void onCheckDuHurt(int posIndex);

  // The target's side (battle_role_hit.cpp).
  void beHurt(const OrderDate& order);
  void clearHurtNum();
  void clearMpNum();
  void clearBuffSign();
  void onRoleAttackEnd();
  bool checkBuff(const OrderDate& order);
  void addBuff(BuffType buffType, int buffKeep, int ValueNum);
  void removeBuff(BuffType buffType, int buffKeep, int ValueNum);
  bool checkRemoveBuff(const OrderDate& order);
  void checkSteal(const OrderDate& order);
  void dunHurt();
  void showHuiFuNum(const OrderDate& order);
  // The HP amount applied, and the MP change applied.
  int showHurtNum(const OrderDate& order);
  int showMpNum(const OrderDate& order);
  void showXiQuNum(int num, int numType);

  static constexpr float kTextInterval = 0.5f;

 protected:
  // The picture of the current state; heroes and monsters differ in a few states.
  void showStatePicture();
  void setPicture(const std::string& path);
  std::string picturePath(const char* suffix) const;
  BattleWnd* battleWnd() const;
  // Ends this target's part once its last status text has been shown.
  void onBuffTextShown();

  engine::Image* Img_Role = nullptr;
  engine::Object* Img_Def = nullptr;
  engine::Object* Go_Finger = nullptr;
  engine::Object* propEffectLayer = nullptr;
  engine::Object* skillLayer = nullptr;
  engine::Button* Btn_Role = nullptr;

  int _roleId = 0;
  int _posIndex = 0;
  BattleState _state = BRS_Stand;
  engine::Vec2 _oldPos{};
  std::deque<PropText> _strPropTextVec;
  float _fHurtEffectPropTimer = kTextInterval;
  float _fHurtEffectPropTimerMaxValue = kTextInterval;
  // True while this target's part waits for its status texts to be shown.
  bool _waitsForBuffTexts = false;
};

class Friend : public BattleRole {
 public:
  void awake() override;
  void inOrder();
  void unInOrder();

 private:
  engine::Object* _orderSign = nullptr;
};

class Monster : public BattleRole {
 public:
  void awake() override;
  void inTarget();
  void unInTarget();

 private:
  engine::Object* _targetSign = nullptr;
};

}  // namespace game
