/*
 * Turns text into coverage pictures with SDL_ttf, trying a list of faces in order of preference.
 * Text is parsed and wrapped into lines, each run of a line is split into segments by the face
 * that has its characters, and each segment is rendered and merged into one alpha buffer.
 * Measuring and drawing share the same segments and size rounding, so wrapping agrees with what is
 * drawn. Opened fonts stay in one cache until the object is destroyed.
 */
#include "engine/fonts.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <optional>

#include "engine/rich_text.h"

namespace engine {

namespace {

// Keeps the larger coverage where glyphs of two segments touch.
void mergeAlpha(TextPicture& target, SDL_Surface* glyphs, int x, int y) {
  SDL_LockSurface(glyphs);
  for (int row = 0; row < glyphs->h; ++row) {
    int ty = y + row;
    if (ty < 0 || ty >= target.height) continue;
    // The pitch counts bytes and may exceed the row's pixels, so the row is found on a byte
    // pointer before the cast.
    const auto* from =
        reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(glyphs->pixels) + row * glyphs->pitch);
    std::uint8_t* to = target.alpha.data() + static_cast<std::size_t>(ty) * target.width;
    for (int col = 0; col < glyphs->w; ++col) {
      int tx = x + col;
      if (tx < 0 || tx >= target.width) continue;
      // The surface must be ARGB8888: alpha is the top byte of each 32-bit pixel, and the colour
      // is dropped.
      to[tx] = std::max(to[tx], static_cast<std::uint8_t>(from[col] >> 24));
    }
  }
  SDL_UnlockSurface(glyphs);
}

std::vector<TextLine> layOut(Fonts& fonts, std::string_view text, bool rich, int size, float wrapWidth) {
  auto measure = [&](std::string_view piece, bool bold) {
    return static_cast<float>(fonts.width(piece, size, bold));
  };
  return wrapText(parseRichText(text, rich), wrapWidth, measure);
}

}  // namespace

Fonts::Fonts(std::vector<FontFace> faces, Log& log) : faces_(std::move(faces)), log_(&log) {
  started_ = TTF_Init() == 0;
  if (!started_) {
    log_->error("fonts", std::string("SDL_ttf cannot start: ") + TTF_GetError());
    // With no faces, font returns null and render an empty picture, so no later call reaches an
    // SDL_ttf that did not start.
    faces_.clear();
  }
}

Fonts::~Fonts() {
  for (auto& [key, font] : open_)
    if (font) TTF_CloseFont(font);
  if (started_) TTF_Quit();
}

int Fonts::drawnSize(int size) const {
  size = std::max(size, 1);
  if (!pixelText()) return size;
  // Pixel glyphs look smaller than smooth ones of the same size, so a size rounds up to the next multiple
  // of the grid unless it is within a quarter of the grid above the one below.
  const int grid = faces_.front().pixelGrid;
  // With a grid of 16, 12 is added before the division: 19 gives 31 / 16 = 1 and becomes 16, while
  // 20 gives 2 and becomes 32. Below 4 the division gives 0, so the maximum keeps one grid.
  return std::max(grid, (size + grid * 3 / 4) / grid * grid);
}

TTF_Font* Fonts::font(std::size_t face, int size, bool bold) {
  // Rounding before the lookup lets sizes that draw alike share one open font. Rounding a size
  // twice changes nothing.
  size = drawnSize(size);
  auto key = std::make_tuple(face, size, bold);
  if (auto it = open_.find(key); it != open_.end()) return it->second;
  TTF_Font* opened = nullptr;
  if (face < faces_.size()) {
    const std::string file = faces_[face].file.string();
    opened = TTF_OpenFontIndex(file.c_str(), size, faces_[face].index);
    if (!opened) {
      log_->warnOnce("font " + file, "fonts", "cannot open " + file + ": " + TTF_GetError());
    } else {
      if (bold) TTF_SetFontStyle(opened, TTF_STYLE_BOLD);
      // Every pixel of a pixel face is either ink or not: no smoothed edges.
      if (faces_[face].pixelGrid > 0) TTF_SetFontHinting(opened, TTF_HINTING_MONO);
    }
  }
  open_.emplace(key, opened);
  return opened;
}

bool Fonts::provides(std::size_t face, char32_t c, int size, bool bold) {
  TTF_Font* f = font(face, size, bold);
  return f && TTF_GlyphIsProvided32(f, c) != 0;
}

