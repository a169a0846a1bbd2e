/*
 * Shows a gained item and closes on a tap through the map hub. awake wires the tap and start
 * writes the fixed title, while setGetObjDate fills in the name and icon and leaves bag and money
 * alone.
 */
#include "game/story/get_obj_wnd.h"

#include "game/config/language_svc.h"
#include "game/map/map_ui_sys.h"
#include "game/story/get_obj_item.h"

namespace game {

namespace {
constexpr int kTitleText = 1821;
}  // namespace

void GetObjWnd::awake() {
  WIRE_BUTTON("GetObjWnd", onWndClicked);
}

void GetObjWnd::start() {
  if (auto* title = widget<engine::Text>("Text_Tittle"))
    LanguageSvc::Instance->setLanguageText(*title, kTitleText);
}

void GetObjWnd::setGetObjDate(int objId, int objNum) {
  if (auto* name = widget<engine::Text>("Text_Name")) name->text = itemCountText(objId, objNum);
  if (auto* icon = widget<engine::Image>("Img_ObjIcon")) icon->setSprite(itemIconPath(objId));
}

void GetObjWnd::onWndClicked() {
  MapUISys::Instance->showGetObjWnd(false);
}

}  // namespace game
