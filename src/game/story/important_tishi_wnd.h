// ImportantTiShiWnd: the important hint. A message the player taps away (not before half a second); closing
// it books the row's item, plays its story group or the hint's own rule, then the hint's lasting effect.
#pragma once

#include "game/story/modal_wnd.h"

namespace game {

class ImportantTiShiWnd : public ModalWnd {
 public:
  // Taps and keys wait this long after a hint is set.
  static constexpr float kClickCd = 0.5f;

  void awake() override;
  void update(float dt) override;
  // Space and Return close the hint here, after the same half-second wait as a tap.
  bool ownsActionKey() const override { return true; }

  void setTiShiId(int tiShiId);
  int getTiShiId() const { return m_tiShiId; }
  // The window's tap handler; also the action key's.
  void onWndClicked();

  // The hint last shown; kept after the window closes (the hint chain holds the map while it reads 43 to 46).
  int m_tiShiId = 0;
  float m_clickCd = 0;
};

// What closing a hint does when its row names no story group: follow-on groups, warps, chained hints.
void applyTiShiFirstRule(int tiShiId);
// What closing a hint does in every case: companions, skills, money.
void applyTiShiSecondRule(int tiShiId);

}  // namespace game
