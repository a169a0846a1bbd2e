#include "game/party/bag_sys.h"

namespace game {

void BagSys::setCurSelectBagObjId(int objId) {
  m_curSelectBagObjId = objId;
  for (const SelectionList& list : m_selectionLists) {
    const WindowRoot* wnd = list.wnd.get();
    if (wnd && wnd->object().activeInHierarchy()) list.show(objId);
  }
}

void BagSys::setSelectionList(BagList list, WindowRoot* wnd, std::function<void(int)> show) {
  m_selectionLists[static_cast<std::size_t>(list)] = {wnd, wnd ? std::move(show) : nullptr};
}

}  // namespace game
