/*
 * Turns lists of draw commands into SDL calls and skips a frame whose list hashes like the last
 * one presented. drawFrame and drawMessageScreen each build a list and hand it to present, which
 * runs execute and shows the result. Pictures and texts become textures on first use and stay
 * cached: a sprite's until its Sprite is gone, a text's by recent use within a count, a byte
 * budget and an age in presented frames. The drawer owns these textures and destroys them in its
 * destructor, so the SDL_Renderer, which it merely borrows, has to outlive it.
 */
#include "engine/sdl_renderer.h"

#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <functional>

#include "engine/png_file.h"

namespace engine {

namespace {

// SDL_Rect has no == of its own, so the fields are compared here; two missing clips count as the
// same.
bool sameClip(const std::optional<SDL_Rect>& a, const std::optional<SDL_Rect>& b) {
  if (a.has_value() != b.has_value()) return false;
  return !a || (a->x == b->x && a->y == b->y && a->w == b->w && a->h == b->h);
}

// Measured under Xvfb: the software renderer draws tile layers fastest from pictures pasted at canvas scale,
// llvmpipe's GL from pictures a ninth the size.
TileScaling tileScaling(SDL_Renderer* renderer) {
  SDL_RendererInfo info{};
  // The query returns 0 on success; if it fails, the renderer is treated as not software and gets
  // Stretched.
  const bool software = SDL_GetRendererInfo(renderer, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE);
  return software ? TileScaling::Pasted : TileScaling::Stretched;
}

}  // namespace

bool savePng(SDL_Surface* surface, const std::filesystem::path& png, std::string& error) {
  return writePng(surface, png, error);
}

SdlDrawer::SdlDrawer(SDL_Renderer* renderer) : renderer_(renderer), tileScaling_(tileScaling(renderer)) {}

SdlDrawer::~SdlDrawer() {
  // No null check is needed here: spriteTexture stores an entry only once its texture exists,
  // while a text entry may hold null.
  for (auto& [key, entry] : sprites_) SDL_DestroyTexture(entry.texture);
  for (TextTexture& entry : texts_)
    if (entry.texture) SDL_DestroyTexture(entry.texture);
}

bool SdlDrawer::drawFrame(Engine& engine) {
  // Set before present, because drawing may create the fonts or log a warning. The pointer stays
  // after the call, so a later redraw or message screen still reports to this engine's log and
  // needs that engine alive.
  log_ = &engine.log();
  // Fonts made during an earlier call still hold the log they were given then.
  if (fonts_) fonts_->setLog(*log_);
  return present(buildDrawList(engine, tileScaling_));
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
  // The separator goes in once there is text before it, so leading empty lines vanish: {"", "a",
  // "b"} gives "a\nb".
  for (const std::string& line : lines) text.text += (text.text.empty() ? "" : "\n") + line;
  text.fontSize = 24;
  text.wrapWidth = text.dest.w;
  // Plain text, so a `<b>` inside a message shows as written.
  text.rich = false;
  std::vector<DrawCommand> commands;
  commands.push_back(std::move(background));
  commands.push_back(std::move(text));
  return present(std::move(commands));
}

// Returns whether a frame was really shown; false means the screen already holds it.
bool SdlDrawer::present(std::vector<DrawCommand> commands) {
  std::uint64_t hash = hashDrawList(commands);
  if (!dirty_ && hash == lastHash_) return false;
  // Replacing the old list comes before dropDeadSprites: it may have held the last reference to
  // some sprites, whose textures can then go at once. The new list keeps its own sprites alive.
  last_ = std::move(commands);
  lastHash_ = hash;
  dirty_ = false;
  dropDeadSprites();
  // Counted before execute, so texts drawn now are stamped with this frame's number.
  ++framesDrawn_;
  execute(last_);
  SDL_RenderPresent(renderer_);
  // The list runs from newest to oldest use, so the loop can stop at the first text young enough.
  // A text last drawn in frame 10 survives frame 130 (10 + 120 is not below 130) and goes in frame
  // 131.
  while (!texts_.empty() && texts_.back().lastDrawn + kTextKeepFrames < framesDrawn_)
    dropText(std::prev(texts_.end()));
  return true;
}

void SdlDrawer::dropText(std::list<TextTexture>::iterator entry) {
  if (entry->texture) SDL_DestroyTexture(entry->texture);
  // Must subtract exactly what textTexture added for this entry, or the byte budget drifts.
  textBytes_ -= static_cast<std::size_t>(entry->w) * entry->h * 4;
  // The index goes first, since the key is read from the entry that the next line destroys.
  textIndex_.erase(entry->key);
  texts_.erase(entry);
}

void SdlDrawer::execute(const std::vector<DrawCommand>& commands) {
  SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
  SDL_RenderClear(renderer_);
  // Mirrors the clip set in SDL, starting from none, so SDL is called only when the clip changes
  // between commands.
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
  // The clip is renderer state and would otherwise cut whatever is drawn next.
  SDL_RenderSetClipRect(renderer_, nullptr);
}

void SdlDrawer::drawPicture(const DrawCommand& command) {
  const SpriteTexture* entry = spriteTexture(command.sprite);
  if (!entry) return;
  SDL_Texture* texture = entry->texture;
  // Colour and alpha are stored on the texture, which other commands share, so they are set again
  // for every draw.
  SDL_SetTextureColorMod(texture, command.color.r, command.color.g, command.color.b);
  SDL_SetTextureAlphaMod(texture, command.color.a);
  // Blending an opaque picture gives its own pixels: copying them is the cheaper way there.
  const bool covers = entry->opaque && command.color.a == 255;
  SDL_SetTextureBlendMode(texture, covers ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
  // No slicing: the whole picture is stretched over the destination.
  if (command.sliceSource <= 0) {
    copy(texture, nullptr, &command.dest, command.flipX);
    return;
  }
  // Nine pieces: corners keep their size, edges stretch along one axis, the middle along both. Borders
  // leave at least one source pixel and half the destination for the middle.
  const int sw = command.sprite->width(), sh = command.sprite->height();
  const SDL_Rect& d = command.dest;
  // With a source 16 wide and sliceSource 10, sx is min(10, 15 / 2) = 7 and srcX is {0, 7, 9, 16}.
  const int sx = std::min(command.sliceSource, (sw - 1) / 2),
            sy = std::min(command.sliceSource, (sh - 1) / 2);
  // A destination 10 wide with sliceDest 8 gets dx = 5 and dstX {0, 5, 5, 10}: the borders meet
  // and the middle column has no width.
  const int dx = std::min(command.sliceDest, d.w / 2), dy = std::min(command.sliceDest, d.h / 2);
  const int srcX[4] = {0, sx, sw - sx, sw}, srcY[4] = {0, sy, sh - sy, sh};
  const int dstX[4] = {0, dx, d.w - dx, d.w}, dstY[4] = {0, dy, d.h - dy, d.h};
  for (int row = 0; row < 3; ++row) {
    for (int col = 0; col < 3; ++col) {
      // Flipped, the source's left column lands on the right.
      int at = command.flipX ? 2 - col : col;
      SDL_Rect from{srcX[col], srcY[row], srcX[col + 1] - srcX[col], srcY[row + 1] - srcY[row]};
      SDL_Rect to{d.x + dstX[at], d.y + dstY[row], dstX[at + 1] - dstX[at], dstY[row + 1] - dstY[row]};
      // Skips pieces without area, such as the middle column of a narrow destination. Each piece
      // is also mirrored in itself when flipped, as swapping columns alone would leave its pixels
      // unflipped.
      if (from.w > 0 && from.h > 0 && to.w > 0 && to.h > 0) copy(texture, &from, &to, command.flipX);
    }
  }
}

void SdlDrawer::copy(SDL_Texture* texture, const SDL_Rect* from, const SDL_Rect* to, bool flipX) {
  // The flipping copy is the slow path of every renderer (the software one copies the picture twice first).
  if (flipX)
    SDL_RenderCopyEx(renderer_, texture, from, to, 0, nullptr, SDL_FLIP_HORIZONTAL);
  else
    SDL_RenderCopy(renderer_, texture, from, to);
}

void SdlDrawer::drawText(const DrawCommand& command) {
  const TextTexture& entry = textTexture(command);
  if (!entry.texture) return;
  // The texture is made at unscaled size and `scale` is applied here, to the size and to the
  // offset from the top.
  const int w = static_cast<int>(std::lround(entry.w * command.scale));
  const int h = static_cast<int>(std::lround(entry.h * command.scale));
  const SDL_Rect& box = command.dest;
  // For a box at x 100, 200 wide, and a text 50 wide, this gives 100, 175 or 250. A text wider
  // than its box sticks out on both sides when centred and on the left when right-aligned.
  int x = command.align == TextAlign::Left     ? box.x
          : command.align == TextAlign::Center ? box.x + (box.w - w) / 2
                                               : box.x + box.w - w;
  SDL_Rect to{x, box.y + static_cast<int>(std::lround(entry.top * command.scale)), w, h};
  // The text's pixels are white with varying alpha, so this tint gives the final colour and one
  // texture serves texts of different colours.
  SDL_SetTextureColorMod(entry.texture, command.color.r, command.color.g, command.color.b);
  SDL_SetTextureAlphaMod(entry.texture, command.color.a);
  SDL_RenderCopy(renderer_, entry.texture, nullptr, &to);
}

// `rgba` must hold w * h * 4 bytes. Null means an empty size or an SDL failure; otherwise the
// caller owns the texture.
SDL_Texture* SdlDrawer::makeTexture(const std::uint8_t* rgba, int w, int h, SDL_ScaleMode scaling) {
  if (w <= 0 || h <= 0) return nullptr;
  // The surface only views the pixels; SDL copies them into the texture.
  SDL_Surface* view = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<std::uint8_t*>(rgba), w, h, 32, w * 4,
                                                         SDL_PIXELFORMAT_RGBA32);
  SDL_Texture* texture = view ? SDL_CreateTextureFromSurface(renderer_, view) : nullptr;
  // Accepts null, and frees the view but not the caller's pixels.
  SDL_FreeSurface(view);
  if (!texture) return nullptr;
  SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
  SDL_SetTextureScaleMode(texture, scaling);
  return texture;
}

// The pointer leads into sprites_ and stays good until that entry is erased; other insertions do
// not move it.
const SdlDrawer::SpriteTexture* SdlDrawer::spriteTexture(const std::shared_ptr<const Sprite>& sprite) {
  auto it = sprites_.find(sprite.get());
  if (it != sprites_.end()) {
    if (!it->second.sprite.expired()) return &it->second;
    // A new sprite at a dead one's address.
    SDL_DestroyTexture(it->second.texture);
    sprites_.erase(it);
  }
  // Pixel art scales by whole pixels, never blurred.
  SDL_Texture* texture =
      makeTexture(sprite->rgba().data(), sprite->width(), sprite->height(), SDL_ScaleModeNearest);
  if (!texture) {
    // Nothing is cached on failure, so the next draw of this sprite tries again.
    log_->warnOnce("texture " + sprite->name(), "render",
                   "cannot make a texture of " + sprite->name() + ": " + SDL_GetError());
    return nullptr;
  }
  const auto& rgba = sprite->rgba();
  bool opaque = true;
  // Looks at bytes 3, 7, 11 and so on, the alphas, and stops at the first one below 255.
  for (std::size_t i = 3; opaque && i < rgba.size(); i += 4) opaque = rgba[i] == 255;
  return &sprites_.emplace(sprite.get(), SpriteTexture{sprite, texture, opaque}).first->second;
}

const SdlDrawer::TextTexture& SdlDrawer::textTexture(const DrawCommand& command) {
  // Brings the box back to unscaled units: a height of 72 at scale 1.5 lays the text out in 48.
  // The scale must not be zero.
  const int boxHeight = static_cast<int>(std::lround(command.dest.h / command.scale));
  // The size a text is drawn at follows from what the key holds, so it is worked out only for a new text.
  std::string key = std::to_string(command.fontSize) + '>' + std::to_string(boxHeight) + '|' +
                    std::to_string(command.wrapWidth) + '|' +
                    std::to_string(static_cast<int>(command.align)) + (command.rich ? "|r|" : "|p|") +
                    command.text;
  // The text comes last in the key, after plain numbers, so a '|' inside it cannot make two
  // different requests share a key.
  if (auto it = textIndex_.find(key); it != textIndex_.end()) {
    // splice moves the list node itself, so the iterator held in textIndex_ stays valid.
    texts_.splice(texts_.begin(), texts_, it->second);
    texts_.front().lastDrawn = framesDrawn_;
    return texts_.front();
  }
  TextTexture entry{key};
  entry.lastDrawn = framesDrawn_;
  const int size = fonts().labelSize(command.text, command.rich, command.fontSize,
                                     static_cast<float>(command.wrapWidth), static_cast<float>(boxHeight));
  TextPicture picture = fonts().render(command.text, command.rich, size, command.wrapWidth, command.align);
  // A text that draws nothing is still cached, with a null texture, so it is not laid out again
  // every frame.
  if (!picture.empty()) {
    std::vector<std::uint8_t> rgba(picture.alpha.size() * 4, 255);
    for (std::size_t i = 0; i < picture.alpha.size(); ++i) rgba[i * 4 + 3] = picture.alpha[i];
    // Pixel text scales by whole pixels like the art; smooth text looks better blurred than blocky.
    entry.texture = makeTexture(rgba.data(), picture.width, picture.height,
                                fonts().pixelText() ? SDL_ScaleModeNearest : SDL_ScaleModeLinear);
    entry.w = picture.width;
    entry.h = picture.height;
    // If the asked size has a line height of 30 and the chosen one 20, the text moves down by 5.
    entry.top = (fonts().lineHeight(command.fontSize) - fonts().lineHeight(size)) / 2;
    if (!entry.texture)
      log_->warnOnce("text texture", "render", std::string("cannot make a text texture: ") + SDL_GetError());
  }
  textBytes_ += static_cast<std::size_t>(entry.w) * entry.h * 4;
  texts_.push_front(std::move(entry));
  textIndex_[key] = texts_.begin();
  // Drops from the old end, and `size() > 1` spares the entry just added: a 3000 x 3000 text takes
  // 36,000,000 bytes, over the budget by itself, yet the reference returned below must stay valid.
  while (texts_.size() > kTextCacheSize || (textBytes_ > kTextCacheBytes && texts_.size() > 1))
    dropText(std::prev(texts_.end()));
  return texts_.front();
}

void SdlDrawer::dropDeadSprites() {
  std::erase_if(sprites_, [](auto& item) {
    if (!item.second.sprite.expired()) return false;
    // The map holds bare SDL pointers, so the texture is destroyed before its entry goes.
    SDL_DestroyTexture(item.second.texture);
    return true;
  });
}

}  // namespace engine
