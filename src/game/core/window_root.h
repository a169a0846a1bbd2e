// The base of every screen and pop-up: one way to show and hide, and a hook for each.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/engine.h"
#include "engine/widgets.h"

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
  // Whether the keyboard and the gamepad play the window's buttons when it is topmost; a bar shown while
  // exploring leaves the keys to the hero. This, isScreen and ownsActionKey may depend only on which objects
  // are shown: the focus keeps their answers while no tree changes shape.
  virtual bool takesFocus() const { return isScreen(); }
  // Whether the window gives the action key a meaning of its own, which then comes before its buttons.
  virtual bool ownsActionKey() const { return false; }

 protected:
  // A widget of the window's layout by its field name; null, and logged once, when the layout lacks it.
  engine::Object* part(std::string_view name) const;
  // Element `index` of an array field, whose objects all carry the field's name, counted in layout order;
  // null, and logged once, when the layout has fewer.
  engine::Object* part(std::string_view name, std::size_t index) const;
  template <class T>
  T* widget(std::string_view name) const {
    engine::Object* found = part(name);
    return found ? found->getComponent<T>() : nullptr;
  }
  template <class T>
  T* widget(std::string_view name, std::size_t index) const {
    engine::Object* found = part(name, index);
    return found ? found->getComponent<T>() : nullptr;
  }
  // Wires the button of the layout's object `name` (or of `target`) to a handler, recording the handler's
  // name. A button named "Btn_Close..." is the window's back button; one drawn with the skin's "..._normal"
  // picture gets the skin's "..._pressed" look.
  void wire(std::string_view name, std::string handlerName, std::function<void()> handler) const;
  void wire(engine::Object* target, std::string handlerName, std::function<void()> handler) const;
};

// Marks a window that does not derive from WindowRoot (the dialogue window, which the story engine shows by
// activating its object), so that it counts among the shown windows all the same.
class PlainWindow {
 public:
  virtual ~PlainWindow() = default;
};

// Names the handler once: WIRE_BUTTON("Btn_New", onBtnNewClicked) calls this->onBtnNewClicked(). The first
// argument is an object's name or the object itself.
#define WIRE_BUTTON(target, handler) wire(target, #handler, [this] { handler(); })

// Names of the objects of every shown window in the order they are drawn, the topmost last.
std::vector<std::string> shownWindows(const engine::Engine& engine);

}  // namespace game
