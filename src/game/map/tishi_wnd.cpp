#include "game/map/tishi_wnd.h"

#include "engine/widgets.h"

namespace game {

namespace {
constexpr float kShowSeconds = 1.0f;
}  // namespace

void TiShiWnd::onEnable() {
  m_shownFor = 0;
}

void TiShiWnd::update(float dt) {
  m_shownFor += dt;
  if (m_shownFor >= kShowSeconds) autoHide();
}

void TiShiWnd::setTiShiWords(const std::string& words) {
  if (auto* text = widget<engine::Text>("Text_Msg")) text->text = words;
}

void TiShiWnd::autoHide() {
  SetWndState(false);
}

}  // namespace game
