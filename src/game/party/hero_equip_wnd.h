// HeroEquipWnd: the equipment page of the map menu, the eight slots of the hero chosen in the hero sheet;
// a selected slot shows its item and offers to change it.
#pragma once

#include "game/core/window_root.h"

namespace game {

// The caption text of each slot, which also names the chooser for it.
inline constexpr int kEquipSlotCaptions[] = {25, 25, 27, 23, 21, 22, 26, 24};

class HeroEquipWnd : public WindowRoot {
 public:
  void start() override;
  // Opens with no slot selected.
  void InitWnd() override;

  void onEquip01Clicked() { selectEquip(0); }
  void onEquip02Clicked() { selectEquip(1); }
  void onEquip03Clicked() { selectEquip(2); }
  void onEquip04Clicked() { selectEquip(3); }
  void onEquip05Clicked() { selectEquip(4); }
  void onEquip06Clicked() { selectEquip(5); }
  void onEquip07Clicked() { selectEquip(6); }
  void onEquip08Clicked() { selectEquip(7); }
  void selectEquip(int equipIndex);
  // Draws the slots of the selected hero, the selection and the selected item's panel.
  void reflushEquips();
  // Opens the chooser for the selected slot.
  void onBtnChangeClicked();

  int _selectEquipIndex = -1;
};

}  // namespace game
