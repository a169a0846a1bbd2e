/*
 * Keeps a list of the enabled cameras, moves them once a frame to their targets and into their
 * bounds, and converts points between world and canvas. A camera joins the list when enabled and
 * leaves it when disabled or destroyed, so the raw pointers there do not outlive their cameras.
 * The list's order also decides which camera is the main one.
 */
#include "engine/camera.h"

#include <algorithm>

namespace engine {

namespace {

// Moves the enabled cameras late in the frame, after physics (100) and tweens (200) placed their targets.
class CameraRig : public Service {
 public:
  explicit CameraRig(Engine& /*engine*/) {}
  int order() const override { return 300; }
  void afterUpdate(float /*dt*/) override {
    for (std::size_t i = 0; i < cameras.size(); ++i) cameras[i]->refresh();
  }
  std::vector<Camera2D*> cameras;  // in the order they were enabled
};

// Places the view's centre so the view stays inside [low, high], centred when it is wider than the range.
float confine(float centre, float halfView, float low, float high) {
  // Also keeps the limits of std::clamp in order: with low 0, high 10 and halfView 8 they would be
  // 8 and 2, so the middle, 5, is returned instead.
  if (high - low <= 2 * halfView) return (low + high) / 2;
  return std::clamp(centre, low + halfView, high - halfView);
}

}  // namespace

void Camera2D::setBounds(const std::vector<Vec2>& polygon) {
  bounded_ = !polygon.empty();
  if (!bounded_) return;
  // Starting from a point of the polygon, not from zero, keeps the origin from stretching the box.
  boundsMin_ = boundsMax_ = polygon.front();
  for (Vec2 p : polygon) {
    boundsMin_ = {std::min(boundsMin_.x, p.x), std::min(boundsMin_.y, p.y)};
    boundsMax_ = {std::max(boundsMax_.x, p.x), std::max(boundsMax_.y, p.y)};
  }
}

Vec2 Camera2D::worldToCanvas(Vec2 world) const {
  Vec2 centre = object().position();
  // At 48 pixels per unit, a point 2 units right of the centre and 1 above it lands at (736, 312).
  return {kCanvasWidth / 2 + (world.x - centre.x) * pixelsPerUnit,
          kCanvasHeight / 2 - (world.y - centre.y) * pixelsPerUnit};
}

Vec2 Camera2D::canvasToWorld(Vec2 canvas) const {
  Vec2 centre = object().position();
  return {centre.x + (canvas.x - kCanvasWidth / 2) / pixelsPerUnit,
          centre.y - (canvas.y - kCanvasHeight / 2) / pixelsPerUnit};
}

void Camera2D::refresh() {
  // Without a target the camera keeps its own position, but the bounds still apply.
  Vec2 at = target_ ? target_->position() : object().position();
  if (bounded_) {
    Vec2 half = viewSize() * 0.5f;
    at = {confine(at.x, half.x, boundsMin_.x, boundsMax_.x),
          confine(at.y, half.y, boundsMin_.y, boundsMax_.y)};
  }
  if (!(at == object().position())) object().setPosition(at);
}

Camera2D* Camera2D::main(Engine& engine) {
  auto* rig = engine.findService<CameraRig>();
  if (!rig) return nullptr;
  Scene* scene = engine.activeScene();
  for (Camera2D* camera : rig->cameras)
    if (scene && camera->object().root() == scene->root.get()) return camera;
  return rig->cameras.empty() ? nullptr : rig->cameras.front();
}

Camera2D::~Camera2D() {
  leaveRig();
}

void Camera2D::onEnable() {
  enabledIn_ = engine();
  if (enabledIn_) enabledIn_->service<CameraRig>().cameras.push_back(this);
}

void Camera2D::onDisable() {
  leaveRig();
}

// Clearing the engine makes a second call do nothing, as when the destructor follows onDisable.
void Camera2D::leaveRig() {
  if (enabledIn_) std::erase(enabledIn_->service<CameraRig>().cameras, this);
  enabledIn_ = nullptr;
}

}  // namespace engine
