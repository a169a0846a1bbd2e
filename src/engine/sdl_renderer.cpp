#include "engine/sdl_renderer.h"

#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <functional>

#include "engine/camera.h"
#include "engine/draw_order.h"
#include "engine/focus.h"
#include "engine/png_file.h"
#include "engine/resources.h"

namespace engine {

namespace {

// World units (y up) to canvas pixels through the main camera; a scene without one sees the world's
// origin at the canvas centre.
Vec2 worldToCanvas(const Camera2D* camera, Vec2 world) {
  if (camera) return camera->worldToCanvas(world);
  constexpr float kPixelsPerUnit = 48;
  return {kCanvasRect.w / 2.0f + world.x * kPixelsPerUnit, kCanvasRect.h / 2.0f - world.y * kPixelsPerUnit};
}

// Whole canvas pixels, rounding each edge, so neighbouring pictures (tiles) never leave gaps.
SDL_Rect snap(Vec2 topLeft, Vec2 bottomRight) {
  int x0 = static_cast<int>(std::lround(topLeft.x)), y0 = static_cast<int>(std::lround(topLeft.y));
  int x1 = static_cast<int>(std::lround(bottomRight.x)), y1 = static_cast<int>(std::lround(bottomRight.y));
  return {x0, y0, x1 - x0, y1 - y0};
}

bool sameClip(const std::optional<SDL_Rect>& a, const std::optional<SDL_Rect>& b) {
  if (a.has_value() != b.has_value()) return false;
  return !a || (a->x == b->x && a->y == b->y && a->w == b->w && a->h == b->h);
}

class DrawListBuilder {
 public:
  explicit DrawListBuilder(Engine& engine)
      : engine_(engine), camera_(Camera2D::main(engine)), focus_(engine.findService<FocusNavigator>()) {}

