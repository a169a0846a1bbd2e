// An on-screen stick for touch screens (and the mouse): press inside its rectangle and drag.
#pragma once

#include "engine/object.h"

namespace engine {

class Layouts;

// The Input service hands it the pointer that pressed it; its value feeds the axes.
class OnScreenJoystick : public Component {
 public:
  // Drag distance in canvas pixels that gives full deflection; 0 uses half the rectangle's smaller side.
  float radius = 0;

  // The offset is measured from the press point, so pressing off-centre does not jerk the hero.
  void press(Vec2 canvasPoint);
  void drag(Vec2 canvasPoint);
  void release();
  bool held() const { return held_; }
  // Horizontal and Vertical in the unit circle; up is +1 (canvas y points down).
  Vec2 value() const { return value_; }

  void onDisable() override { release(); }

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
