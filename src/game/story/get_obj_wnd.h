// GetObjWnd: the item-gain pop-up, the item's icon and its name with the count under a title. A tap, or the
// hero's action key, closes it.
#pragma once

#include "game/story/modal_wnd.h"

namespace game {

class GetObjWnd : public ModalWnd {
 public:
  void awake() override;
  void start() override;

  // Shows the item; MapUISys.setGetObjDate books it.
  void setGetObjDate(int objId, int objNum);
  void onWndClicked();
};

}  // namespace game
