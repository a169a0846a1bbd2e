#include "engine/draw_list.h"

#include <cmath>
#include <functional>
#include <span>
#include <unordered_map>

#include "engine/camera.h"
#include "engine/draw_order.h"
#include "engine/focus.h"
#include "engine/resources.h"
#include "engine/tile_grid.h"

namespace engine {

namespace {

// World units (y up) to canvas pixels through the main camera; a scene without one sees the world's
// origin at the canvas centre.
constexpr float kFallbackPixelsPerUnit = 48;

Vec2 worldToCanvas(const Camera2D* camera, Vec2 world) {
  if (camera) return camera->worldToCanvas(world);
  return {kCanvasRect.w / 2.0f + world.x * kFallbackPixelsPerUnit,
          kCanvasRect.h / 2.0f - world.y * kFallbackPixelsPerUnit};
}

// Whole canvas pixels, rounding each edge, so neighbouring pictures (tiles) never leave gaps.
SDL_Rect snap(Vec2 topLeft, Vec2 bottomRight) {
  int x0 = static_cast<int>(std::lround(topLeft.x)), y0 = static_cast<int>(std::lround(topLeft.y));
  int x1 = static_cast<int>(std::lround(bottomRight.x)), y1 = static_cast<int>(std::lround(bottomRight.y));
  return {x0, y0, x1 - x0, y1 - y0};
}

class DrawListBuilder {
 public:
  DrawListBuilder(Engine& engine, TileScaling tiles)
      : engine_(engine),
        camera_(Camera2D::main(engine)),
        focus_(engine.findService<FocusNavigator>()),
        tiles_(tiles) {}

  std::vector<DrawCommand> build() {
    for (const DrawLayer& layer : drawLayers(engine_)) {
      const bool world = layer.canvas == nullptr;
      std::size_t stackedUntil = 0;  // the layers of objects before it were drawn with an earlier layer
      for (std::size_t i = 0; i < layer.objects.size(); ++i) {
        Object& object = *layer.objects[i];
        if (auto* grid = world && i >= stackedUntil ? object.getComponent<TileGrid>() : nullptr) {
          std::vector<const TileGrid*> above;
          stackedUntil = stackAbove(*grid, layer.objects, i + 1, above);
          addTiles(*grid, above);
        }
        if (ring_ && !isBelow(object, *ring_->owner)) flushFocusRing();
        add(object, world);
      }
      flushFocusRing();
    }
    return std::move(out_);
  }

 private:
  SDL_Rect canvasRect(const Object& object, bool world) {
    Rect r = rectOf(object);
    if (world)
      return snap(worldToCanvas(camera_, {r.x, r.y + r.h}), worldToCanvas(camera_, {r.x + r.w, r.y}));
    return snap({r.x, r.y}, {r.x + r.w, r.y + r.h});
  }

  // Scroll areas clip what lies below them on a canvas; nested ones intersect. Known once per parent.
  std::optional<SDL_Rect> clipBelow(const Object* parent) {
    if (!parent) return std::nullopt;
    if (auto it = clips_.find(parent); it != clips_.end()) return it->second;
    std::optional<SDL_Rect> clip = clipBelow(parent->parent());
    if (parent->getComponent<ScrollContent>()) {
      SDL_Rect area = canvasRect(*parent, false);
      if (clip && !SDL_IntersectRect(&*clip, &area, &area)) area = {0, 0, 0, 0};
      clip = area;
    }
    clips_.emplace(parent, clip);
    return clip;
  }

  bool isFocused(const Object& object) const {
    return focus_ && focus_->focused() && &focus_->focused()->object() == &object;
  }

  // The picture the image shows: a disabled button's own look, or its pressed look while the action key
  // holds it, when it has one.
  std::shared_ptr<const Sprite> lookOf(const Object& object, const Image& image) {
    const auto* button = object.getComponent<Button>();
    const std::string* look = nullptr;
    if (button && !button->interactable && !button->disabledSprite.empty()) look = &button->disabledSprite;
    if (button && isFocused(object) && focus_->pressing() && !button->pressedSprite.empty())
      look = &button->pressedSprite;
    if (look)
      if (auto sprite = engine_.service<Resources>().sprite(*look)) return sprite;
    return image.sprite();
  }

  // The focused button's ring waits until the objects below the button are drawn: a list cell's frame or a
  // tab's face, children as large as the button, would otherwise hide it.
  struct PendingRing {
    const Object* owner;
    SDL_Rect rect;
    std::optional<SDL_Rect> clip;
  };

  static bool isBelow(const Object& object, const Object& ancestor) {
    for (const Object* up = object.parent(); up; up = up->parent())
      if (up == &ancestor) return true;
    return false;
  }

