#include "game/story/important_tishi_wnd.h"

#include "engine/input.h"
#include "game/config/language_svc.h"
#include "game/core/res_svc.h"
#include "game/map/map_ui_sys.h"
#include "game/story/story_sys.h"

namespace game {

void ImportantTiShiWnd::awake() {
  WIRE_BUTTON("ImportantTiShiWnd", onWndClicked);
}

void ImportantTiShiWnd::update(float dt) {
  m_clickCd += dt;
  // A dialogue played over the hint draws above it and takes the key first.
  const StoryWnd* dialogue = StorySys::Instance ? StorySys::Instance->m_StoryWnd.get() : nullptr;
  if (dialogue && dialogue->object().activeInHierarchy()) return;
  if (engine()->service<engine::Input>().actionWentDown()) onWndClicked();
}

void ImportantTiShiWnd::setTiShiId(int tiShiId) {
  m_tiShiId = tiShiId;
  const Cfg_TiShi& row = ResSvc::Instance->rowOrDefault<Cfg_TiShi>(tiShiId, engine()->log());
  if (auto* message = widget<engine::Text>("Text_Msg"))
    LanguageSvc::Instance->setLanguageText(*message, row.content);
  m_clickCd = 0;
}

void ImportantTiShiWnd::onWndClicked() {
  if (m_clickCd < kClickCd) return;
  const Cfg_TiShi row = ResSvc::Instance->rowOrDefault<Cfg_TiShi>(m_tiShiId, engine()->log());
  const int closedId = m_tiShiId;
  MapUISys::Instance->showImportantTiShiWnd(false);
  // A hint's item goes into the bag as it is; only the item-gain pop-up turns coins into money.
  StorySys::giveItem(row.getObjId, row.getObjNum);
  if (row.storyGroupId != 0)
    StorySys::Instance->setCurSoryGroupId(row.storyGroupId);
  else
    applyTiShiFirstRule(closedId);
  // A chained hint has replaced the current one by now.
  applyTiShiSecondRule(m_tiShiId);
}

}  // namespace game
