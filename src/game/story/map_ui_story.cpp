// The map hub's entry points to the story's windows: choices, important hints and the item-gain pop-up.
#include "game/core/saturating.h"
#include "game/core/windows.h"
#include "game/map/map_ui_sys.h"
#include "game/save/save_sys.h"
#include "game/story/story_sys.h"

namespace game {

namespace {
// The item that stands for coins: the pop-up books it as money.
constexpr int kMoneyItem = 217;
}  // namespace

void MapUISys::initStoryWnds() {
  m_getObjWnd = windowOnRoot<GetObjWnd>(object(), "GetObjWnd");
  m_ImpTiShiWnd = windowOnRoot<ImportantTiShiWnd>(object(), "ImportantTiShiWnd");
  m_selectWnd = windowOnRoot<SelectWnd>(object(), "SelectWnd");
}

void MapUISys::addMapSelect(int selectId) {
  showSelectWnd(true);
  if (SelectWnd* choice = m_selectWnd.get()) choice->setSelectId(selectId);
}

void MapUISys::showSelectWnd(bool isShow) {
  if (SelectWnd* choice = m_selectWnd.get()) choice->SetWndState(isShow);
}

void MapUISys::addTiShi(int tishiId) {
  showImportantTiShiWnd(true);
  if (ImportantTiShiWnd* hint = m_ImpTiShiWnd.get()) hint->setTiShiId(tishiId);
}

void MapUISys::showImportantTiShiWnd(bool isShow) {
  if (ImportantTiShiWnd* hint = m_ImpTiShiWnd.get()) hint->SetWndState(isShow);
}

void MapUISys::showGetObjWnd(bool isShow) {
  if (GetObjWnd* popup = m_getObjWnd.get()) popup->SetWndState(isShow);
}

void MapUISys::setGetObjDate(int objId, int objNum) {
  if (objId == 0) return showGetObjWnd(false);
  showGetObjWnd(true);
  if (GetObjWnd* popup = m_getObjWnd.get()) popup->setGetObjDate(objId, objNum);
  SaveSys& save = *SaveSys::Instance;
  if (objId == kMoneyItem)
    save.setMoneyNum(satAdd(save.getMoneyNum(), objNum));
  else
    StorySys::giveItem(objId, objNum);
}

}  // namespace game
