// SaveWnd: the save and load screen, a list of the ten slots built for one mode.
#pragma once

#include "game/core/window_root.h"

namespace game {

enum SaveType { SaveType_Write = 0, SaveType_Read = 1 };

class SaveWnd : public WindowRoot {
 public:
  void start() override;
  // Rebuilds the ten entries from the save files and titles the screen for the mode.
  void setSaveType(SaveType saveType);
  void onCloseBtnClicked();

  SaveType m_saveType = SaveType_Write;
};

}  // namespace game
