// StartWnd: the opening — the story's first text typed out until the player skips to the first map.
#pragma once

#include <string>

#include "game/core/window_root.h"

namespace game {

class TextWriteEffect;

// The opening text as the screen shows it: "\n" becomes a line break, "\u00A0" a no-break space.
std::string openingText(std::string stored);

class StartWnd : public WindowRoot {
 public:
  void start() override;
  void onBtnSkipClicked();

  TextWriteEffect* m_textWriteEffect = nullptr;
};

}  // namespace game
