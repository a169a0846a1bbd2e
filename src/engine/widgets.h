// Widgets: the visible parts of objects. The renderer draws them, the input service taps buttons.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "engine/object.h"
#include "engine/sprite.h"

namespace engine {

struct Color {
  std::uint8_t r = 255, g = 255, b = 255, a = 255;
  friend bool operator==(Color, Color) = default;
};

// The logical screen every canvas covers, in pixels.
inline constexpr float kCanvasWidth = 1280;
inline constexpr float kCanvasHeight = 720;

// Marks the root of a screen-space tree: descendants are laid out in canvas pixels (1280x720, y down).
// A top-level canvas covers the whole screen, centred on it. Objects outside any canvas live in world units
// and are drawn through the camera. Canvases draw in ascending `sortOrder` after the world.
class Canvas : public Component {
 public:
  void awake() override;
  int sortOrder = 0;
};

// Marks a world object that stands on the ground, as figures do in a top-down view. Such objects are drawn
// together, each with its subtree, where the first of them comes in tree order: from the one whose feet
// (the bottom edge of its rectangle) are highest on the screen down to the lowest, ties in tree order, so
// a figure nearer the bottom of the screen covers those behind it. A marked object in another one's subtree
// is drawn with that subtree.
class YSort final : public Component {};

// A picture, in screen or world space, stretched over the object's size (or its native size). An image that
// names no picture draws a plain rectangle of its colour.
class Image : public Component {
 public:
  void awake() override;
  // Loads the sprite by resource path (an empty path clears it); a missing picture shows nothing.
  void setSprite(const std::string& resourcePath);
  void setSprite(std::shared_ptr<const Sprite> sprite, std::string resourcePath);
  const std::string& spritePath() const { return spritePath_; }
  const std::shared_ptr<const Sprite>& sprite() const { return sprite_; }
  // Sets the object's size to the picture's size in pixels (times pixelScale for art drawn at 3x or 4x).
  void setNativeSize();

  Color color{};
  // Taps count only where the picture's alpha is at least this value; 0 accepts the whole rectangle.
  float alphaHitThreshold = 0;
  // Whole-pixel scale used by setNativeSize (pixel art is drawn at 3x or 4x).
  float pixelScale = 1;
  // 9-slice border in source pixels; 0 draws the picture stretched.
  int sliceBorder = 0;
  bool flipX = false;
  // Hidden images keep their place but draw nothing.
  bool visible = true;
  // Layouts ask for the picture's own size once it has loaded.
  bool setNativeSizeOnAwake = false;

  // Whether a point (canvas pixels for UI, world units otherwise) hits the drawn part of the image.
  bool hitTest(Vec2 point) const;

 private:
  std::shared_ptr<const Sprite> sprite_;
  std::string spritePath_;
};

enum class TextAlign { Left, Center, Right };

// Text with `<b>` ... `</b>` bold runs (any other '<' shows as itself), wrapped to the object's width.
class Text : public Component {
 public:
  std::string text;
  int fontSize = 24;
  Color color{};
  TextAlign align = TextAlign::Left;
  bool richText = true;
};

// A tappable area: the object's rectangle (or its Image's drawn part when the image has a hit threshold).
class Button : public Component {
 public:
  bool interactable = true;
  // The handler's name as the game calls it ("onBtnNewClicked"), for the console's `press`.
  std::string handlerName;
  std::function<void()> onClick;
  // Optional looks; the Image on the same object shows them.
  std::string normalSprite, pressedSprite, disabledSprite;
  // Escape, Backspace and the gamepad's B press a window's back (or close) button.
  bool back = false;
  // With no window open, Escape and the gamepad's Start press the menu button.
  bool opensMenu = false;

  void setHandler(std::string name, std::function<void()> handler) {
    handlerName = std::move(name);
    onClick = std::move(handler);
  }
  void click() {
    if (onClick) onClick();
  }
};

// Lays out its children as a vertical list or grid inside the parent's rectangle, scrolled by `offset`.
class ScrollContent : public Component {
 public:
  Vec2 cellSize{100, 100};
  Vec2 spacing{0, 0};
  int columns = 1;
  float offset = 0;
  void update(float /*dt*/) override { arrange(); }
  // Places the children from the top-left of the content, in child order.
  void arrange();
  // Height of all rows, for clamping the scroll.
  float contentHeight() const;
  void scrollBy(float pixels);
};

// Whether an object is below a Canvas (screen space).
bool isScreenSpace(const Object& object);
// The object's rectangle, centred on its position: canvas pixels (y down) or world units (y up, x,y the
// bottom-left corner).
Rect rectOf(const Object& object);

}  // namespace engine