  void flushFocusRing() {
    if (!ring_) return;
    addFocusRing(ring_->rect, ring_->clip);
    ring_.reset();
  }

  // A gold ring of one art pixel (drawn at 3x) over the focused button's outline, inside its rectangle so
  // that a list's edge never cuts it.
  void addFocusRing(const SDL_Rect& r, const std::optional<SDL_Rect>& clip) {
    constexpr int kWidth = 3;
    constexpr Color kGold{245, 211, 95, 255};
    const SDL_Rect sides[] = {{r.x, r.y, r.w, kWidth},
                              {r.x, r.y + r.h - kWidth, r.w, kWidth},
                              {r.x, r.y + kWidth, kWidth, r.h - 2 * kWidth},
                              {r.x + r.w - kWidth, r.y + kWidth, kWidth, r.h - 2 * kWidth}};
    for (const SDL_Rect& side : sides) {
      DrawCommand command;
      command.kind = DrawCommand::Kind::Fill;
      command.dest = side;
      command.clip = clip;
      command.color = kGold;
      out_.push_back(std::move(command));
    }
  }

  // The tile layers drawn right after `grid` that share its chunk pictures: those over the same cells with
  // nothing drawn between them (objects that draw nothing, like wall bodies, do not count). Returns the
  // index after the last of them.
  std::size_t stackAbove(const TileGrid& grid, const std::vector<Object*>& objects, std::size_t from,
                         std::vector<const TileGrid*>& above) const {
    std::size_t end = from;
    for (std::size_t j = from; j < objects.size(); ++j) {
      const Object& next = *objects[j];
      const bool drawsOwn = draws(next, true);
      if (const auto* layer = next.getComponent<TileGrid>()) {
        if (drawsOwn || !layer->alignsWith(grid)) break;
        above.push_back(layer);
        end = j + 1;
      } else if (drawsOwn) {
        break;
      }
    }
    return end;
  }

  // One picture per chunk of the layer that the camera sees, pasted the first time it is seen. Where a tile
  // pixel covers a whole number of canvas pixels, the picture is pasted at that scale and copied unscaled
  // from its rounded corner: the tiles' edges land where the rounded edges of single tiles would.
  void addTiles(TileGrid& grid, std::span<const TileGrid* const> above) {
    if (above.empty() && grid.color.a == 0) return;
    const float tilePixels = camera_ ? camera_->pixelsPerUnit : kFallbackPixelsPerUnit;
    const int scale = static_cast<int>(tilePixels) / std::max(1, grid.tileWidth());
    const bool copies = tiles_ == TileScaling::Pasted && scale >= 1 &&
                        static_cast<float>(scale * grid.tileWidth()) == tilePixels;
    const Vec2 at = grid.object().position();
    for (int i = 0; i < grid.chunkCount(); ++i) {
      const Rect r = grid.chunkArea(i);
      const Vec2 low{at.x + r.x, at.y + r.y};
      SDL_Rect dest =
          snap(worldToCanvas(camera_, {low.x, low.y + r.h}), worldToCanvas(camera_, {low.x + r.w, low.y}));
      if (dest.w <= 0 || dest.h <= 0 || !SDL_HasIntersection(&dest, &kCanvasRect)) continue;
      const std::shared_ptr<const Sprite>& picture = grid.chunkPicture(i, copies ? scale : 1, above);
      if (!picture) continue;
      if (copies) dest.w = picture->width(), dest.h = picture->height();
      DrawCommand command;
      command.kind = DrawCommand::Kind::Picture;
      command.dest = dest;
      command.color = above.empty() ? grid.color : Color{};  // a stack's picture holds its colours
      command.sprite = picture;
      out_.push_back(std::move(command));
    }
  }

  static bool drawsImage(const Image* image) { return image && image->visible && image->color.a > 0; }
  static bool drawsText(const Text* text) { return text && !text->text.empty() && text->color.a > 0; }
  // Whether the object draws a picture, text or focus ring of its own (tile layers aside).
  bool draws(const Object& object, bool world) const {
    return drawsImage(object.getComponent<Image>()) || drawsText(object.getComponent<Text>()) ||
           (!world && isFocused(object));
  }

  void add(const Object& object, bool world) {
    if (!draws(object, world)) return;
    const auto* image = object.getComponent<Image>();
    const auto* text = object.getComponent<Text>();
    SDL_Rect dest = canvasRect(object, world);
    std::optional<SDL_Rect> clip = world ? std::nullopt : clipBelow(object.parent());
    SDL_Rect visible = clip.value_or(kCanvasRect);
    if (drawsImage(image)) addPicture(object, *image, dest, clip, visible);
    if (!world && isFocused(object)) ring_ = PendingRing{&object, dest, clip};
    if (drawsText(text)) addText(object, *text, world, dest, clip, visible);
  }

