// Keyboard and gamepad focus: the arrows, WASD, the d-pad and the left stick move a visible focus among the
// buttons of the topmost window that takes input; the action key presses the focused button the way a tap
// does; Escape, Backspace and the gamepad's B press the window's back button. The game says which objects are
// windows ("layers"); the navigator orders them as they are drawn, so the focus agrees with what taps reach.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <vector>

#include "engine/engine.h"
#include "engine/focus_order.h"
#include "engine/widgets.h"

namespace engine {

class Input;

struct FocusLayer {
  Object* root = nullptr;
  // A full-screen backdrop: windows beneath take no keys. The buttons of non-modal windows above the first
  // modal one are navigated together (a menu page over its menu).
  bool modal = false;
  // The window reads the action key itself (a dialogue): the navigator leaves that key alone.
  bool ownsActionKey = false;
};

// The tag of a full-screen layer the engine builds itself (the advertisement overlay): the game's layer
// source lists such an object as a modal window, so keys reach it and nothing beneath.
inline constexpr const char* kModalLayerTag = "ModalLayer";

class FocusNavigator : public Service {
 public:
  // A held direction moves once, then again after the delay and at each interval.
  static constexpr float kRepeatDelay = 0.4f;
  static constexpr float kRepeatInterval = 0.12f;
  // How far the stick must lean before it counts as a direction.
  static constexpr float kDeflection = 0.5f;

  explicit FocusNavigator(Engine& engine);
  // Right after the input service: focus takes keys before the frame's handlers see them, as a tap does.
  int order() const override { return -90; }
  void beginFrame() override;

  // The shown windows that may take keys, in any order.
  void setLayerSource(std::function<std::vector<FocusLayer>()> source) { source_ = std::move(source); }

  Button* focused() const { return focus_.get(); }
  // The window the focused button belongs to.
  Object* focusedLayer() const { return focusLayer_.get(); }
  // Whether the action key that pressed the focused button still holds it down (its pressed look).
  bool pressing() const;
  // Whether a window takes the keys this frame (a modal one, or one with buttons to focus).
  bool windowOpen() const { return windowOpen_; }

 private:
  struct Target {
    Button* button;
    Object* layer;
    Rect rect;
  };

  // The shown layers that take keys, topmost first, down to the first modal one.
  std::vector<FocusLayer> scope();
  std::vector<Target> targets(const std::vector<FocusLayer>& scope) const;
  void chooseFocus(const std::vector<FocusLayer>& scope, const std::vector<Target>& targets);
  void followHover(Input& input, const std::vector<Target>& targets);
  std::optional<FocusMove> repeatedMove(Input& input);
  void move(FocusMove direction, const std::vector<Target>& targets);
  void setFocus(const Target& target);
  // Whether a shown part of the window has a button, worked out again only once a tree changed shape.
  bool hasButton(Object& root);
  static const Target* nearestIn(const Object* layer, const Rect& from, const std::vector<Target>& found);
  void pressKeys(Input& input, const std::vector<FocusLayer>& scope);

  Engine& engine_;
  std::function<std::vector<FocusLayer>()> source_;
  Weak<Button> focus_;
  Weak<Button> pressed_;
  Weak<Object> focusLayer_;
  // Where the focused button was last frame, to find its nearest neighbour when it goes away.
  std::optional<Rect> lastFocusRect_;
  // The focus each open window had when another covered it.
  std::map<const Object*, Weak<Button>> remembered_;
  std::vector<Weak<Object>> lastScope_;
  struct KnownButtons {
    Weak<Object> root;
    bool any;
  };
  std::vector<KnownButtons> knownButtons_;
  std::uint64_t knownButtonsShape_ = 0;
  bool windowOpen_ = false;
  std::optional<FocusMove> held_;
  float heldFor_ = 0;
  float nextRepeat_ = 0;
};

// Brings a button inside a scroll list into the list's view.
void scrollIntoView(Button& button);

}  // namespace engine
