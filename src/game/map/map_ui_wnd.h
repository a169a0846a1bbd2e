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

  void setMapName(int mapId);
  void onBtnMenuClicked();
  void onBtnEnterClicked();
  void onBtnAdClicked();
  void onBtnStoreClicked();
};

}  // namespace game
