// ChooseEquipWnd: the pop-up that lists what the hero chosen in the hero sheet may wear in one slot, the
// item worn there first, and puts the chosen one on.
#pragma once

#include <vector>

#include "game/party/bag_item.h"
#include "game/party/bag_list_wnd.h"

namespace game {

class ChooseEquipWnd : public BagListWnd {
 public:
  void start() override;

  // Lists the candidates for slot `equipIndex` with none of them selected.
  void initInfo(int equipIndex);
  // The slot's caption as the title; a slot outside 0..7 leaves it as it was.
  void setTitle();
  // The items held (or worn in the slot) that fit the slot and that the hero may wear, in table order with
  // the worn one moved to the head.
  void resetIdVec();
  // Shows the panel and the confirm button for a candidate; -1 (or any other id) hides both.
  void setCurSelectBagObjId(int objId);
  // Puts the selected candidate on and closes.
  void onSureBtnClicked();
  void onCloseBtnClicked();

  int _equipIndex = -1;
  int _oldEquipId = 0;
  std::vector<int> _objectIdVec;
  BagItemList m_curBagObjList;
};

}  // namespace game
