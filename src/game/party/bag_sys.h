// BagSys: a system on the persistent game root; it holds the one selection of every list of bag items.
#pragma once

#include "engine/object.h"
#include "game/core/registry.h"

namespace game {

class BagSys : public engine::Component, public Registered<BagSys> {
 public:
  void InitSys() {
    publishInstance();
    m_curSelectBagObjId = -1;
  }
  // Stores the selection and hands it to each item list that is shown.
  void setCurSelectBagObjId(int objId);

  int m_curSelectBagObjId = -1;
};

}  // namespace game
