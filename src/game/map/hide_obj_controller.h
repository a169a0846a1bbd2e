// HideObjController: a hidden object or a chest on the map. Examined by the hero, it gives its item once.
#pragma once

#include "engine/object.h"

namespace game {

class HideObjController : public engine::Component {
 public:
  // Gives the item (once: the pick-up list remembers it), then lets the map show the object taken.
  void heroTouch();

  int hideObjId = 0;
};

}  // namespace game
