// Rich text: `<b>` bold runs and line wrapping, independent of any font library.
#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

struct TextRun {
  std::string text;
  bool bold = false;
  friend bool operator==(const TextRun&, const TextRun&) = default;
};

// Splits text at `<b>` and `</b>`; any other '<' is text. An unclosed `<b>` lasts to the end. With
// `rich` false the whole text is one plain run. Empty runs are left out.
std::vector<TextRun> parseRichText(std::string_view text, bool rich = true);

// Width in pixels of a piece of text in the plain or bold style.
using MeasureText = std::function<float(std::string_view utf8, bool bold)>;

struct PlacedRun {
  std::string text;
  bool bold = false;
  float x = 0;  // from the line's start
  float width = 0;
};

struct TextLine {
  std::vector<PlacedRun> runs;
  float width = 0;
};

// Breaks runs into lines no wider than `maxWidth` (no limit when <= 0): at '\n', at spaces and around CJK
// characters (never before closing punctuation). A word wider than a line breaks between characters.
// Spaces where a line wraps are dropped.
std::vector<TextLine> wrapText(const std::vector<TextRun>& runs, float maxWidth, const MeasureText& measure);

// The code point starting at `pos` and its length in bytes; a malformed sequence reads as U+FFFD, 1 byte.
char32_t decodeUtf8(std::string_view text, std::size_t pos, std::size_t& length);

}  // namespace engine
