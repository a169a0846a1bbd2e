// The frame's input: what is fed between frames is queued, then applied when the next frame begins.
#include "engine/input.h"

#include <algorithm>
#include <utility>

#include "engine/joystick.h"
#include "engine/widgets.h"

namespace engine {

namespace {

// One list serves actionWentDown, actionHeld and consumeAction, so consuming the action clears
// exactly the keys the query reads.
constexpr Key kActionKeys[] = {Key::Space, Key::Return, Key::GamepadA};

bool isGamepadKey(Key key) {
  return key == Key::GamepadA || key == Key::GamepadB || key == Key::GamepadStart;
}

// Only vectors longer than 1 are scaled, so a partial stick tilt keeps its strength and a zero
// vector is never divided by: (1, 1) has length about 1.414 and becomes about (0.707, 0.707).
Vec2 clampToUnitCircle(Vec2 v) {
  float length = v.length();
  return length > 1 ? v * (1 / length) : v;
}

}  // namespace

// Until setTouchToCanvas replaces it, the mapping stretches the normalised position over the whole
// canvas, with no allowance for a letterbox.
Input::Input(Engine& engine)
    : engine_(engine), touchToCanvas_([](float nx, float ny) {
        return Vec2{nx * kCanvasWidth, ny * kCanvasHeight};
      }) {}

// Key::Unknown is dropped here, so a key without a mapping can neither look held nor change the
// last input source.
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
    // Merging only into the newest entry keeps the order: a press or release queued in between
    // makes the next move a new event.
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

// Both halves are applied in the same frame, because pointer releases, unlike key releases, are
// not deferred.
void Input::tapAt(Vec2 canvasPoint) {
  pointerDown(kTapPointer, canvasPoint);
  pointerUp(kTapPointer, canvasPoint);
}

void Input::scrollAt(Vec2 canvasPoint, float notches) {
  queue_.push_back({Pending::Kind::Scroll, Key::Unknown, 0, canvasPoint, notches});
}

// The values are stored as given and clamped in combinedAxes, so they show in axes() from the next
// beginFrame. Zeros also count as an override: they hold the axes still whatever else is pressed.
void Input::setAxisOverride(float horizontal, float vertical) {
  override_ = Vec2{horizontal, vertical};
  // The console's axes stand for the keyboard's.
  if (horizontal != 0 || vertical != 0) lastSource_ = InputSource::Keyboard;
}
void Input::clearAxisOverride() {
  override_.reset();
}

void Input::beginFrame() {
  wentDown_ = {};
  hover_.reset();
  // The queue is emptied before anything is applied, since a handler that queues input during the
  // loop would otherwise grow the vector being iterated.
  std::vector<Pending> events = std::move(queue_);
  queue_.clear();
  std::vector<Pending> deferred;
  for (const Pending& event : events) apply(event, deferred);
  // Handlers run by taps may already have queued input for the next frame; the deferred releases go first.
  deferred.insert(deferred.end(), queue_.begin(), queue_.end());
  queue_ = std::move(deferred);
  std::erase_if(captured_, [](const auto& entry) { return !entry.second || !entry.second->held(); });
  // Computed last, after all events and dropped captures, so the axes keep one value for the whole
  // frame.
  axes_ = combinedAxes();
}

void Input::endFrame() {
  wentDown_ = {};
}

void Input::apply(const Pending& event, std::vector<Pending>& deferred) {
  std::size_t k = index(event.key);
  switch (event.kind) {
    case Pending::Kind::KeyDown:
      // A second down without an up is a key repeat.
      if (!held_[k]) wentDown_[k] = true;
      lastSource_ = isGamepadKey(event.key) ? InputSource::Gamepad : InputSource::Keyboard;
      held_[k] = true;
      break;
    // For a press and release queued together, the first frame sets both flags and defers the
    // release; the next clears wentDown_ first, so the release then ends the hold.
    case Pending::Kind::KeyUp:
      // A press and release between two frames still shows as held for one frame.
      if (wentDown_[k])
        deferred.push_back(event);
      else
        held_[k] = false;
      break;
    case Pending::Kind::PointerDown:
      lastSource_ = event.pointer == kMousePointer ? InputSource::Mouse : InputSource::Touch;
      press(event.pointer, event.point);
      break;
    case Pending::Kind::Hover:
      hover_ = event.point;
      break;
    case Pending::Kind::PointerMove:
    case Pending::Kind::PointerUp: {
      auto it = captured_.find(event.pointer);
      if (it == captured_.end()) break;
      // The stick may have been destroyed while captured, hence the check. A release first drags
      // to its final point.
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
    // Forgetting the captures makes later moves and releases of those pointers do nothing until
    // they are captured again.
    case Pending::Kind::ReleaseAll:
      held_ = {};
      for (auto& [pointer, stick] : captured_)
        if (stick) stick->release();
      captured_.clear();
      break;
  }
}

bool Input::actionWentDown() const {
  return std::any_of(std::begin(kActionKeys), std::end(kActionKeys), [this](Key k) { return wentDown(k); });
}

bool Input::actionHeld() const {
  return std::any_of(std::begin(kActionKeys), std::end(kActionKeys), [this](Key k) { return isHeld(k); });
}

// Only the press is used up: the keys stay held, so actionHeld still returns true.
void Input::consumeAction() {
  for (Key key : kActionKeys) consume(key);
}

float Input::axis(std::string_view name) const {
  if (name == "Horizontal") return axes_.x;
  if (name == "Vertical") return axes_.y;
  engine_.log().warnOnce("axis:" + std::string(name), "input", "unknown axis \"" + std::string(name) + "\"");
  return 0;
}

// An override replaces every source. Otherwise keys, pads and on-screen sticks are added and
// clamped once at the end, so combining sources never exceeds full tilt. Opposite keys cancel, and
// two keys for one direction, such as Left and A, count once.
Vec2 Input::combinedAxes() const {
  if (override_) return clampToUnitCircle(*override_);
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

}  // namespace engine