  std::vector<DrawCommand> build() {
    for (const DrawLayer& layer : drawLayers(engine_))
      for (Object* object : layer.objects) add(*object, layer.canvas == nullptr);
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

  void add(const Object& object, bool world) {
    const auto* image = object.getComponent<Image>();
    const auto* text = object.getComponent<Text>();
    bool drawsImage = image && image->visible && image->color.a > 0;
    bool drawsText = text && !text->text.empty() && text->color.a > 0;
    bool drawsRing = !world && isFocused(object);
    if (!drawsImage && !drawsText && !drawsRing) return;
    SDL_Rect dest = canvasRect(object, world);
    std::optional<SDL_Rect> clip = world ? std::nullopt : clipBelow(object.parent());
    SDL_Rect visible = clip.value_or(kCanvasRect);
    if (drawsImage) addPicture(object, *image, dest, clip, visible);
    if (drawsRing) addFocusRing(dest, clip);
    if (drawsText) addText(object, *text, world, dest, clip, visible);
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
  std::unordered_map<const Object*, std::optional<SDL_Rect>> clips_;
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

std::vector<DrawCommand> buildDrawList(Engine& engine) {
  return DrawListBuilder(engine).build();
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

bool savePng(SDL_Surface* surface, const std::filesystem::path& png, std::string& error) {
  return writePng(surface, png, error);
}

SdlDrawer::SdlDrawer(SDL_Renderer* renderer) : renderer_(renderer) {}

SdlDrawer::~SdlDrawer() {
  for (auto& [key, entry] : sprites_) SDL_DestroyTexture(entry.texture);
  for (TextTexture& entry : texts_)
    if (entry.texture) SDL_DestroyTexture(entry.texture);
}

bool SdlDrawer::drawFrame(Engine& engine) {
  log_ = &engine.log();
  if (fonts_) fonts_->setLog(*log_);
  return present(buildDrawList(engine));
}

Fonts& SdlDrawer::fonts() {
  if (!fonts_) fonts_ = std::make_unique<Fonts>(findSystemFonts(*log_), *log_);
  return *fonts_;
}

bool SdlDrawer::drawMessageScreen(const std::vector<std::string>& lines) {
  constexpr int kMargin = 64;
  DrawCommand background;
  background.dest = kCanvasRect;
  background.color = {18, 18, 24, 255};
  DrawCommand text;
  text.kind = DrawCommand::Kind::Text;
  text.dest = {kMargin, kMargin, kCanvasRect.w - 2 * kMargin, kCanvasRect.h - 2 * kMargin};
  text.color = {225, 225, 225, 255};
  for (const std::string& line : lines) text.text += (text.text.empty() ? "" : "\n") + line;
  text.fontSize = 24;
  text.wrapWidth = text.dest.w;
  text.rich = false;
  std::vector<DrawCommand> commands;
  commands.push_back(std::move(background));
  commands.push_back(std::move(text));
  return present(std::move(commands));
}

bool SdlDrawer::present(std::vector<DrawCommand> commands) {
  std::uint64_t hash = hashDrawList(commands);
  if (!dirty_ && hash == lastHash_) return false;
  last_ = std::move(commands);
  lastHash_ = hash;
  dirty_ = false;
  dropDeadSprites();
  execute(last_);
  SDL_RenderPresent(renderer_);
  return true;
}

void SdlDrawer::execute(const std::vector<DrawCommand>& commands) {
  SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
  SDL_RenderClear(renderer_);
  std::optional<SDL_Rect> clip;
  SDL_RenderSetClipRect(renderer_, nullptr);
  for (const DrawCommand& command : commands) {
    if (!sameClip(clip, command.clip)) {
      clip = command.clip;
      SDL_RenderSetClipRect(renderer_, clip ? &*clip : nullptr);
    }
    switch (command.kind) {
      case DrawCommand::Kind::Fill:
        SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
        SDL_SetRenderDrawColor(renderer_, command.color.r, command.color.g, command.color.b, command.color.a);
        SDL_RenderFillRect(renderer_, &command.dest);
        break;
      case DrawCommand::Kind::Picture:
        drawPicture(command);
        break;
      case DrawCommand::Kind::Text:
        drawText(command);
        break;
    }
  }
  SDL_RenderSetClipRect(renderer_, nullptr);
}

void SdlDrawer::drawPicture(const DrawCommand& command) {
  SDL_Texture* texture = spriteTexture(command.sprite);
  if (!texture) return;
  SDL_SetTextureColorMod(texture, command.color.r, command.color.g, command.color.b);
  SDL_SetTextureAlphaMod(texture, command.color.a);
  SDL_RendererFlip flip = command.flipX ? SDL_FLIP_HORIZONTAL : SDL_FLIP_NONE;
  if (command.sliceSource <= 0) {
    SDL_RenderCopyEx(renderer_, texture, nullptr, &command.dest, 0, nullptr, flip);
    return;
  }
  // Nine pieces: corners keep their size, edges stretch along one axis, the middle along both. Borders
  // leave at least one source pixel and half the destination for the middle.
  const int sw = command.sprite->width(), sh = command.sprite->height();
  const SDL_Rect& d = command.dest;
  const int sx = std::min(command.sliceSource, (sw - 1) / 2),
            sy = std::min(command.sliceSource, (sh - 1) / 2);
  const int dx = std::min(command.sliceDest, d.w / 2), dy = std::min(command.sliceDest, d.h / 2);
  const int srcX[4] = {0, sx, sw - sx, sw}, srcY[4] = {0, sy, sh - sy, sh};
  const int dstX[4] = {0, dx, d.w - dx, d.w}, dstY[4] = {0, dy, d.h - dy, d.h};
  for (int row = 0; row < 3; ++row) {
    for (int col = 0; col < 3; ++col) {
      // Flipped, the source's left column lands on the right.
      int at = command.flipX ? 2 - col : col;
      SDL_Rect from{srcX[col], srcY[row], srcX[col + 1] - srcX[col], srcY[row + 1] - srcY[row]};
      SDL_Rect to{d.x + dstX[at], d.y + dstY[row], dstX[at + 1] - dstX[at], dstY[row + 1] - dstY[row]};
      if (from.w > 0 && from.h > 0 && to.w > 0 && to.h > 0)
        SDL_RenderCopyEx(renderer_, texture, &from, &to, 0, nullptr, flip);
    }
  }
}

void SdlDrawer::drawText(const DrawCommand& command) {
  const TextTexture& entry = textTexture(command);
  if (!entry.texture) return;
  const int w = static_cast<int>(std::lround(entry.w * command.scale));
  const int h = static_cast<int>(std::lround(entry.h * command.scale));
  const SDL_Rect& box = command.dest;
  int x = command.align == TextAlign::Left     ? box.x
          : command.align == TextAlign::Center ? box.x + (box.w - w) / 2
                                               : box.x + box.w - w;
  SDL_Rect to{x, box.y + static_cast<int>(std::lround(entry.top * command.scale)), w, h};
  SDL_SetTextureColorMod(entry.texture, command.color.r, command.color.g, command.color.b);
  SDL_SetTextureAlphaMod(entry.texture, command.color.a);
  SDL_RenderCopy(renderer_, entry.texture, nullptr, &to);
}

SDL_Texture* SdlDrawer::makeTexture(const std::uint8_t* rgba, int w, int h, SDL_ScaleMode scaling) {
  if (w <= 0 || h <= 0) return nullptr;
  // The surface only views the pixels; SDL copies them into the texture.
  SDL_Surface* view = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<std::uint8_t*>(rgba), w, h, 32, w * 4,
                                                         SDL_PIXELFORMAT_RGBA32);
  SDL_Texture* texture = view ? SDL_CreateTextureFromSurface(renderer_, view) : nullptr;
  SDL_FreeSurface(view);
  if (!texture) return nullptr;
  SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
  SDL_SetTextureScaleMode(texture, scaling);
  return texture;
}

SDL_Texture* SdlDrawer::spriteTexture(const std::shared_ptr<const Sprite>& sprite) {
  auto it = sprites_.find(sprite.get());
  if (it != sprites_.end()) {
    if (!it->second.sprite.expired()) return it->second.texture;
    // A new sprite at a dead one's address.
    SDL_DestroyTexture(it->second.texture);
    sprites_.erase(it);
  }
  // Pixel art scales by whole pixels, never blurred.
  SDL_Texture* texture =
      makeTexture(sprite->rgba().data(), sprite->width(), sprite->height(), SDL_ScaleModeNearest);
  if (!texture) {
    log_->warnOnce("texture " + sprite->name(), "render",
                   "cannot make a texture of " + sprite->name() + ": " + SDL_GetError());
    return nullptr;
  }
  sprites_.emplace(sprite.get(), SpriteTexture{sprite, texture});
  return texture;
}

const SdlDrawer::TextTexture& SdlDrawer::textTexture(const DrawCommand& command) {
  const int boxHeight = static_cast<int>(std::lround(command.dest.h / command.scale));
  const int size = fonts().labelSize(command.text, command.rich, command.fontSize,
                                     static_cast<float>(command.wrapWidth), static_cast<float>(boxHeight));
  std::string key = std::to_string(command.fontSize) + '>' + std::to_string(size) + '|' +
                    std::to_string(command.wrapWidth) + '|' +
                    std::to_string(static_cast<int>(command.align)) + (command.rich ? "|r|" : "|p|") +
                    command.text;
  if (auto it = textIndex_.find(key); it != textIndex_.end()) {
    texts_.splice(texts_.begin(), texts_, it->second);
    return texts_.front();
  }
  TextTexture entry{key};
  TextPicture picture = fonts().render(command.text, command.rich, size, command.wrapWidth, command.align);
  if (!picture.empty()) {
    std::vector<std::uint8_t> rgba(picture.alpha.size() * 4, 255);
    for (std::size_t i = 0; i < picture.alpha.size(); ++i) rgba[i * 4 + 3] = picture.alpha[i];
    // Pixel text scales by whole pixels like the art; smooth text looks better blurred than blocky.
    entry.texture = makeTexture(rgba.data(), picture.width, picture.height,
                                fonts().pixelText() ? SDL_ScaleModeNearest : SDL_ScaleModeLinear);
    entry.w = picture.width;
    entry.h = picture.height;
    entry.top = (fonts().lineHeight(command.fontSize) - fonts().lineHeight(size)) / 2;
    if (!entry.texture)
      log_->warnOnce("text texture", "render", std::string("cannot make a text texture: ") + SDL_GetError());
  }
  textBytes_ += static_cast<std::size_t>(entry.w) * entry.h * 4;
  texts_.push_front(std::move(entry));
  textIndex_[key] = texts_.begin();
  while (texts_.size() > kTextCacheSize || (textBytes_ > kTextCacheBytes && texts_.size() > 1)) {
    TextTexture& oldest = texts_.back();
    if (oldest.texture) SDL_DestroyTexture(oldest.texture);
    textBytes_ -= static_cast<std::size_t>(oldest.w) * oldest.h * 4;
    textIndex_.erase(oldest.key);
    texts_.pop_back();
  }
  return texts_.front();
}

void SdlDrawer::dropDeadSprites() {
  std::erase_if(sprites_, [](auto& item) {
    if (!item.second.sprite.expired()) return false;
    SDL_DestroyTexture(item.second.texture);
    return true;
  });
}

}  // namespace engine
