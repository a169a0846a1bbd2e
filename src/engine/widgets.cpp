/*
 * Screen and world widgets work out their rectangles, pictures, hits and grid positions here.
 * Objects are placed by their centre, and rectOf turns centre, size and scale into the rectangle
 * that Image::hitTest checks. ScrollContent keeps scrolling and layout apart: scrollBy changes
 * only the offset, and children move when arrange next runs.
 */
#include "engine/widgets.h"

#include <algorithm>

#include "engine/engine.h"
#include "engine/resources.h"

namespace engine {

bool isScreenSpace(const Object& object) {
  return object.getComponentInParent<Canvas>() != nullptr;
}

Rect rectOf(const Object& object) {
  Vec2 centre = object.position();
  Vec2 scale = object.worldScale();
  // A mirrored object has a negative scale; without abs its width would be negative and contains
  // would never match.
  Vec2 size = object.size() * Vec2{std::abs(scale.x), std::abs(scale.y)};
  return {centre.x - size.x / 2, centre.y - size.y / 2, size.x, size.y};
}

void Canvas::awake() {
  Object* parent = object().parent();
  // A canvas nested in another keeps the position and size it was given.
  if (parent && parent->getComponentInParent<Canvas>()) return;
  object().setPosition({kCanvasWidth / 2, kCanvasHeight / 2});
  object().setSize({kCanvasWidth, kCanvasHeight});
}

void Image::awake() {
  // A layout names the picture before the object joins a scene; load it now that resources are reachable.
  if (!sprite_ && !spritePath_.empty()) setSprite(std::string(spritePath_));
  if (setNativeSizeOnAwake) setNativeSize();
}

void Image::setSprite(const std::string& resourcePath) {
  spritePath_ = resourcePath;
  // Dropped first, so the old picture does not linger when the path is empty or no engine is
  // reachable yet; in the latter case awake loads it from the stored path.
  sprite_.reset();
  if (resourcePath.empty()) return;
  if (Engine* e = engine()) sprite_ = e->service<Resources>().sprite(resourcePath);
}

void Image::setSprite(std::shared_ptr<const Sprite> sprite, std::string resourcePath) {
  sprite_ = std::move(sprite);
  spritePath_ = std::move(resourcePath);
}

void Image::setNativeSize() {
  if (!sprite_) return;
  object().setSize({sprite_->width() * pixelScale, sprite_->height() * pixelScale});
}

bool Image::hitTest(Vec2 point) const {
  Rect rect = rectOf(object());
  if (!rect.contains(point)) return false;
  if (alphaHitThreshold <= 0 || !sprite_) return true;
  float u = (point.x - rect.x) / rect.w;
  // v runs from the picture's top: screen y grows downwards, world y upwards.
  float v = isScreenSpace(object()) ? (point.y - rect.y) / rect.h : (rect.y + rect.h - point.y) / rect.h;
  if (flipX) u = 1 - u;
  // A flipped hit on the left edge gives u = 1, which in a 16-pixel picture is column 16; the
  // clamp brings it back to 15.
  int px = std::clamp(static_cast<int>(u * sprite_->width()), 0, sprite_->width() - 1);
  int py = std::clamp(static_cast<int>(v * sprite_->height()), 0, sprite_->height() - 1);
  return sprite_->alphaAt(px, py) >= alphaHitThreshold;
}

void ScrollContent::arrange() {
  Vec2 size = object().size();
  int cols = std::max(columns, 1);
  int index = 0;
  for (const auto& child : object().children()) {
    // Hidden children take no cell, so the rest close up.
    if (!child->activeSelf()) continue;
    int col = index % cols;
    int row = index / cols;
    // Measured from the parent's centre: with width 200, cells of 40 and spacing 10, column 1 is
    // at -100 + 50 + 20 = -30.
    child->setLocalPosition({-size.x / 2 + col * (cellSize.x + spacing.x) + cellSize.x / 2,
                             -size.y / 2 + row * (cellSize.y + spacing.y) + cellSize.y / 2 - offset});
    ++index;
  }
}

float ScrollContent::contentHeight() const {
  int cols = std::max(columns, 1);
  int count = 0;
  for (const auto& child : object().children()) count += child->activeSelf() ? 1 : 0;
  // Rounds up, so 7 children in 3 columns need 3 rows.
  int rows = (count + cols - 1) / cols;
  return rows == 0 ? 0 : rows * cellSize.y + (rows - 1) * spacing.y;
}

void ScrollContent::scrollBy(float pixels) {
  // Content shorter than the view gives a limit of 0, which pins the offset to the top.
  float limit = std::max(0.0f, contentHeight() - object().size().y);
  offset = std::clamp(offset + pixels, 0.0f, limit);
}

}  // namespace engine
