// SelectWnd: the choice window. Two captions of a MapSelect row; each button plays its story group, and the
// second button of some choices checks the bag instead (paying a fare, handing over an item).
#pragma once

#include "game/story/modal_wnd.h"

namespace game {

class SelectWnd : public ModalWnd {
 public:
  void awake() override;

  void setSelectId(int selectId);
  void onBtnSelect01Clicked();
  void onBtnSelect02Clicked();
  // A tap beside the buttons: the choice stays open.
  void onBtnWndClicked() {}

  int m_selectId = 0;

 private:
  // The second button's rule of choices whose row names no second group.
  void applySecondRule();
};

}  // namespace game
