// LiveObjController: a fixed thing on the map the hero can examine (a bell rope, a sign, an altar): it starts
// a story group, a choice or a hint, or follows a rule of its own.
#pragma once

#include "engine/object.h"

namespace game {

class LiveObjController : public engine::Component {
 public:
  void heroTouch();

  int liveObjId = 0;
};

}  // namespace game
