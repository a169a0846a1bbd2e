// BagWnd: the bag page of the map menu. Two tabs (equipment and other items), the selected item's panel
// and one button that equips it on, or uses it on, the hero chosen in the hero sheet.
#pragma once

#include "game/core/window_root.h"
#include "game/party/bag_item.h"

namespace game {

class BagWnd : public WindowRoot {
 public:
  void start() override;
  // Opens on the equipment tab with its first item selected.
  void InitWnd() override;

  // Tab 0 lists the equipment, tab 1 the other items; any other tab lists nothing.
  void setCurBagPage(int pageIndex);
  int getCurBagPage() const { return m_curBagPage; }
  void onBtnPage01Clicked();
  void onBtnPage02Clicked();
  // Lists the items held (count 1 or more) of the tab in bag order and selects the first, or none.
  void ReflushBagPage(int pageIndex);
  // Shows the panel and the button for a listed item; -1 (or an item not listed) hides both.
  void setCurSelectBagObjId(int objId);
  // Equips or uses the selected item, by tab; the tab is listed again afterwards.
  void onBtnUseClicked();

  int m_curBagPage = 0;
  BagItemList m_curBagObjList;

 private:
  void equipSelected(int equipId);
  void useSelected(int objId);
  void useWarpItem();
};

}  // namespace game
