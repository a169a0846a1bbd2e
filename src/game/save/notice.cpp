#include "game/save/notice.h"

#include <string>

#include "game/config/language_svc.h"
#include "game/map/map_ui_sys.h"

namespace game {

void showNotice(engine::Engine& engine, int textId) {
  engine.log().info("ui", "notice " + std::to_string(textId));
  MapUISys* ui = MapUISys::Instance;
  if (!ui || !LanguageSvc::Instance) return;  // a bare game state without windows
  ui->showTiShiWnd(true);
  ui->setTiShiWords(LanguageSvc::Instance->getLanguageString(textId));
}

}  // namespace game
