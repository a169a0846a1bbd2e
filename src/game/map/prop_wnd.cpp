#include "game/map/prop_wnd.h"

#include "game/map/map_ui_sys.h"

namespace game {

void PropWnd::InitWnd() {
  MapUISys& ui = *MapUISys::Instance;
  // The title screen hides every window of the game root, the tabs within this one included.
  ui.showPageSelectWnd(true);
  ui.setSelectHeadIndex(0);
  ui.setCurPageIndex(0);
}

void PropWnd::showPlainPage(int pageIndex) {
  // The equipment and bag pages are windows of their own, shown by their systems.
  if (engine::Object* page = part("Page_Skill")) page->setActive(pageIndex == 2);
}

}  // namespace game
