#include "game/shop/buy_wnd.h"

#include <algorithm>
#include <iterator>

#include "game/config/language_svc.h"
#include "game/core/path_define.h"
#include "game/core/res_svc.h"
#include "game/core/saturating.h"
#include "game/map/map_ui_sys.h"
#include "game/save/save_sys.h"
#include "game/shop/shop_stock.h"

namespace game {

namespace {

constexpr int kNotEnoughMoney = 1860;

struct StoreLook {
  int titleText;
  const char* portrait;
};
// By store type: 0 the apothecary's, 1 the general store's, 2 the smithy's.
constexpr StoreLook kLooks[] = {
    {1850, PathDefine::ImgUrl_NpcYaoDian},
    {1851, PathDefine::ImgUrl_NpcZhaHuo},
    {1849, PathDefine::ImgUrl_NpcWuQi},
};

// The shopkeepers of store types 2 and 1; those of type 0 are 27, 60, 77, 95, 125 and 144.
constexpr int kType2Keepers[] = {9, 57, 70, 96, 126, 138};
constexpr int kType1Keepers[] = {19, 58, 78, 105, 123, 143};

// A shopkeeper of no store type (37, who trades for a token) always looks like type 0, whichever shop was
// open before, so the same shop looks the same on every visit.
int storeTypeOf(int npcId) {
  if (std::ranges::find(kType2Keepers, npcId) != std::end(kType2Keepers)) return 2;
  if (std::ranges::find(kType1Keepers, npcId) != std::end(kType1Keepers)) return 1;
  return 0;
}

}  // namespace

void BuyWnd::setNpcId(int npcId) {
  _npcId = npcId;
  initNpcStoreType();
  ReflushStore();
}

void BuyWnd::initNpcStoreType() {
  _npcStoreType = storeTypeOf(_npcId);
  const StoreLook& look = kLooks[_npcStoreType];
  setLook(look.titleText, look.portrait);
}

void BuyWnd::ReflushStore() {
  fillList(buyStock(ResSvc::Instance->cfgDic_BagObj, _npcId));
}

void BuyWnd::onBtnSureClicked() {
  playButtonSound();
  // Nothing bought touches nothing: not even a bag entry of count 0, which would fix the item's place in the
  // bag's order.
  if (_selectItemId == -1 || _selectItemNum == 0) return;
  SaveSys& save = *SaveSys::Instance;
  const std::int64_t cost = shopTotal(_selectItemNum, selectedRow().buy_price);
  if (cost > save.getMoneyNum()) {
    MapUISys& ui = *MapUISys::Instance;
    ui.showTiShiWnd(true);
    ui.setTiShiWords(LanguageSvc::Instance->getLanguageString(kNotEnoughMoney));
    return;
  }
  save.setMoneyNum(saturate(save.getMoneyNum() - cost));
  save.setBagObjNum(_selectItemId, satAdd(save.getBagObjNum(_selectItemId), _selectItemNum));
  setSelectItemNum(0);
}

void BuyWnd::onBtnCancleClicked() {
  playButtonSound();
  MapUISys::Instance->showBuyWnd(false);
}

}  // namespace game
