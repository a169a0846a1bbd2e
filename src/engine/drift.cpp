/*
 * Places the object from its total elapsed time and the origin taken in start(), so a rounded
 * position is never the base for the next one.
 */
#include "engine/drift.h"

#include <cmath>

#include "engine/layout.h"

namespace engine {

void Drift::start() {
  origin_ = object().localPosition();
}

void Drift::update(float dt) {
  seconds_ += dt;
  object().setLocalPosition({origin_.x + offsetAfter(seconds_), origin_.y});
}

float Drift::offsetAfter(double seconds) const {
  double travelled = speed * seconds;
  // fmod and trunc both keep the sign: speed -4, step 4, period 1280 gives -4 after 1.5 s (from
  // -6) and again after 321 s (from -1284).
  if (period > 0) travelled = std::fmod(travelled, static_cast<double>(period));
  if (step > 0) travelled = std::trunc(travelled / step) * step;
  return static_cast<float>(travelled);
}

void registerDriftComponent(Layouts& layouts) {
  layouts.registerComponent("Drift", [](Engine&, Object& o, const Properties& p) {
    auto& drift = o.addComponent<Drift>();
    drift.speed = p.number("speed");
    drift.step = p.number("step", 1);
    drift.period = p.number("period");
  });
}

}  // namespace engine
