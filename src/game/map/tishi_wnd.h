// TiShiWnd: the short notice, a one-line message that hides itself a second after its words were set.
#pragma once

#include <string>

#include "game/core/window_root.h"

namespace game {

class TiShiWnd : public WindowRoot {
 public:
  void awake() override;
  // Places the notice: where the scene's "Go_TiShiPlace" is when it has one, else where the layout puts it.
  void InitWnd() override;
  // Each notice starts a timer of its own, and whichever fires hides the window: a second notice within the
  // second shows until the first one's second is up.
  void setTiShiWords(const std::string& words);
  void autoHide();

 private:
  engine::Vec2 layoutPlace_;
};

}  // namespace game
