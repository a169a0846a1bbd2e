// Fonts: system faces found with fontconfig, opened with SDL_ttf per size, and text drawn into pictures.
// Used by the renderers only.
#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

#include "engine/log.h"
#include "engine/widgets.h"

typedef struct _TTF_Font TTF_Font;

namespace engine {

struct FontFace {
  std::filesystem::path file;
  int index = 0;      // the face within a collection (.ttc)
  int pixelGrid = 0;  // a bitmap-style face: drawn unsmoothed, at whole multiples of this many pixels
  friend bool operator==(const FontFace&, const FontFace&) = default;
};

// The pixel face when it is installed, then faces covering simplified Chinese, traditional Chinese and
// Latin, each file once. Logs an error naming the package to install when the pixel face is missing
// and when none covers Chinese (text then shows in a Latin font).
std::vector<FontFace> findSystemFonts(Log& log);
// Starts that search on a worker thread, so that it overlaps the rest of the start-up: the next
// findSystemFonts takes its result. Call it after the last change of the locale and the environment.
void startSystemFontSearch();

// Glyph coverage, row by row: text is drawn white and tinted when it is drawn.
struct TextPicture {
  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> alpha;
  bool empty() const { return alpha.empty(); }
};

// A piece of text that one font draws.
struct FontSegment {
  TTF_Font* font;
  std::string_view text;
};

class Fonts {
 public:
  // Earlier faces win; later ones draw only the characters the earlier ones lack.
  Fonts(std::vector<FontFace> faces, Log& log);
  ~Fonts();
  Fonts(const Fonts&) = delete;
  Fonts& operator=(const Fonts&) = delete;

  const std::vector<FontFace>& faces() const { return faces_; }
  // Whether text is drawn in a pixel face, whose pictures scale by whole pixels like the art.
  bool pixelText() const { return !faces_.empty() && faces_.front().pixelGrid > 0; }
  // The size text asked at `size` is drawn at: in a pixel face a whole multiple of its grid (the next one
  // up, unless `size` is within a quarter grid above a multiple); smooth faces draw `size` itself.
  int drawnSize(int size) const;
  void setLog(Log& log) { log_ = &log; }
  // The face at a pixel size (as drawnSize gives it), opened on first use; null (logged once) when it
  // cannot be opened.
  TTF_Font* font(std::size_t face, int size, bool bold);
  // Whether the face has a glyph for the character.
  bool provides(std::size_t face, char32_t c, int size, bool bold);
  // Splits text by the first face that has each character; characters no face has stay with the first.
  std::vector<FontSegment> segments(std::string_view utf8, int size, bool bold);
  // Width in pixels of one line of text.
  int width(std::string_view utf8, int size, bool bold);
  int lineHeight(int size);
  // The size to draw text at in a box `boxHeight` high: in the pixel face, a box one line high whose text
  // would wrap gets the largest smaller multiple of the grid that keeps it to one line, and a box of several
  // lines whose text would run out below it the largest that keeps it inside. Text too long at every size
  // and smooth faces keep `size`.
  int labelSize(std::string_view text, bool rich, int size, float wrapWidth, float boxHeight);

  // `<b>` rich text wrapped to `wrapWidth` (no limit when <= 0) and aligned within the wider of it and
  // the longest line. Empty when there is nothing to draw or no font.
  TextPicture render(std::string_view text, bool rich, int size, float wrapWidth, TextAlign align);

 private:
  void drawSegments(TextPicture& target, const std::string& text, bool bold, int size, int x, int y);

  std::vector<FontFace> faces_;
  Log* log_;
  bool started_ = false;
  // (face, size, bold) -> font; null entries remember faces that failed to open.
  std::map<std::tuple<std::size_t, int, bool>, TTF_Font*> open_;
};

}  // namespace engine
