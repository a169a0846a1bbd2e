// The base of every screen and pop-up: one way to show and hide, and a hook for each.
#pragma once

#include <string>
#include <vector>

#include "engine/engine.h"

namespace game {

class WindowRoot : public engine::Component {
 public:
  // Shows or hides the window's object, then runs InitWnd (show) or ClearWnd (hide) even when the
  // state did not change, so a show request rebuilds the content.
  virtual void SetWndState(bool isActive);
  virtual void InitWnd() {}
  virtual void ClearWnd() {}
  // Whether the object is a screen of its own; the story engine shares the window base but lives on the game
  // root.
  virtual bool isScreen() const { return true; }
};

// Names of the objects of every shown window, in depth-first order over the scene and the persistent roots.
std::vector<std::string> shownWindows(const engine::Engine& engine);

}  // namespace game
