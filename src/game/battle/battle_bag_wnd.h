// BattleBagWnd: the battle's item menu over the battle window. Three pages list what the battle may use,
// throw or put on; using and throwing hand the item to the battle window, which leads the target choice,
// while putting on happens at once and leaves the hero its turn.
#pragma once

#include "game/party/bag_item.h"
#include "game/party/bag_list_wnd.h"

namespace game {

class BattleBagWnd : public BagListWnd {
 public:
  void awake() override;
  // The captions, once: the battle shows and hides the menu by its layer, so InitWnd never runs.
  void start() override;

  // Page 0 lists usable items, 1 throwables, 2 equipment; any other page lists nothing.
  void setCurBagPage(int pageIndex);
  void onBtnPage01Clicked();
  void onBtnPage02Clicked();
  void onBtnPage03Clicked();
  // The items held (count 1 or more) admitted to the page, in bag order; the first is selected, or none.
  void ReflushBagPage(int pageIndex);
  // Shows the panel and the button for a listed item; -1 (or an item not listed) hides both.
  void setCurSelectBagObjId(int objId);
  void onBtnUseClicked();
  void onBtnMaskClicked();

  int m_curBagPage = 0;
  BagItemList m_curBagObjList;

 private:
  // Puts the selected item on the commanded hero at once; no command is placed.
  void equipSelected(int equipId);
};

}  // namespace game
