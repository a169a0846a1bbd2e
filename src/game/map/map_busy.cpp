#include "game/map/map_busy.h"

#include "game/map/map_ui_sys.h"
#include "game/story/story_sys.h"

namespace game {

namespace {

// Hints 43 to 46 open one another; until the last of the chain has been shown the map stays still.
bool inHintChain(const ImportantTiShiWnd& hint) {
  return hint.m_tiShiId >= 43 && hint.m_tiShiId <= 46;
}

}  // namespace

bool isMapBusy() {
  if (const StorySys* story = StorySys::Instance; story && story->IsStoryPlaying()) return true;
  const MapUISys* ui = MapUISys::Instance;
  if (!ui) return false;
  if (const SelectWnd* choice = ui->m_selectWnd.get(); choice && choice->holdsTheMap()) return true;
  if (ui->shopHoldsTheMap()) return true;
  if (const GetObjWnd* popup = ui->m_getObjWnd.get(); popup && popup->holdsTheMap()) return true;
  const ImportantTiShiWnd* hint = ui->m_ImpTiShiWnd.get();
  return hint && (hint->holdsTheMap() || inHintChain(*hint));
}

}  // namespace game
