// The 2D follow camera: the view of the map world on the 1280x720 canvas, centred on a target and kept
// inside the map's bounds.
#pragma once

#include <vector>

#include "engine/engine.h"
#include "engine/widgets.h"

namespace engine {

// The camera's object sits at the centre of the view, in world units. Every frame, after physics and
// tweens have moved things, the camera goes to its target and then into its bounds.
class Camera2D : public Component {
 public:
  // Canvas pixels per world unit (tiles of 16 px drawn at 3x).
  float pixelsPerUnit = 48;

  void follow(Object* target) { target_ = target; }
  Object* target() const { return target_.get(); }
  // The view stays inside the polygon's bounding box, centred on it along an axis where the box is
  // smaller than the view. An empty polygon removes the bounds.
  void setBounds(const std::vector<Vec2>& polygon);

  // The view's size in world units.
  Vec2 viewSize() const { return {kCanvasWidth / pixelsPerUnit, kCanvasHeight / pixelsPerUnit}; }
  // World (y up) to canvas pixels (y down) and back.
  Vec2 worldToCanvas(Vec2 world) const;
  Vec2 canvasToWorld(Vec2 canvas) const;

  // Goes to the target and into the bounds now (the camera service does this every frame).
  void refresh();

  // The first enabled camera in the active scene, else in the persistent roots; null when none.
  static Camera2D* main(Engine& engine);

  ~Camera2D() override;
  void onEnable() override;
  void onDisable() override;

 private:
  void leaveRig();

  Engine* enabledIn_ = nullptr;  // where the camera is on the rig's list
  Weak<Object> target_;
  bool bounded_ = false;
  Vec2 boundsMin_{};
  Vec2 boundsMax_{};
};

}  // namespace engine
