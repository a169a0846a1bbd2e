/*
 * Turns the bag into a list of goods and books sales in the save. setNpcId builds the list, the
 * base class keeps selection and quantity, and a confirm pays, lowers the count and rebuilds the
 * list.
 */
#include "game/shop/sell_wnd.h"

#include <algorithm>

#include "game/core/path_define.h"
#include "game/core/res_svc.h"
#include "game/core/saturating.h"
#include "game/map/map_ui_sys.h"
#include "game/save/save_sys.h"
#include "game/shop/shop_stock.h"

namespace game {

namespace {
constexpr int kTitle = 1852;
}  // namespace

void SellWnd::setNpcId(int npcId) {
  _npcId = npcId;
  setLook(kTitle, PathDefine::ImgUrl_NpcDanPu);
  ReflushStore();
}

void SellWnd::ReflushStore() {
  fillList(sellStock(ResSvc::Instance->cfgDic_BagObj, SaveSys::Instance->m_BagDic));
}

void SellWnd::onBtnSureClicked() {
  playButtonSound();
  if (_selectItemId == -1) return;
  SaveSys& save = *SaveSys::Instance;
  const int held = save.getBagObjNum(_selectItemId);
  // The count held now caps the quantity: 5 chosen with 3 held sells 3.
  const int sold = std::clamp(_selectItemNum, 0, std::max(held, 0));
  // Has to precede ReflushStore, which resets the selection that the price is read from.
  save.setMoneyNum(saturate(save.getMoneyNum() + shopTotal(sold, selectedRow().sell_price)));
  save.setBagObjNum(_selectItemId, held - sold);
  ReflushStore();
}

void SellWnd::onBtnCancleClicked() {
  playButtonSound();
  MapUISys::Instance->showSellWnd(false);
}

bool SellWnd::canRaise() const {
  return _selectItemId != -1 && _selectItemNum < SaveSys::Instance->getBagObjNum(_selectItemId);
}

}  // namespace game
