/*
 * Books a found item straight into the save state, as money or as a bag count.
 */
#include "game/map/item_gain.h"

#include <string>

#include "engine/engine.h"
#include "game/core/saturating.h"
#include "game/map/not_built_yet.h"
#include "game/save/save_sys.h"

namespace game {

namespace {

// The money counts as item 217 wherever something is found.
constexpr int kMoneyItem = 217;

}  // namespace

void showItemGain(int objId, int objNum) {
  SaveSys* save = SaveSys::Instance;
  // Without a save state nothing is booked or logged. Otherwise the count is added to what is
  // already there: 3 in the bag and 2 found are stored as 5.
  if (!save) return;
  if (objId == kMoneyItem)
    save->setMoneyNum(satAdd(save->getMoneyNum(), objNum));
  else
    save->setBagObjNum(objId, satAdd(save->getBagObjNum(objId), objNum));
  if (engine::Engine* engine = save->engine())
    notBuiltYet(engine->log(),
                "GetObjWnd (item " + std::to_string(objId) + " x" + std::to_string(objNum) + ")");
}

}  // namespace game
