// BagSys: a system on the persistent game root; it holds the one selection of every list of bag items.
#pragma once

#include <array>
#include <functional>

#include "engine/object.h"
#include "game/core/registry.h"
#include "game/core/window_root.h"

namespace game {

// The windows that list bag items, in the order they learn a new selection.
enum class BagList { BagWnd, BattleBagWnd, ChooseEquipWnd, BuyWnd, SellWnd, AdWnd, Count };

class BagSys : public engine::Component, public Registered<BagSys> {
 public:
  void InitSys() {
    publishInstance();
    m_curSelectBagObjId = -1;
  }
  // Stores the selection and hands it to each registered list window that is shown, in BagList order.
  void setCurSelectBagObjId(int objId);
  int getSelectBagObjId() const { return m_curSelectBagObjId; }
  // A list window that learns the selection while it is shown, through `show`. Null takes the list out.
  void setSelectionList(BagList list, WindowRoot* wnd, std::function<void(int)> show);

  int m_curSelectBagObjId = -1;

 private:
  struct SelectionList {
    engine::Weak<WindowRoot> wnd;
    std::function<void(int)> show;
  };
  std::array<SelectionList, static_cast<std::size_t>(BagList::Count)> m_selectionLists;
};

}  // namespace game
