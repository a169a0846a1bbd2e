// An on-screen stick for touch screens (and the mouse): press inside its rectangle and drag.
#pragma once

#include "engine/object.h"

namespace engine {

class Layouts;
enum class InputSource;

// The Input service hands it the pointer that pressed it; its value feeds the axes.
class OnScreenJoystick : public Component {
 public:
  // Drag distance in canvas pixels that gives full deflection; 0 uses half the rectangle's smaller side.
  float radius = 0;
  // Shown (and pressable) only while the last input was a touch; keys and gamepads hide it.
  bool touchOnly = false;

  bool shownFor(InputSource lastSource) const;

  // The offset is measured from the press point, so pressing off-centre does not jerk the hero.
  void press(Vec2 canvasPoint);
  void drag(Vec2 canvasPoint);
  void release();
  bool held() const { return held_; }
  // Horizontal and Vertical in the unit circle; up is +1 (canvas y points down).
  Vec2 value() const { return value_; }

  void onDisable() override { release(); }
  // Shows or hides its pictures (the ring and the knob) by the last input.
  void update(float dt) override;

 private:
  float effectiveRadius() const;
  void placeKnob();

  bool held_ = false;
  Vec2 origin_{};
  Vec2 value_{};
};

// Registers <OnScreenJoystick radius="..."/>.
void registerInputComponents(Layouts& layouts);

}  // namespace engine
