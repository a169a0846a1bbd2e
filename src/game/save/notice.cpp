/*
 * Logs a notice and then shows it through MapUISys. Logging comes first, so the log has the notice
 * even when there is no window to show it or no LanguageSvc to turn the id into words.
 */
#include "game/save/notice.h"

#include <string>

#include "game/config/language_svc.h"
#include "game/map/map_ui_sys.h"

namespace game {

namespace {

void showWords(const std::string& words) {
  MapUISys* ui = MapUISys::Instance;
  if (!ui) return;  // a bare game state without windows
  ui->showTiShiWnd(true);
  ui->setTiShiWords(words);
}

}  // namespace

void showNotice(engine::Engine& engine, int textId) {
  engine.log().info("ui", "notice " + std::to_string(textId));
  if (LanguageSvc::Instance) showWords(LanguageSvc::Instance->getLanguageString(textId));
}

void showNotice(engine::Engine& engine, const std::string& words) {
  engine.log().info("ui", "notice: " + words);
  showWords(words);
}

}  // namespace game
