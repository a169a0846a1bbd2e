// BattleSys: the battle being fought, on the persistent game root. It holds the participants' live values,
// the round's commands and acting order, the way into a battle, and the way the heroes' values go back into
// the game state. The rules themselves are plain functions over the model (battle_damage.h, battle_status.h,
// battle_order.h, battle_rewards.h); the methods below apply them to this battle with the game's tables and
// its one generator.
#pragma once

#include <array>
#include <functional>

#include "engine/object.h"
#include "game/battle/battle_model.h"
#include "game/battle/battle_rewards.h"
#include "game/battle/battle_status.h"
#include "game/core/registry.h"
#include "game/core/window_root.h"

namespace game {

class BattleRole;
class BattleWnd;

class BattleSys : public engine::Component, public Registered<BattleSys>, public BattleModel {
 public:
  // Publishes Instance; m_curBattleId reads 117 until the first battle. Finds the end windows on the root.
  void InitSys();

  // The one way into a battle: a fresh battle state, then the scene "Battle" at once. Refused, with nothing
  // changed, when the Battle row is missing or its line-up can hold no monster; true when it started.
  bool enterBattle(int battleId);
  // A fresh battle state for the id: every record, list and actor slot emptied.
  void setCurBattleId(int curBattleId);
  int getCurBattleId() const { return m_curBattleId; }
  // Whether a battle with this id could start (the reason is logged once when not).
  bool canEnterBattle(int battleId) const;

  // The monster side: fills the slots' role ids from the Battle row (fixed, or drawn from its MapMonster
  // group with the game's generator), then initMonsterInfo. The scene calls it first, then addFriendRoles.
  void addMonsterRoles();
  // The hero side: 64 for hero 0, 65 and 66 while the companions have joined, then initFriendInfo.
  void addFriendRoles();
  void initMonsterInfo();
  void initFriendInfo();

  RoleBaseInfo getRoleInfo(int posIndex) const { return role(posIndex); }
  int getRoleCurHp(int posIndex) const { return role(posIndex)._curHp; }
  int getRoleMaxHp(int posIndex) const { return role(posIndex)._maxHp; }
  int getRoleCurMp(int posIndex) const { return role(posIndex)._curMp; }
  int getRoleMaxMp(int posIndex) const { return role(posIndex)._maxMp; }
  // Held at 0 .. the record's maximum.
  void setRoleCurHp(int posIndex, int curHp);
  void setRoleCurMp(int posIndex, int curMp);
  // Plain writes: the current value may stay above a lowered maximum until the next clamped write.
  void setRoleMaxHp(int posIndex, int maxHp);
  void setRoleMaxMp(int posIndex, int maxMp);
  int getCurOrderIndex() const { return _curOrderIndex; }
  void setCurOrderIndex(int posIndex) { _curOrderIndex = posIndex; }

  int getRoleEquip(int roleIndex, int equipIndex) const;
  // The battle's own copy of the equipment: the old item back into the bag and its bonuses off, the new one
  // out of the bag and its bonuses on; current HP and MP untouched.
  void setRoleEquip(int roleIndex, int equipIndex, int equipId);

  // After a victory: the heroes' records become the game state (status changes end with the battle).
  void syncHeroDate();
  // At an escape and first thing in a defeat: only the equipment worn in battle goes back into the game
  // state, its bonuses moved as on the map; nothing else of the battle is kept.
  void keepBattleEquip();
  // The escape: the battle equipment kept, then back onto the current map; nothing else of the battle stays.
  void escapeBattle();

  // The rules of this battle, over the records above (see the rule headers).
  int getHurtNum(const OrderDate& orderDate, int tarPosIndex) const;
  int getMpChangeNum(const OrderDate& orderDate, int tarPosIndex) const;
  void setRoleBuff(int posIndex, BuffType buffType, int buffKeep, int ValueNum);
  void roleAction(int posIndex);
  void duAction(int posIndex);
  int getMianYi(int posIndex, int mianYiIndex) const;
  void setStealNum(int posIndex, int ValueNum) { role(posIndex)._stealNum = ValueNum; }
  void useForeverProp(int roleIndex, int propId);
  // Equipment regeneration of a hero starting to act, through the clamped writes; the gains shown.
  HuiFuGain showHuiFu(int posIndex);
  void sortIndex();
  OrderDate getCurOrderDate() const;

  // The end of a battle, the parts that are values (the windows show them).
  // Victory: each present hero recovers 15 % of what it lacks, a fallen one gets 1 HP.
  void onSuccessRecovery();
  // Defeat: the battle equipment kept, fallen heroes at 1 HP in the records.
  void onFailedRecords();
  // Experience to the standing heroes, money and drops into the game state; what was paid, for the window.
  BattleRewards payRewards();
  // The first hero due a level-up, or -1.
  int levelUpRoleIndex() const;
  // One level for hero roleIndex: the record raised, the new skill learned; the lines of the window.
  LevelUpLines levelUp(int roleIndex);
  // The battle's prizes booked into the bag; the rows of the prize window.
  std::vector<ItemCount> payPrizes(int battleId);

  // The chain of victory windows: the level-up window for the first hero due (the window reads
  // m_levelUpRoleIndex when it shows), else the prize window (it reads m_curBattleId), else false.
  bool onCheckLevelUp();
  bool checkSpecialGetObj();
  // Leaves a won battle: the copy back, then the follow-on battle, the warp or the map, and the story group.
  void onBattleSuccessEnd();

  void showSuccessWnd(bool isShow);
  void showDeadWnd(bool isShow);
  void showLevelUpWnd(bool isShow);
  void showBattleGetObjWnd(bool isShow);

  // The rules with the game's tables and its one generator.
  BattleRules rules() const;

  // End-of-battle windows on the game root; empty while the layout has none.
  engine::Weak<WindowRoot> m_successWnd;
  engine::Weak<WindowRoot> m_deadWnd;
  engine::Weak<WindowRoot> m_levelUpWnd;
  engine::Weak<WindowRoot> m_battleGetObjWnd;
  int m_levelUpRoleIndex = -1;
  // The on-screen participant of each position and the scene's controller, registered by the scene.
  std::array<engine::Weak<BattleRole>, kBattlePosCount> _battleRoleArray{};
  engine::Weak<BattleWnd> _battleWnd;
  // Set by the scene: redraws the battle panel when the position is the hero it shows. Called only while
  // _battleWnd lives.
  std::function<void(int posIndex)> onRoleDateChange;

 private:
  void roleDateChanged(int posIndex) const;
};

}  // namespace game
