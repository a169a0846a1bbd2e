// The map hub's entry points to the shops.
#include "game/core/windows.h"
#include "game/map/map_ui_sys.h"

namespace game {

void MapUISys::initShopWnds() {
  m_buyWnd = windowOnRoot<BuyWnd>(object(), "BuyWnd");
  m_sellWnd = windowOnRoot<SellWnd>(object(), "SellWnd");
}

// The handle is checked on each call, so this does nothing when the window is absent.
void MapUISys::showBuyWnd(bool isShow) {
  if (BuyWnd* shop = m_buyWnd.get()) shop->SetWndState(isShow);
}

void MapUISys::showSellWnd(bool isShow) {
  if (SellWnd* shop = m_sellWnd.get()) shop->SetWndState(isShow);
}

bool MapUISys::shopHoldsTheMap() const {
  // An absent window counts as not holding the map, and one window that holds it is enough.
  const BuyWnd* buy = m_buyWnd.get();
  const SellWnd* sell = m_sellWnd.get();
  return (buy && buy->holdsTheMap()) || (sell && sell->holdsTheMap());
}

}  // namespace game
