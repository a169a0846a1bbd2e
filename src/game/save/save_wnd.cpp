/*
 * Draws the save screen for one mode: setSaveType titles it and replaces the list with one entry
 * per slot, and the close button asks SaveSys to hide it.
 */
#include "game/save/save_wnd.h"

#include "engine/layout.h"
#include "game/config/language_svc.h"
#include "game/core/path_define.h"
#include "game/frontend/sound_sys.h"
#include "game/save/save_item.h"
#include "game/save/save_sys.h"

namespace game {

namespace {
constexpr int kSlotCount = 10;
constexpr int kTitleWrite = 36;
constexpr int kTitleRead = 37;
}  // namespace

void SaveWnd::start() {
  WIRE_BUTTON("Btn_Close", onCloseBtnClicked);
}

void SaveWnd::setSaveType(SaveType saveType) {
  m_saveType = saveType;
  if (auto* title = widget<engine::Text>("Text_Tittle"))
    LanguageSvc::Instance->setLanguageText(*title, saveType == SaveType_Write ? kTitleWrite : kTitleRead);
  engine::Object* content = part("Go_ScrollViewContent");
  if (!content) return;
  // The old entries go first, so setting the mode again leaves ten entries and not twenty.
  content->destroyChildrenImmediate();
  auto& layouts = engine()->service<engine::Layouts>();
  // Slots count from 1, so the entries carry the numbers 1 to 10.
  for (int slot = 1; slot <= kSlotCount; ++slot) {
    engine::Object* entry = layouts.instantiate(PathDefine::PrebUrl_SaveItem, *content);
    SaveItem* item = entry ? entry->getComponent<SaveItem>() : nullptr;
    if (!item) {
      engine()->log().warnOnce("save:item", "layout",
                               std::string(PathDefine::PrebUrl_SaveItem) + " has no SaveItem");
      // The slots share one layout, so the first failure ends the list.
      return;
    }
    item->setItemId(slot);
  }
}

void SaveWnd::onCloseBtnClicked() {
  SoundSys::Instance->playSoundEffect(130);
  SaveSys::Instance->showSaveWnd(false);
}

}  // namespace game
