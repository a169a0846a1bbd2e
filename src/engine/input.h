// Player input: keys, the two movement axes, taps and the mouse wheel. The front end feeds SDL events,
// the automation console feeds the same calls; everything fed between frames takes effect in the next one.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <limits>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/engine.h"
#include "engine/vec2.h"

union SDL_Event;

namespace engine {

class Button;
class OnScreenJoystick;
class Object;

enum class Key {
  Unknown,
  Space,
  Return,
  Escape,
  Tab,
  Backspace,
  Up,
  Down,
  Left,
  Right,
  W,
  A,
  S,
  D,
  F11,
  Alt,
  GamepadA,
  GamepadB,
  GamepadStart,
  Count
};

// Console names ("space", "return", "up", "pad_a", ...), case-insensitive; Key::Unknown when none matches.
Key keyFromName(std::string_view name);

// A game controller's left stick (SDL's raw -32768..32767, y down) as Horizontal/Vertical (up = +1), with
// a radial dead zone; the result stays inside the unit circle.
Vec2 stickToAxes(int rawX, int rawY);

// Where the player's last input came from; the on-screen joystick shows only after a touch.
enum class InputSource { None, Keyboard, Gamepad, Mouse, Touch };

// Which button the last tap reached. A button that is not interactable still swallows the tap (it hides
// what lies beneath, as a modal backdrop does) but is not clicked.
struct TapResult {
  Vec2 point{};
  Weak<Button> button;
  std::string buttonName;  // kept, since a click often destroys the button's window
  bool clicked = false;
};

class Input : public Service {
 public:
  // Pointer ids for the mouse and for console taps; fingers use SDL's finger ids.
  static constexpr std::int64_t kMousePointer = std::numeric_limits<std::int64_t>::min();
  static constexpr std::int64_t kTapPointer = kMousePointer + 1;

  explicit Input(Engine& engine);
  ~Input() override;

  // Before every other service, so the frame's handlers see this frame's input.
  int order() const override { return -100; }
  void beginFrame() override;
  void endFrame() override;

  // Feeding.
  void handleSdlEvent(const SDL_Event& event);
  void keyDown(Key key);
  void keyUp(Key key);
  void pointerDown(std::int64_t pointer, Vec2 canvasPoint);
  void pointerMove(std::int64_t pointer, Vec2 canvasPoint);
  void pointerUp(std::int64_t pointer, Vec2 canvasPoint);
  // The mouse moved over the canvas without a button held.
  void pointerHover(Vec2 canvasPoint);
  void tapAt(Vec2 canvasPoint);
  // Wheel notches over a point; positive scrolls towards the top of a list.
  void scrollAt(Vec2 canvasPoint, float notches);
  // Holds the axes at (h, v), ignoring every other source, until cleared.
  void setAxisOverride(float horizontal, float vertical);
  void clearAxisOverride();
  // Maps a finger's normalised window position (0..1) to canvas pixels; the front end knows the letterbox.
  void setTouchToCanvas(std::function<Vec2(float nx, float ny)> mapping) {
    touchToCanvas_ = std::move(mapping);
  }

  // Queries for the current frame.
  bool wentDown(Key key) const { return wentDown_[index(key)]; }
  bool isHeld(Key key) const { return held_[index(key)]; }
  // Space, Return or the gamepad's A went down this frame.
  bool actionWentDown() const;
  bool actionHeld() const;
  // The key's press was used up this frame (a window's focus took it); later readers see it as not pressed.
  void consume(Key key) { wentDown_[index(key)] = false; }
  void consumeAction();
  // Where the mouse hovered this frame, if it moved.
  const std::optional<Vec2>& hoverPoint() const { return hover_; }
  InputSource lastSource() const { return lastSource_; }
  // "Horizontal" or "Vertical" in -1..1; the combined vector lies in the unit circle.
  float axis(std::string_view name) const;
  Vec2 axes() const { return axes_; }

  // The topmost shown button whose hit area contains the point (interactable or not), or null.
  Button* buttonAt(Vec2 canvasPoint) const;
  const std::optional<TapResult>& lastTapResult() const { return lastTap_; }
  // Clicks the button as a tap on it would (interactable ones only), recording it as the last tap.
  void pressButton(Button& button);

 private:
  struct Pending {
    enum class Kind { KeyDown, KeyUp, PointerDown, PointerMove, PointerUp, Hover, Scroll, ReleaseAll } kind;
    Key key = Key::Unknown;
    std::int64_t pointer = 0;
    Vec2 point{};
    float amount = 0;
  };
  struct Pad {
    void* controller = nullptr;  // SDL_GameController*; null for events of a device we did not open
    int stickX = 0, stickY = 0;
    bool up = false, down = false, left = false, right = false;
  };

  static std::size_t index(Key key) { return static_cast<std::size_t>(key); }
  void apply(const Pending& event, std::vector<Pending>& deferred);
  void press(std::int64_t pointer, Vec2 point);
  void scroll(Vec2 point, float notches);
  // Buttons take presses, and on-screen joysticks that show for the input that presses.
  bool takesPress(const Object& object, Vec2 point) const;
  Vec2 combinedAxes() const;
  void handlePointerEvent(const SDL_Event& event);
  void handleControllerEvent(const SDL_Event& event);

  Engine& engine_;
  std::vector<Pending> queue_;
  std::array<bool, static_cast<std::size_t>(Key::Count)> held_{};
  std::array<bool, static_cast<std::size_t>(Key::Count)> wentDown_{};
  std::map<std::int64_t, Weak<OnScreenJoystick>> captured_;
  std::map<std::int32_t, Pad> pads_;
  std::optional<Vec2> override_;
  Vec2 axes_{};
  Vec2 mouse_{};
  std::optional<Vec2> hover_;
  InputSource lastSource_ = InputSource::None;
  std::optional<TapResult> lastTap_;
  std::function<Vec2(float, float)> touchToCanvas_;
};

}  // namespace engine
