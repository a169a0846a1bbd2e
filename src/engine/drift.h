// Drift: an object that slides sideways for ever, for slow backdrop layers. It moves in whole steps (one
// pixel of the art it carries), so a still frame is drawn again only when the layer has really moved, and
// wraps after `period` pixels, so a layer holding two copies of a picture that wide seems endless.
#pragma once

#include "engine/object.h"

namespace engine {

class Layouts;

class Drift : public Component {
 public:
  float speed = 0;   // canvas pixels a second; negative drifts left
  float step = 1;    // the position moves by whole multiples of this
  float period = 0;  // wraps after this many pixels; 0 never wraps

  void start() override;
  void update(float dt) override;
  // How far the layer has moved after `seconds`, in whole steps, wrapped to the period.
  float offsetAfter(double seconds) const;

 private:
  Vec2 origin_{};
  double seconds_ = 0;
};

// <Drift speed="-4" step="4" period="1280"/>
void registerDriftComponent(Layouts& layouts);

}  // namespace engine
