/*
 * Collects keyboard, mouse, touch and game controller input and turns it into per-frame state. SDL
 * events and direct calls put key and pointer events in a queue; beginFrame applies them in order,
 * which updates held keys, clicks buttons, moves on-screen sticks and scrolls lists, and then
 * fixes the axes for the frame. Controller sticks and D-pads skip the queue: their state is stored
 * at once and read when the axes are combined. The last device used is remembered, because it
 * decides whether an on-screen stick takes a press.
 */
#include "engine/input.h"

#include <SDL.h>

#include <algorithm>
#include <cctype>
#include <utility>

#include "engine/draw_order.h"
#include "engine/joystick.h"
#include "engine/widgets.h"

namespace engine {

namespace {

// Any one of these counts as the action, on the keyboard or on a controller.
constexpr Key kActionKeys[] = {Key::Space, Key::Return, Key::GamepadA};

// Below this deflection a worn stick still reports a little drift.
constexpr float kStickDeadZone = 0.25f;

struct KeyName {
  std::string_view name;
  Key key;
};
// Names here must be lower case, since keyFromName lowers only the name it is given. Several names
// may lead to one key, as "return" and "enter" do.
constexpr KeyName kKeyNames[] = {
    {"space", Key::Space},
    {"return", Key::Return},
    {"enter", Key::Return},
    {"escape", Key::Escape},
    {"tab", Key::Tab},
    {"backspace", Key::Backspace},
    {"up", Key::Up},
    {"down", Key::Down},
    {"left", Key::Left},
    {"right", Key::Right},
    {"w", Key::W},
    {"a", Key::A},
    {"s", Key::S},
    {"d", Key::D},
    {"f11", Key::F11},
    {"alt", Key::Alt},
    {"pad_a", Key::GamepadA},
    {"pad_b", Key::GamepadB},
    {"pad_start", Key::GamepadStart},
};

// Scancodes, not key symbols: WASD stays where the fingers are on any keyboard layout.
Key keyFromScancode(SDL_Scancode code) {
  switch (code) {
    case SDL_SCANCODE_SPACE:
      return Key::Space;
    case SDL_SCANCODE_RETURN:
    case SDL_SCANCODE_KP_ENTER:
      return Key::Return;
    case SDL_SCANCODE_ESCAPE:
      return Key::Escape;
    case SDL_SCANCODE_TAB:
      return Key::Tab;
    case SDL_SCANCODE_BACKSPACE:
      return Key::Backspace;
    case SDL_SCANCODE_UP:
      return Key::Up;
    case SDL_SCANCODE_DOWN:
      return Key::Down;
    case SDL_SCANCODE_LEFT:
      return Key::Left;
    case SDL_SCANCODE_RIGHT:
      return Key::Right;
    case SDL_SCANCODE_W:
      return Key::W;
    case SDL_SCANCODE_A:
      return Key::A;
    case SDL_SCANCODE_S:
      return Key::S;
    case SDL_SCANCODE_D:
      return Key::D;
    case SDL_SCANCODE_F11:
      return Key::F11;
    case SDL_SCANCODE_LALT:
    case SDL_SCANCODE_RALT:
      return Key::Alt;
    default:
      return Key::Unknown;
  }
}

// The D-pad is missing here because handleControllerEvent keeps it as per-controller state, which
// feeds the axes and not the keys.
Key keyFromControllerButton(Uint8 button) {
  switch (button) {
    case SDL_CONTROLLER_BUTTON_A:
      return Key::GamepadA;
    case SDL_CONTROLLER_BUTTON_B:
      return Key::GamepadB;
    case SDL_CONTROLLER_BUTTON_START:
      return Key::GamepadStart;
    default:
      return Key::Unknown;
  }
}

bool isGamepadKey(Key key) {
  return key == Key::GamepadA || key == Key::GamepadB || key == Key::GamepadStart;
}

// Limits the length, not each axis, so diagonals are no faster: (1, 1) becomes about (0.71, 0.71).
// Shorter vectors pass unchanged, which keeps a half-pushed stick at half speed and avoids
// dividing by zero.
Vec2 clampToUnitCircle(Vec2 v) {
  float length = v.length();
  return length > 1 ? v * (1 / length) : v;
}

// An image decides by its own hit test; without one the whole rectangle counts. `interactable` is
// not looked at, so a disabled button still covers what lies behind it.
bool buttonHit(const Object& object, Vec2 point) {
  if (!object.getComponent<Button>()) return false;
  if (const auto* image = object.getComponent<Image>()) return image->hitTest(point);
  return rectOf(object).contains(point);
}

// The topmost object of the canvas layers (the last drawn first) that `takes` the point, or null.
template <class Takes>
Object* topmostAt(const Engine& engine, Vec2 point, Takes takes) {
  // Both loops run backwards through the drawing order, so the first object that takes the point
  // is the one the player sees on top.
  std::vector<DrawLayer> layers = drawLayers(engine);
  for (auto layer = layers.rbegin(); layer != layers.rend(); ++layer) {
    if (!layer->canvas) continue;
    for (auto it = layer->objects.rbegin(); it != layer->objects.rend(); ++it)
      if (takes(**it, point)) return *it;
  }
  return nullptr;
}

// A stick that is not shown for the current source lets the point through to whatever is behind
// it.
bool stickTakes(const Object& object, Vec2 point, InputSource source) {
  const auto* stick = object.getComponent<OnScreenJoystick>();
  return stick && stick->shownFor(source) && rectOf(object).contains(point);
}

// The content can reach beyond its visible window, so the parent's rectangle is tested, not the
// content's own. Content without a parent contains no point.
bool viewportContains(const ScrollContent& list, Vec2 point) {
  const Object* viewport = list.object().parent();
  return viewport && rectOf(*viewport).contains(point);
}

// Buttons stop the wheel unless they sit in a list under the pointer (a list's cells are buttons).
bool takesWheel(const Object& object, Vec2 point) {
  if (const auto* list = object.getComponent<ScrollContent>()) return viewportContains(*list, point);
  return buttonHit(object, point);
}

}  // namespace

// Ignores the case of the given name. The four-iterator std::equal also compares lengths, so
// "spac" does not match "space"; an empty or unlisted name gives Key::Unknown.
Key keyFromName(std::string_view name) {
  auto same = [name](std::string_view candidate) {
    return std::equal(name.begin(), name.end(), candidate.begin(), candidate.end(),
                      [](char a, char b) { return std::tolower(static_cast<unsigned char>(a)) == b; });
  };
  for (const auto& entry : kKeyNames)
    if (same(entry.name)) return entry.key;
  return Key::Unknown;
}

// Turns raw stick values into axes with y up, while SDL's y grows downwards. The dead zone is cut
// from the length and the rest stretched to 0..1, so movement starts gently: half deflection to
// the right gives (0.5 - 0.25) / 0.75, about 0.33. A full diagonal is capped at length 1.
Vec2 stickToAxes(int rawX, int rawY) {
  // SDL's range is asymmetric (-32768..32767); the clamp keeps full left equal to full right.
  Vec2 v{std::clamp(rawX / 32767.0f, -1.0f, 1.0f), -std::clamp(rawY / 32767.0f, -1.0f, 1.0f)};
  float length = v.length();
  if (length <= kStickDeadZone) return {};
  float scaled = std::min(1.0f, (length - kStickDeadZone) / (1 - kStickDeadZone));
  return v * (scaled / length);
}

// Until another mapping is set, touches are taken as fractions of the canvas: 0.5 across is half
// its width.
Input::Input(Engine& engine)
    : engine_(engine), touchToCanvas_([](float nx, float ny) {
        return Vec2{nx * kCanvasWidth, ny * kCanvasHeight};
      }) {}

Input::~Input() {
  // After SDL_Quit the controllers are already closed and freed.
  if (!SDL_WasInit(SDL_INIT_GAMECONTROLLER)) return;
  // An entry may have no controller: axis and button events create one for an id that was not
  // opened here.
  for (auto& [id, pad] : pads_)
    if (pad.controller) SDL_GameControllerClose(static_cast<SDL_GameController*>(pad.controller));
}

// Only queues the key; held and pressed states change in the next beginFrame. Unmapped keys are
// dropped here.
void Input::keyDown(Key key) {
  if (key != Key::Unknown) queue_.push_back({Pending::Kind::KeyDown, key});
}
void Input::keyUp(Key key) {
  if (key != Key::Unknown) queue_.push_back({Pending::Kind::KeyUp, key});
}

void Input::pointerDown(std::int64_t pointer, Vec2 canvasPoint) {
  queue_.push_back({Pending::Kind::PointerDown, Key::Unknown, pointer, canvasPoint});
}

void Input::pointerMove(std::int64_t pointer, Vec2 canvasPoint) {
  // Only the latest position of a drag matters within one frame.
  if (!queue_.empty() && queue_.back().kind == Pending::Kind::PointerMove &&
      queue_.back().pointer == pointer) {
    // Only the last queued event is merged, so a move cannot jump over a press or release queued
    // in between.
    queue_.back().point = canvasPoint;
    return;
  }
  queue_.push_back({Pending::Kind::PointerMove, Key::Unknown, pointer, canvasPoint});
}

void Input::pointerUp(std::int64_t pointer, Vec2 canvasPoint) {
  queue_.push_back({Pending::Kind::PointerUp, Key::Unknown, pointer, canvasPoint});
}

void Input::pointerHover(Vec2 canvasPoint) {
  if (!queue_.empty() && queue_.back().kind == Pending::Kind::Hover) {
    queue_.back().point = canvasPoint;
    return;
  }
  queue_.push_back({Pending::Kind::Hover, Key::Unknown, 0, canvasPoint});
}

// Both events are applied in the same beginFrame. A button is clicked by the press alone; a stick
// is pressed and let go again before the axes are read.
void Input::tapAt(Vec2 canvasPoint) {
  pointerDown(kTapPointer, canvasPoint);
  pointerUp(kTapPointer, canvasPoint);
}

void Input::scrollAt(Vec2 canvasPoint, float notches) {
  queue_.push_back({Pending::Kind::Scroll, Key::Unknown, 0, canvasPoint, notches});
}

// Replaces the keys, controllers and on-screen sticks until it is cleared, and shows in axis from
// the next beginFrame. Zeros also override, holding the player still, but do not change the last
// source.
void Input::setAxisOverride(float horizontal, float vertical) {
  override_ = Vec2{horizontal, vertical};
  // The console's axes stand for the keyboard's.
  if (horizontal != 0 || vertical != 0) lastSource_ = InputSource::Keyboard;
}
void Input::clearAxisOverride() {
  override_.reset();
}

// Must run once before the frame's input is read: presses and hover are cleared first, then the
// queued events are applied in the order they came.
void Input::beginFrame() {
  wentDown_ = {};
  hover_.reset();
  // The queue is emptied before the loop because a button's click handler may add events while it
  // runs; these wait for the next frame.
  std::vector<Pending> events = std::move(queue_);
  queue_.clear();
  std::vector<Pending> deferred;
  for (const Pending& event : events) apply(event, deferred);
  // Handlers run by taps may already have queued input for the next frame; the deferred releases go first.
  deferred.insert(deferred.end(), queue_.begin(), queue_.end());
  queue_ = std::move(deferred);
  // Captures whose stick has gone or is no longer held are dropped before the axes are combined,
  // so they add nothing to this frame.
  std::erase_if(captured_, [](const auto& entry) { return !entry.second || !entry.second->held(); });
  axes_ = combinedAxes();
}

// A press lasts for one frame, while held keys stay held until their release is applied.
void Input::endFrame() {
  wentDown_ = {};
}

void Input::apply(const Pending& event, std::vector<Pending>& deferred) {
  // Used by the two key cases only; pointer events carry Key::Unknown.
  std::size_t k = index(event.key);
  switch (event.kind) {
    case Pending::Kind::KeyDown:
      // A second down without an up is a key repeat.
      if (!held_[k]) wentDown_[k] = true;
      lastSource_ = isGamepadKey(event.key) ? InputSource::Gamepad : InputSource::Keyboard;
      held_[k] = true;
      break;
    case Pending::Kind::KeyUp:
      // A press and release between two frames still shows as held for one frame.
      if (wentDown_[k])
        deferred.push_back(event);
      else
        held_[k] = false;
      break;
    case Pending::Kind::PointerDown:
      // The source has to be set before press, which asks whether a stick is shown for it. This
      // way the first touch after using the keyboard is already judged as a touch.
      lastSource_ = event.pointer == kMousePointer ? InputSource::Mouse : InputSource::Touch;
      press(event.pointer, event.point);
      break;
    case Pending::Kind::Hover:
      hover_ = event.point;
      break;
    case Pending::Kind::PointerMove:
    case Pending::Kind::PointerUp: {
      // Only pointers that hold a stick are tracked. Buttons act on the press, so their moves and
      // releases have nothing to do here.
      auto it = captured_.find(event.pointer);
      if (it == captured_.end()) break;
      if (OnScreenJoystick* stick = it->second.get()) {
        stick->drag(event.point);
        if (event.kind == Pending::Kind::PointerUp) stick->release();
      }
      if (event.kind == Pending::Kind::PointerUp) captured_.erase(it);
      break;
    }
    case Pending::Kind::Scroll:
      scroll(event.point, event.amount);
      break;
    case Pending::Kind::ReleaseAll:
      // Releases are not deferred here as they are for a single key: every key and on-screen stick
      // is let go at once.
      held_ = {};
      for (auto& [pointer, stick] : captured_)
        if (stick) stick->release();
      captured_.clear();
      break;
  }
}

// Gives the press to the topmost button or visible stick under the point. A stick then follows
// this pointer until its release; a button is clicked straight away.
void Input::press(std::int64_t pointer, Vec2 point) {
  if (auto it = captured_.find(pointer); it != captured_.end()) {
    // A second press from a pointer that still holds a stick lets the old stick go first, or no
    // later release would reach it.
    if (it->second) it->second->release();
    captured_.erase(it);
  }
  Object* target = topmostAt(engine_, point, [this](const Object& o, Vec2 p) { return takesPress(o, p); });
  if (auto* stick = target ? target->getComponent<OnScreenJoystick>() : nullptr) {
    stick->press(point);
    captured_[pointer] = stick;
  }
  Button* button = target ? target->getComponent<Button>() : nullptr;
  if (!button) {
    // A miss is recorded too, so that the result of an earlier tap does not linger.
    lastTap_ = TapResult{point, nullptr, {}, false};
    return;
  }
  // Stored before the click, so a handler that taps again leaves its own, later result in place. A
  // disabled button is reported but not clicked.
  lastTap_ = TapResult{point, button, target->name(), button->interactable};
  if (button->interactable) button->click();
}

// Clicks at once, without the queue or a hit test, so a covered button can be pressed too. The tap
// is recorded at the centre of the button's rectangle.
void Input::pressButton(Button& button) {
  lastTap_ =
      TapResult{rectOf(button.object()).centre(), &button, button.object().name(), button.interactable};
  if (button.interactable) button.click();
}

// Shared by press and buttonAt, so both find the same target for a point.
bool Input::takesPress(const Object& object, Vec2 point) const {
  return buttonHit(object, point) || stickTakes(object, point, lastSource_);
}

void Input::scroll(Vec2 point, float notches) {
  Object* target = topmostAt(engine_, point, takesWheel);
  // The target may be a cell inside the list, so the list is looked for among its parents. The
  // viewport is checked again because a cell can stick out beyond it.
  auto* list = target ? target->getComponentInParent<ScrollContent>() : nullptr;
  if (!list || !viewportContains(*list, point)) return;
  // One notch moves one row: with cells 80 high and a spacing of 10, two notches scroll by -180.
  list->scrollBy(-notches * (list->cellSize.y + list->spacing.y));
}

// Null when a visible stick without a button lies on top, even if there is a button behind it.
Button* Input::buttonAt(Vec2 canvasPoint) const {
  Object* target =
      topmostAt(engine_, canvasPoint, [this](const Object& o, Vec2 p) { return takesPress(o, p); });
  return target ? target->getComponent<Button>() : nullptr;
}

bool Input::actionWentDown() const {
  return std::any_of(std::begin(kActionKeys), std::end(kActionKeys), [this](Key k) { return wentDown(k); });
}

bool Input::actionHeld() const {
  return std::any_of(std::begin(kActionKeys), std::end(kActionKeys), [this](Key k) { return isHeld(k); });
}

// All the action keys are consumed together, because the queries above answer for any of them.
void Input::consumeAction() {
  for (Key key : kActionKeys) consume(key);
}

// Returns the value fixed by beginFrame, so it stays the same through the frame. An unknown name
// gives 0 and one warning for each name.
float Input::axis(std::string_view name) const {
  if (name == "Horizontal") return axes_.x;
  if (name == "Vertical") return axes_.y;
  engine_.log().warnOnce("axis:" + std::string(name), "input", "unknown axis \"" + std::string(name) + "\"");
  return 0;
}

// Adds up the devices and clamps the sum: the right arrow with a stick pushed fully right gives
// (2, 0) and ends as (1, 0).
Vec2 Input::combinedAxes() const {
  if (override_) return clampToUnitCircle(*override_);
  // Two keys for one direction count once, and opposite directions cancel out.
  auto pair = [this](Key minus1, Key minus2, Key plus1, Key plus2) {
    return float(isHeld(plus1) || isHeld(plus2)) - float(isHeld(minus1) || isHeld(minus2));
  };
  Vec2 sum{pair(Key::Left, Key::A, Key::Right, Key::D), pair(Key::Down, Key::S, Key::Up, Key::W)};
  for (const auto& [id, pad] : pads_) {
    sum += stickToAxes(pad.stickX, pad.stickY);
    sum += Vec2{float(pad.right) - float(pad.left), float(pad.up) - float(pad.down)};
  }
  for (const auto& [pointer, stick] : captured_)
    if (stick) sum += stick->value();
  return clampToUnitCircle(sum);
}

void Input::handleSdlEvent(const SDL_Event& event) {
  switch (event.type) {
    case SDL_KEYDOWN:
      if (!event.key.repeat) keyDown(keyFromScancode(event.key.keysym.scancode));
      break;
    case SDL_KEYUP:
      keyUp(keyFromScancode(event.key.keysym.scancode));
      break;
    case SDL_WINDOWEVENT:
      // Keys released while another window has the focus never reach us.
      if (event.window.event == SDL_WINDOWEVENT_FOCUS_LOST) queue_.push_back({Pending::Kind::ReleaseAll});
      break;
    default:
      handlePointerEvent(event);
      handleControllerEvent(event);
  }
}

void Input::handlePointerEvent(const SDL_Event& event) {
  switch (event.type) {
    // SDL also reports touches as mouse events (and may report the mouse as touches): take each from its
    // own source only, or every tap would count twice.
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
      if (event.button.which == SDL_TOUCH_MOUSEID || event.button.button != SDL_BUTTON_LEFT) break;
      mouse_ = {float(event.button.x), float(event.button.y)};
      if (event.type == SDL_MOUSEBUTTONDOWN)
        pointerDown(kMousePointer, mouse_);
      else
        pointerUp(kMousePointer, mouse_);
      break;
    case SDL_MOUSEMOTION:
      if (event.motion.which == SDL_TOUCH_MOUSEID) break;
      mouse_ = {float(event.motion.x), float(event.motion.y)};
      // A motion with the left button down is a drag; any other only moves the hover point.
      if (event.motion.state & SDL_BUTTON_LMASK)
        pointerMove(kMousePointer, mouse_);
      else
        pointerHover(mouse_);
      break;
    case SDL_MOUSEWHEEL: {
      if (event.wheel.which == SDL_TOUCH_MOUSEID) break;
      // With a flipped direction SDL reports the opposite sign, so it is turned back to mean the
      // same scroll.
      float notches = event.wheel.preciseY * (event.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -1 : 1);
      // The wheel event's own position is in window pixels; the last motion is already in canvas pixels.
      scrollAt(mouse_, notches);
      break;
    }
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: {
      if (event.tfinger.touchId == SDL_MOUSE_TOUCHID) break;
      Vec2 point = touchToCanvas_(event.tfinger.x, event.tfinger.y);
      std::int64_t finger = event.tfinger.fingerId;
      if (event.type == SDL_FINGERDOWN)
        pointerDown(finger, point);
      else if (event.type == SDL_FINGERUP)
        pointerUp(finger, point);
      else
        pointerMove(finger, point);
      break;
    }
    default:
      break;
  }
}

void Input::handleControllerEvent(const SDL_Event& event) {
  switch (event.type) {
    case SDL_CONTROLLERDEVICEADDED: {
      // `which` is a device index here, an instance id in every other controller event.
      SDL_JoystickID id = SDL_JoystickGetDeviceInstanceID(event.cdevice.which);
      // SDL also reports the devices present at start-up: never open one twice.
      if (auto known = pads_.find(id); known != pads_.end() && known->second.controller) break;
      SDL_GameController* controller = SDL_GameControllerOpen(event.cdevice.which);
      if (!controller) {
        engine_.log().warning("input", std::string("cannot open game controller: ") + SDL_GetError());
        break;
      }
      // Stored under the instance id, which later events carry. An entry already made by an axis
      // or button event is reused.
      pads_[SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(controller))].controller = controller;
      engine_.log().info("input",
                         std::string("game controller connected: ") + SDL_GameControllerName(controller));
      break;
    }
    case SDL_CONTROLLERDEVICEREMOVED: {
      auto it = pads_.find(event.cdevice.which);
      if (it == pads_.end()) break;
      if (it->second.controller)
        SDL_GameControllerClose(static_cast<SDL_GameController*>(it->second.controller));
      pads_.erase(it);
      // The releases of buttons held while unplugging will not arrive, so they are queued here.
      // The stick and D-pad state went with the entry.
      for (Key key : {Key::GamepadA, Key::GamepadB, Key::GamepadStart}) keyUp(key);
      break;
    }
    case SDL_CONTROLLERAXISMOTION: {
      Pad& pad = pads_[event.caxis.which];
      if (event.caxis.axis == SDL_CONTROLLER_AXIS_LEFTX) pad.stickX = event.caxis.value;
      if (event.caxis.axis == SDL_CONTROLLER_AXIS_LEFTY) pad.stickY = event.caxis.value;
      // Drift inside the dead zone does not count as using the controller, so it cannot take the
      // source away from the keyboard or touch.
      if (stickToAxes(pad.stickX, pad.stickY).length() > 0) lastSource_ = InputSource::Gamepad;
      break;
    }
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP: {
      bool down = event.type == SDL_CONTROLLERBUTTONDOWN;
      // D-pad state is kept for each controller and only on its button events, while the other
      // mapped buttons go through the key queue.
      Pad& pad = pads_[event.cbutton.which];
      if (down) lastSource_ = InputSource::Gamepad;
      switch (event.cbutton.button) {
        case SDL_CONTROLLER_BUTTON_DPAD_UP:
          pad.up = down;
          break;
        case SDL_CONTROLLER_BUTTON_DPAD_DOWN:
          pad.down = down;
          break;
        case SDL_CONTROLLER_BUTTON_DPAD_LEFT:
          pad.left = down;
          break;
        case SDL_CONTROLLER_BUTTON_DPAD_RIGHT:
          pad.right = down;
          break;
        default:
          if (Key key = keyFromControllerButton(event.cbutton.button); key != Key::Unknown)
            down ? keyDown(key) : keyUp(key);
      }
      break;
    }
    default:
      break;
  }
}

}  // namespace engine
