// AdWnd: the advertisement store. Goods priced in advertisement points, listed from the AdStore table; the
// watch button earns a point per advertisement watched to the end, once every two minutes.
#pragma once

#include <vector>

#include "game/core/window_root.h"
#include "game/party/bag_item.h"

namespace game {

// The cool-down read-out in whole seconds: the nearest integer, a half going to the even one (119.5 reads
// 120, 118.5 reads 118), held to 16 bits.
int cooldownSeconds(float seconds);

class AdWnd : public WindowRoot {
 public:
  void awake() override;
  // Keeps the watch button in step with the cool-down while the store shows.
  void update(float dt) override;
  // The first show labels the store and builds its list; every show redraws the points and selects the
  // marked entry again (the first when none is marked).
  void InitWnd() override;

  // Rebuilds the cells from the AdStore rows, in table order, and selects the first.
  void ReflushStore();
  // The player's points.
  void reflushWnd();
  // Marks the item's cell and shows its name, price and description; an item the store does not list
  // unmarks every cell and empties the three.
  void setCurSelectObjId(int objId);
  // The first AdStore row selling the item; 0 when none does.
  int getStoreIdFrameObjId(int ObjId) const;
  void onBtnBuyClicked();
  void onBtnAdClicked();
  void onBtnCloseClicked();

  BagItemList m_curItemList;

 private:
  void refreshWatchButton();
  void setText(const char* name, const std::string& text) const;

  bool m_built = false;
  int m_markedObjId = -1;
};

}  // namespace game
