// TiShiWnd: the short notice, a one-line message that hides itself a second after it appears.
#pragma once

#include <string>

#include "game/core/window_root.h"

namespace game {

class TiShiWnd : public WindowRoot {
 public:
  // The timer starts when the window appears; a notice shown while one is up ends with the first one's
  // second.
  void onEnable() override;
  void update(float dt) override;
  void setTiShiWords(const std::string& words);
  void autoHide();

 private:
  float m_shownFor = 0;
};

}  // namespace game