  void addPicture(const Object& object, const Image& image, const SDL_Rect& dest,
                  const std::optional<SDL_Rect>& clip, const SDL_Rect& visible) {
    if (dest.w <= 0 || dest.h <= 0 || !SDL_HasIntersection(&dest, &visible)) return;
    DrawCommand command;
    if (image.spritePath().empty()) {
      // An image that names no picture is a plain panel of its colour (backdrops, bars).
      command.kind = DrawCommand::Kind::Fill;
      command.dest = dest;
      command.clip = clip;
      command.color = image.color;
      out_.push_back(std::move(command));
      return;
    }
    // A picture that is missing shows nothing (the log names it once).
    std::shared_ptr<const Sprite> sprite = lookOf(object, image);
    if (!sprite) return;
    command.kind = DrawCommand::Kind::Picture;
    command.dest = dest;
    command.clip = clip;
    command.color = image.color;
    command.sprite = std::move(sprite);
    command.flipX = image.flipX;
    if (image.sliceBorder > 0 && object.size().x > 0) {
      float canvasPerUnit = static_cast<float>(dest.w) / object.size().x;
      command.sliceSource = image.sliceBorder;
      command.sliceDest = static_cast<int>(std::lround(image.sliceBorder * image.pixelScale * canvasPerUnit));
    }
    out_.push_back(std::move(command));
  }

  void addText(const Object& object, const Text& text, bool world, const SDL_Rect& dest,
               const std::optional<SDL_Rect>& clip, const SDL_Rect& visible) {
    // Screen text scales with its parents (a window popping in); world text keeps its pixel size.
    float scale = world ? 1.0f : std::abs(object.worldScale().x);
    if (scale <= 0) return;
    bool below = dest.y >= visible.y + visible.h;
    bool above = dest.h > 0 && dest.y + dest.h <= visible.y;
    bool beside = dest.w > 0 && (dest.x >= visible.x + visible.w || dest.x + dest.w <= visible.x);
    if (below || above || beside) return;
    DrawCommand command;
    command.kind = DrawCommand::Kind::Text;
    command.dest = dest;
    command.clip = clip;
    command.color = text.color;
    command.text = text.text;
    command.fontSize = text.fontSize;
    command.wrapWidth = static_cast<int>(std::lround(dest.w / scale));
    command.align = text.align;
    command.rich = text.richText;
    command.scale = scale;
    out_.push_back(std::move(command));
  }

  Engine& engine_;
  const Camera2D* camera_;
  const FocusNavigator* focus_;
  TileScaling tiles_;
  std::unordered_map<const Object*, std::optional<SDL_Rect>> clips_;
  std::optional<PendingRing> ring_;
  std::vector<DrawCommand> out_;
};

class Hasher {
 public:
  template <class T>
  void add(const T& value) {
    mix(std::hash<T>{}(value));
  }
  void add(const SDL_Rect& r) { add(r.x), add(r.y), add(r.w), add(r.h); }
  void add(Color c) {
    add(std::uint32_t{c.r} << 24 | std::uint32_t{c.g} << 16 | std::uint32_t{c.b} << 8 | c.a);
  }
  std::uint64_t value() const { return value_; }

 private:
  void mix(std::uint64_t v) {
    value_ ^= v + 0x9e3779b97f4a7c15ull + (value_ << 6) + (value_ >> 2);
    value_ *= 0x100000001b3ull;
  }
  std::uint64_t value_ = 0xcbf29ce484222325ull;
};

}  // namespace

std::vector<DrawCommand> buildDrawList(Engine& engine, TileScaling tiles) {
  return DrawListBuilder(engine, tiles).build();
}

std::uint64_t hashDrawList(const std::vector<DrawCommand>& commands) {
  Hasher h;
  h.add(commands.size());
  for (const DrawCommand& c : commands) {
    h.add(static_cast<int>(c.kind));
    h.add(c.dest);
    h.add(c.clip.has_value());
    if (c.clip) h.add(*c.clip);
    h.add(c.color);
    h.add(c.sprite.get());
    h.add(c.flipX);
    h.add(c.sliceSource);
    h.add(c.sliceDest);
    h.add(c.text);
    h.add(c.fontSize);
    h.add(c.wrapWidth);
    h.add(static_cast<int>(c.align));
    h.add(c.rich);
    h.add(c.scale);
  }
  return h.value();
}

}  // namespace engine
