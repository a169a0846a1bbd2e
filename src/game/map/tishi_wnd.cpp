#include "game/map/tishi_wnd.h"

#include "engine/tweens.h"
#include "engine/widgets.h"
#include "game/map/map_ui_sys.h"

namespace game {

namespace {
constexpr float kShowSeconds = 1.0f;
}  // namespace

void TiShiWnd::awake() {
  if (const engine::Object* box = part("Box")) layoutPlace_ = box->localPosition();
}

void TiShiWnd::InitWnd() {
  engine::Object* box = part("Box");
  if (!box) return;
  // A scene whose panels fill the notice's strip names a free place for it (the battle's hero panel).
  if (const engine::Object* place = engine()->find("Go_TiShiPlace"))
    box->setPosition(place->position());
  else
    box->setLocalPosition(layoutPlace_);
}

void TiShiWnd::setTiShiWords(const std::string& words) {
  if (auto* text = widget<engine::Text>("Text_Msg")) text->text = words;
  // The timer belongs to the notice's object, so it runs while the window is hidden and dies with it.
  engine()->service<engine::Tweens>().after(object(), kShowSeconds, [this] { autoHide(); });
}

void TiShiWnd::autoHide() {
  if (MapUISys* ui = MapUISys::Instance)
    ui->showTiShiWnd(false);
  else
    SetWndState(false);
}

}  // namespace game
