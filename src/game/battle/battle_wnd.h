// BattleWnd: the controller of the "Battle" scene and the window on it. It builds both sides, asks each
// living hero for a command, plays the round out one participant at a time, slowest first, and ends the
// battle when a side has fallen.
#pragma once

#include <array>

#include "engine/object.h"
#include "game/battle/battle_role.h"
#include "game/battle/battle_sys.h"
#include "game/core/window_root.h"

namespace game {

class BattleBagWnd;
class BattleSkillWnd;

// The extra menu over the battle window: its own layer for the keys while it is open.
class BattlePropMenu : public WindowRoot {
 public:
  bool isScreen() const override { return false; }
  bool takesFocus() const override { return true; }
};

class BattleWnd : public WindowRoot {
 public:
  // While the skill menu or the extra menu is open the keys play that menu, not the commands beneath it.
  bool takesFocus() const override;

  void awake() override;
  // The scene start: music, map windows hidden, labels, both sides built, the first command phase.
  void start() override;

  // Command phase (battle_wnd_orders.cpp).
  void waitingOrder();
  void setOrderIndex(int orderIndex);
  void changeNextOrder();
  void setTargetMonsterIndex(int targetIndex);
  void startAttack();
  void autoBattle();
  void onBtnUpClicked();
  void onBtnLeftClicked();
  void onBtnDownClicked();
  void onBtnRightClicked();
  void onBtn01Clicked();
  void onBtn02Clicked();
  void onBtn03Clicked();
  void onBtn04Clicked();
  void clickedRole(int roleIndex);
  void onSkillSure();
  void setSkillTarIndex(int targetIndex);
  // The item menu's hand-over and the item commands (battle_wnd_items.cpp).
  void onTouZhiSure();
  void onShiYongSure();
  void setTouZhiTarIndex(int targetIndex);
  void setShiYongTarIndex(int targetIndex);

  // Action phase (battle_wnd_turn.cpp).
  void orderAttack(int posIndex);
  void changeOrderTarget(int orderIndex);
  void onPlaySkillEffect();
  void onHurtPoint();
  void onHeJiEffStart();
  void onHeJiEffEnd();
  void onOneRoleAttackEnd(int posIndex);
  // A command type past the known ones has no effect: its turn ends after the pose.
  void endTurnWithoutEffect();

  // The battle panel (battle_panel.cpp).
  void reflushRoleDate();
  void onRoleDateChange(int rolePosIndex);

  // The end (battle_end.cpp).
  void checkEnd();
  void onFailed();
  void onSuccess();

  // The actor at a position, null for an empty slot's hidden actor as well.
  BattleRole* actorAt(int posIndex) const;
  bool isMenuOpen() const;
  bool isBattleEnd() const { return _isBattleEnd; }
  int orderIndex() const { return _orderIndex; }
  int targetMonsterIndex() const { return _targetMonsterIndex; }
  Battle_Main_State bmState() const { return _bmState; }
  bool isWeiGong() const { return _isWeiGong; }

  int m_curBattleId = 0;

 private:
  void addMonster();
  void addSelfTeam();
  void placeActor(BattleRole* actor, int posIndex);
  void setLabels();
  void showBackground();
  // The four main buttons (attack, skill, extra menu, combined attack).
  void setMainButtons(bool interactable);
  void showMofaLayer(bool isShow);
  void showDaoJuLayer(bool isShow);
  // A tap on a participant while a throwable or a usable item waits for its target.
  void clickedItemTarget(int roleIndex);
  // Takes one unit of the chosen item out of the bag and places its command.
  void placeItemOrder(int targetIndex, int orderType);
  void showPropMenu(bool isShow);
  void hideAllFingers();
  // Shows the finger on a possible target and lets it take the tap.
  void pointAt(int posIndex);
  void hideTargetMarks();
  void hideOrderMarks();
  int firstLivingMonster() const;
  int firstLivingHero() const;
  int livingHeroCount() const;
  int livingMonsterCount() const;
  // Appends a hero's command for the hero being asked.
  void placeOrder(int targetIndex, int orderType, int orderId, bool isHeJi = false);
  void paySkill(int skillId);

  std::array<Friend*, 3> _friends{};
  std::array<Monster*, 3> _monsters{};
  std::array<engine::Object*, 6> _roleTransVec{};
  std::array<engine::Button*, 4> btn_Menu{};
  engine::Button* btn_Escape = nullptr;
  engine::Object* Go_PropMenuLayer = nullptr;
  engine::Object* _mofaLayer = nullptr;
  engine::Object* _daoJuLayer = nullptr;
  BattleSkillWnd* m_battleSkillWnd = nullptr;
  BattleBagWnd* m_battleBagWnd = nullptr;

  int _orderIndex = 0;
  int _targetMonsterIndex = 3;
  bool _isBattleEnd = false;
  bool _isWeiGong = false;
  Battle_Main_State _bmState = BM_State_Normal;
};

}  // namespace game
