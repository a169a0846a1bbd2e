/*
 * Turns a pointer's press, drag and release into a stick vector and shows it by moving the knob
 * child. press() fixes the origin that drag() measures from, release() zeroes the vector, and the
 * knob is placed anew after each change. With touchOnly set, update() also hides the pictures
 * until a touch is the last input.
 */
#include "engine/joystick.h"

#include <algorithm>

#include "engine/input.h"
#include "engine/layout.h"
#include "engine/widgets.h"

namespace engine {

namespace {

// A knob child, if the layout gave one, shows where the stick points.
constexpr const char* kKnobName = "Knob";

}  // namespace

bool OnScreenJoystick::shownFor(InputSource lastSource) const {
  return !touchOnly || lastSource == InputSource::Touch;
}

void OnScreenJoystick::update(float /*dt*/) {
  if (!touchOnly) return;
  // A stick in use stays visible even if a key press becomes the last input in the middle of the
  // drag.
  const bool shown = held_ || shownFor(engine()->service<Input>().lastSource());
  object().walk([shown](Object& o) {
    if (auto* image = o.getComponent<Image>()) image->visible = shown;
  });
}

float OnScreenJoystick::effectiveRadius() const {
  if (radius > 0) return radius;
  Rect rect = rectOf(object());
  return std::min(rect.w, rect.h) / 2;
}

void OnScreenJoystick::press(Vec2 canvasPoint) {
  held_ = true;
  origin_ = canvasPoint;
  value_ = {};
  placeKnob();
}

void OnScreenJoystick::drag(Vec2 canvasPoint) {
  if (!held_) return;
  float r = effectiveRadius();
  if (r <= 0) return;
  // With a radius of 50, a drag by (30, -40) becomes (0.6, 0.8) once y is flipped; a drag by (100,
  // 0) has length 2 and is cut back to (1, 0).
  Vec2 offset = (canvasPoint - origin_) * (1 / r);
  Vec2 v{offset.x, -offset.y};
  float length = v.length();
  value_ = length > 1 ? v * (1 / length) : v;
  placeKnob();
}

void OnScreenJoystick::release() {
  held_ = false;
  value_ = {};
  placeKnob();
}

void OnScreenJoystick::placeKnob() {
  Object* knob = object().child(kKnobName);
  if (!knob) return;
  float r = effectiveRadius();
  // The knob moves around the joystick's own position, not the press point, and y is flipped back
  // because the canvas y points down.
  knob->setPosition(object().position() + Vec2{value_.x * r, -value_.y * r});
}

void registerInputComponents(Layouts& layouts) {
  layouts.registerComponent("OnScreenJoystick", [](Engine&, Object& o, const Properties& p) {
    float radius = p.number("radius");
    if (radius < 0) p.fail("radius must not be negative");
    auto& stick = o.addComponent<OnScreenJoystick>();
    stick.radius = radius;
    stick.touchOnly = p.flag("touchOnly");
  });
}

}  // namespace engine
