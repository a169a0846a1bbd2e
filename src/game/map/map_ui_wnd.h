// MapUIWnd: the menu bar shown while exploring — the map's name and the menu, action and advertisement
// buttons.
#pragma once

#include "game/core/window_root.h"

namespace game {

class MapUIWnd : public WindowRoot {
 public:
  void start() override;
  // The advertisement button follows the ad service each time the bar shows.
  void InitWnd() override;
  // The arrows walk the hero while the bar shows; its menu button takes Escape (see the layout).
  bool takesFocus() const override { return false; }

  void setMapName(int mapId);
  void onBtnMenuClicked();
  void onBtnEnterClicked();
  void onBtnAdClicked();
  void onBtnStoreClicked();
};

}  // namespace game
