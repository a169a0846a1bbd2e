// Lets an irregular button react only where its picture is drawn.
#pragma once

#include "engine/object.h"
#include "engine/widgets.h"

namespace game {

class UnRugularShapeClick : public engine::Component {
 public:
  void start() override {
    if (auto* image = object().getComponent<engine::Image>()) image->alphaHitThreshold = 0.1f;
  }
};

}  // namespace game
