// MapWnd: the map scene's window. It holds the layer the current map's template is built under, the hero
// and the follow camera, and rebuilds the map from its Map row on every entry.
#pragma once

#include "engine/camera.h"
#include "game/core/window_root.h"

namespace game {

class MapWnd : public WindowRoot {
 public:
  void awake() override;
  // Shows the map's own windows and starts the opening story on its first visit.
  void start() override;

  // Builds MapSys's current map: music, the template under m_mapLayer, the hero's place, the camera bounds.
  void loadMap();
  // The opening group 1 plays on map 1 until it has ended once.
  void checkStory();

  engine::Weak<engine::Object> m_mapLayer;
  engine::Weak<engine::Object> m_hero;
  engine::Weak<engine::Camera2D> m_cameraConfiner;
};

}  // namespace game
