// The base of the story's pop-ups that wait for the player (choice, important hint, item gain). Such a window
// holds the map while it is shown and for the rest of the frame in which it closed, so the key press that
// closed it does not also reach the hero's action key.
#pragma once

#include <cstdint>

#include "game/core/window_root.h"

namespace game {

class ModalWnd : public WindowRoot {
 public:
  void onDisable() override;
  bool isShown() const { return object().activeInHierarchy(); }
  // Shown, or closed during the current frame.
  bool holdsTheMap() const;

 private:
  std::uint64_t m_closedInFrame = 0;
};

}  // namespace game
