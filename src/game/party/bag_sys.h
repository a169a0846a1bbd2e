// BagSys: the one current selection of a bag item, which every shown list of bag items learns, and the use
// of an item outside battle.
#pragma once

#include <array>
#include <functional>

#include "engine/object.h"
#include "game/core/registry.h"
#include "game/core/window_root.h"
#include "game/party/bag_wnd.h"

namespace game {

// The windows that list bag items, in the order they learn a new selection.
enum class BagList { BagWnd, BattleBagWnd, ChooseEquipWnd, BuyWnd, SellWnd, AdWnd, Count };

// Item 216 takes the party home from a few places and is never used up.
inline constexpr int kWarpItemId = 216;

// Whether the bag's item tab offers to use the item: the warp item always; otherwise a usable item (BagObj
// type 18 to 21) that is not for battles only.
bool canUseFromBag(int objId);

class BagSys : public engine::Component, public Registered<BagSys> {
 public:
  // No selection; the bag page, the equipment chooser and the two shops learn selections from now on.
  void InitSys();

  void showBagWnd(bool isShow);

  // Stores the selection and hands it to each registered list window that is shown, in BagList order.
  void setCurSelectBagObjId(int objId);
  int getSelectBagObjId() const { return m_curSelectBagObjId; }
  // A list window that learns the selection while it is shown, through `show`; the battle's item menu and the
  // store register themselves here. Null takes the list out.
  void setSelectionList(BagList list, WindowRoot* wnd, std::function<void(int)> show);

  // Uses one unit of a usable item (BagObj type 18 to 21) on hero roleIndex: its permanent stat gains, then
  // its restore (UseObject type 1: that hero, item 181 filling HP and 164 MP; type 2: every present hero,
  // fallen ones too). HP and MP stay within 0 .. maximum. Anything else, a hero index outside 0..2 or an
  // item the bag holds none of, changes nothing. The hero sheet and the bag page show the result.
  void useProp(int roleIndex, int propId);

  int m_curSelectBagObjId = -1;
  engine::Weak<BagWnd> m_bagWnd;

 private:
  struct SelectionList {
    engine::Weak<WindowRoot> wnd;
    std::function<void(int)> show;
  };
  std::array<SelectionList, static_cast<std::size_t>(BagList::Count)> m_selectionLists;
};

}  // namespace game
