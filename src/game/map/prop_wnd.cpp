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

}  // namespace game
