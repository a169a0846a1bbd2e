// Mouse, touch and console taps: what a press or a wheel notch reaches on the canvas.
#include <SDL.h>

#include "engine/draw_order.h"
#include "engine/input.h"
#include "engine/joystick.h"
#include "engine/widgets.h"

namespace engine {

namespace {

bool buttonHit(const Object& object, Vec2 point) {
  if (!object.getComponent<Button>()) return false;
  if (const auto* image = object.getComponent<Image>()) return image->hitTest(point);
  return rectOf(object).contains(point);
}

// The topmost object of the canvas layers (the last drawn first) that `takes` the point, or null.
template <class Takes>
Object* topmostAt(const Engine& engine, Vec2 point, Takes takes) {
  std::vector<DrawLayer> layers = drawLayers(engine);
  for (auto layer = layers.rbegin(); layer != layers.rend(); ++layer) {
    if (!layer->canvas) continue;
    for (auto it = layer->objects.rbegin(); it != layer->objects.rend(); ++it)
      if (takes(**it, point)) return *it;
  }
  return nullptr;
}

bool stickTakes(const Object& object, Vec2 point, InputSource source) {
  const auto* stick = object.getComponent<OnScreenJoystick>();
  return stick && stick->shownFor(source) && rectOf(object).contains(point);
}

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

void Input::press(std::int64_t pointer, Vec2 point) {
  if (auto it = captured_.find(pointer); it != captured_.end()) {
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
    lastTap_ = TapResult{point, nullptr, {}, false};
    return;
  }
  lastTap_ = TapResult{point, button, target->name(), button->interactable};
  if (button->interactable) button->click();
}

void Input::pressButton(Button& button) {
  lastTap_ =
      TapResult{rectOf(button.object()).centre(), &button, button.object().name(), button.interactable};
  if (button.interactable) button.click();
}

bool Input::takesPress(const Object& object, Vec2 point) const {
  return buttonHit(object, point) || stickTakes(object, point, lastSource_);
}

void Input::scroll(Vec2 point, float notches) {
  Object* target = topmostAt(engine_, point, takesWheel);
  auto* list = target ? target->getComponentInParent<ScrollContent>() : nullptr;
  if (!list || !viewportContains(*list, point)) return;
  list->scrollBy(-notches * (list->cellSize.y + list->spacing.y));
}

Button* Input::buttonAt(Vec2 canvasPoint) const {
  Object* target =
      topmostAt(engine_, canvasPoint, [this](const Object& o, Vec2 p) { return takesPress(o, p); });
  return target ? target->getComponent<Button>() : nullptr;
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
      if (event.motion.state & SDL_BUTTON_LMASK)
        pointerMove(kMousePointer, mouse_);
      else
        pointerHover(mouse_);
      break;
    case SDL_MOUSEWHEEL: {
      if (event.wheel.which == SDL_TOUCH_MOUSEID) break;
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

}  // namespace engine
