// The windows at the end of a battle, on the game root: the victory's rewards, one level-up per level
// gained, the battle's prizes, and the defeat with revive or give up. Each covers the screen and takes
// every tap.
#pragma once

#include <vector>

#include "game/battle/battle_rewards.h"
#include "game/core/window_root.h"

namespace game {

// Fills an item list with one GetObjItem row per entry.
void fillItemList(engine::Object* layer, const std::vector<ItemCount>& items);

class SuccessWnd : public WindowRoot {
 public:
  void awake() override;
  // Pays the rewards and lists them.
  void InitWnd() override;
  void onWndClicked();
};

class LevelUpWnd : public WindowRoot {
 public:
  void awake() override;
  // Shows the level gained by the hero that BattleSys found due.
  void InitWnd() override;
  void setRoleIndex(int roleIndex);
  void onWndClicked();
};

class BattleGetObjWnd : public WindowRoot {
 public:
  void awake() override;
  // Pays and lists the prizes of the battle being left.
  void InitWnd() override;
  void setBattleId(int battleId);
  void onWndClicked();
};

class DeadWnd : public WindowRoot {
 public:
  void awake() override;
  void InitWnd() override;
  void onBtnReliveClicked();
  void onBtnCancleClicked();
  void onBtWndClicked();
};

}  // namespace game