// The returned views point into `utf8`, which must outlive them. Two Latin letters, a space and a
// Chinese character that only the second face has give two segments, with the space at the end of
// the first.
std::vector<FontSegment> Fonts::segments(std::string_view utf8, int size, bool bold) {
  std::vector<FontSegment> out;
  auto push = [&](std::size_t face, std::size_t begin, std::size_t end) {
    if (TTF_Font* f = font(face, size, bold); f && end > begin)
      out.push_back({f, utf8.substr(begin, end - begin)});
  };
  if (faces_.size() <= 1) {
    push(0, 0, utf8.size());
    return out;
  }
  auto faceFor = [&](char32_t c) {
    for (std::size_t i = 0; i < faces_.size(); ++i)
      if (provides(i, c, size, bold)) return i;
    return std::size_t{0};
  };
  std::size_t start = 0;
  std::optional<std::size_t> current;
  for (std::size_t pos = 0, length = 0; pos < utf8.size(); pos += length) {
    char32_t c = decodeUtf8(utf8, pos, length);
    // Spaces stay with the text around them rather than starting a segment of their own.
    if (current && c == ' ') continue;
    std::size_t face = faceFor(c);
    if (current && face == *current) continue;
    if (current) push(*current, start, pos);
    current = face;
    start = pos;
  }
  if (current) push(*current, start, utf8.size());
  return out;
}

int Fonts::width(std::string_view utf8, int size, bool bold) {
  int total = 0;
  for (const FontSegment& segment : segments(utf8, size, bold)) {
    int w = 0;
    if (TTF_SizeUTF8(segment.font, std::string(segment.text).c_str(), &w, nullptr) == 0) total += w;
  }
  return total;
}

int Fonts::lineHeight(int size) {
  TTF_Font* primary = font(0, size, false);
  if (!primary) return drawnSize(size);
  // Pixel glyphs fill their whole cell: lines get an eighth of a cell between them.
  if (pixelText()) return drawnSize(size) * 9 / 8;
  return TTF_FontLineSkip(primary);
}

void Fonts::drawSegments(TextPicture& target, const std::string& text, bool bold, int size, int x, int y) {
  TTF_Font* primary = font(0, size, false);
  const int baseline = primary ? TTF_FontAscent(primary) : 0;
  for (const FontSegment& segment : segments(text, size, bold)) {
    std::string piece(segment.text);
    int advance = 0;
    TTF_SizeUTF8(segment.font, piece.c_str(), &advance, nullptr);
    if (SDL_Surface* drawn = TTF_RenderUTF8_Blended(segment.font, piece.c_str(), {255, 255, 255, 255})) {
      SDL_Surface* argb = drawn->format->format == SDL_PIXELFORMAT_ARGB8888
                              ? drawn
                              : SDL_ConvertSurfaceFormat(drawn, SDL_PIXELFORMAT_ARGB8888, 0);
      // Faces share the first face's baseline.
      if (argb) mergeAlpha(target, argb, x, y + baseline - TTF_FontAscent(segment.font));
      if (argb != drawn) SDL_FreeSurface(argb);
      SDL_FreeSurface(drawn);
    }
    // The pen moves even when rendering failed, which keeps the rest of the text where width
    // measured it.
    x += advance;
  }
}

int Fonts::labelSize(std::string_view text, bool rich, int size, float wrapWidth, float boxHeight) {
  size = drawnSize(size);
  if (!pixelText()) return size;
  const int grid = faces_.front().pixelGrid;
  // A box counts as one line high until two full-size lines fit: at size 32 a line takes 36, so a
  // box of 71 is one line high and a box of 72 is not.
  const bool oneLine = boxHeight < 2 * lineHeight(size);
  // Each candidate is wrapped afresh, because smaller glyphs change both the number of lines and
  // their height.
  for (int smaller = size; smaller >= grid; smaller -= grid) {
    const std::size_t lines = layOut(*this, text, rich, smaller, wrapWidth).size();
    if (oneLine ? lines <= 1 : static_cast<float>(lines) * lineHeight(smaller) <= boxHeight) return smaller;
  }
  return size;
}

TextPicture Fonts::render(std::string_view text, bool rich, int size, float wrapWidth, TextAlign align) {
  if (faces_.empty()) return {};
  std::vector<TextLine> lines = layOut(*this, text, rich, size, wrapWidth);
  float widest = 0;
  for (const TextLine& line : lines) widest = std::max(widest, line.width);
  const int w = static_cast<int>(std::ceil(std::max(wrapWidth, widest)));
  const int lineSkip = lineHeight(size);
  const int h = lineSkip * static_cast<int>(lines.size());
  if (w <= 0 || h <= 0 || !font(0, size, false)) return {};
  TextPicture target{w, h, std::vector<std::uint8_t>(static_cast<std::size_t>(w) * h)};
  for (std::size_t i = 0; i < lines.size(); ++i) {
    const TextLine& line = lines[i];
    // In a picture 200 wide, a line of 120 starts at 0, 40 or 80 for left, centred and right.
    float start = align == TextAlign::Left     ? 0
                  : align == TextAlign::Center ? (static_cast<float>(w) - line.width) / 2
                                               : static_cast<float>(w) - line.width;
    for (const PlacedRun& run : line.runs)
      drawSegments(target, run.text, run.bold, size, static_cast<int>(std::lround(start + run.x)),
                   static_cast<int>(i) * lineSkip);
  }
  return target;
}

}  // namespace engine
