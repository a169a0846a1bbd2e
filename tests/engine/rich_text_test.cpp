/*
 * Checks the three steps of text layout: decoding UTF-8, splitting text into plain and bold runs,
 * and wrapping those runs into lines. Tables of cases drive most of it. Wrapping gets its
 * measurements from a function passed in, so the tests hand it fakeWidth, and the expected breaks
 * and positions can be worked out by hand without a font.
 */
#include "engine/rich_text.h"

#include <gtest/gtest.h>

using engine::decodeUtf8;
using engine::parseRichText;
using engine::TextLine;
using engine::TextRun;
using engine::wrapText;

namespace {

// With rich false the tags are ordinary text and the whole string stays one run.
struct ParseCase {
  const char* text;
  bool rich;
  std::vector<TextRun> runs;
};

class ParseRichText : public ::testing::TestWithParam<ParseCase> {};

// Compares the complete list of runs, so merging is covered too: "a<b></b>b" gives the single run
// "ab", since the empty bold part is dropped and its neighbours have the same weight.
TEST_P(ParseRichText, SplitsOnlyAtBoldTags) {
  EXPECT_EQ(parseRichText(GetParam().text, GetParam().rich), GetParam().runs) << GetParam().text;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ParseRichText,
    ::testing::Values(ParseCase{"plain", true, {{"plain", false}}},
                      ParseCase{"a<b>bold</b>c", true, {{"a", false}, {"bold", true}, {"c", false}}},
                      ParseCase{"x < y <i>z</i> <", true, {{"x < y <i>z</i> <", false}}},
                      ParseCase{"<b>never closed", true, {{"never closed", true}}},
                      ParseCase{"</b>stray close", true, {{"stray close", false}}},
                      ParseCase{"<B>upper</B><b", true, {{"<B>upper</B><b", false}}},
                      ParseCase{"<b></b>", true, {}}, ParseCase{"a<b></b>b", true, {{"ab", false}}},
                      ParseCase{"<b>a</b><b>b</b>", true, {{"ab", true}}},
                      ParseCase{"a<b>b</b>", false, {{"a<b>b</b>", false}}}));

// Every code point is 10 pixels wide, 12 in bold.
float fakeWidth(std::string_view text, bool bold) {
  float width = 0;
  // decodeUtf8 sets length to the bytes it used, which moves pos on. It is at least 1 even for
  // broken input, so the loop ends. "a中" takes two rounds, at bytes 0 and 1, and measures 20.
  for (std::size_t pos = 0, length = 0; pos < text.size(); pos += length) {
    decodeUtf8(text, pos, length);
    width += bold ? 12 : 10;
  }
  return width;
}

// Joins the runs of each line, so a word split by a bold tag compares as one word.
std::vector<std::string> lineTexts(const std::vector<TextLine>& lines) {
  std::vector<std::string> texts;
  for (const TextLine& line : lines) {
    std::string text;
    for (const auto& run : line.runs) text += run.text;
    texts.push_back(text);
  }
  return texts;
}

// A width of 0 means no limit, and then only newlines break lines.
struct WrapCase {
  const char* text;
  float width;
  std::vector<std::string> lines;
};

class WrapText : public ::testing::TestWithParam<WrapCase> {};

TEST_P(WrapText, BreaksWhereAllowed) {
  // At width 75, "one two" measures 70 and fits, while adding " three" would make 130. A word too
  // long for any line is cut: at 45, four letters take 40 and a fifth would need 50.
  auto lines = wrapText(parseRichText(GetParam().text), GetParam().width, fakeWidth);
  EXPECT_EQ(lineTexts(lines), GetParam().lines) << GetParam().text;
  for (const TextLine& line : lines) {
    if (GetParam().width > 0) {
      EXPECT_LE(line.width, GetParam().width);
    }
  }
}

// In "一二。三" at width 20 the first two characters would fit together, but the stop would then open
// the next line. So 二 moves down with it and leaves 一 alone.
INSTANTIATE_TEST_SUITE_P(
    Cases, WrapText,
    ::testing::Values(
        WrapCase{"hello world", 60, {"hello", "world"}}, WrapCase{"hello world", 0, {"hello world"}},
        WrapCase{"one two three", 75, {"one two", "three"}}, WrapCase{"a\nb", 0, {"a", "b"}},
        WrapCase{"a\n\nb", 100, {"a", "", "b"}}, WrapCase{"trailing   \nx", 100, {"trailing", "x"}},
        WrapCase{"abcdefghij", 45, {"abcd", "efgh", "ij"}},
        WrapCase{"一二三四五六", 30, {"一二三", "四五六"}}, WrapCase{"去村子lin", 40, {"去村子", "lin"}},
        // No line starts with closing punctuation: it stays with the character before it.
        WrapCase{"一二。三", 20, {"一", "二。", "三"}}, WrapCase{"好，走吧！", 20, {"好，", "走", "吧！"}},
        // A word across a bold boundary is still one word.
        WrapCase{"ab he<b>llo</b>", 60, {"ab", "hello"}}, WrapCase{"a\r\nb", 0, {"a", "b"}},
        WrapCase{"", 100, {}}));

TEST(WrapText, PlacesRunsAfterEachOtherWithTheirOwnWidths) {
  auto lines = wrapText(parseRichText("ab<b>cd</b>e"), 0, fakeWidth);
  ASSERT_EQ(lines.size(), 1u);
  const auto& runs = lines[0].runs;
  ASSERT_EQ(runs.size(), 3u);
  EXPECT_EQ(runs[1].text, "cd");
  EXPECT_TRUE(runs[1].bold);
  // "ab" takes 2 * 10 = 20, so "cd" starts there and is 2 * 12 = 24 wide; "e" starts at 44 and the
  // line ends at 54.
  EXPECT_FLOAT_EQ(runs[1].x, 20);
  EXPECT_FLOAT_EQ(runs[1].width, 24);
  EXPECT_FLOAT_EQ(runs[2].x, 44);
  EXPECT_FLOAT_EQ(lines[0].width, 54);
}

TEST(WrapText, KeepsIndentAfterANewlineButDropsSpacesAtAWrap) {
  auto indented = wrapText(parseRichText("a\n  b"), 100, fakeWidth);
  ASSERT_EQ(indented.size(), 2u);
  // Two spaces and a letter make 30: the indent after a newline is kept and counted.
  EXPECT_FLOAT_EQ(indented[1].width, 30);
  auto wrapped = wrapText(parseRichText("aaaa   bbbb"), 50, fakeWidth);
  ASSERT_EQ(wrapped.size(), 2u);
  EXPECT_EQ(lineTexts(wrapped)[1], "bbbb");
  // The three spaces where the line wraps belong to neither line, so the second one starts at 0.
  EXPECT_FLOAT_EQ(wrapped[1].runs[0].x, 0);
}

// length is the number of bytes used up, not of characters.
struct Utf8Case {
  const char* bytes;
  char32_t codePoint;
  std::size_t length;
};

class DecodeUtf8 : public ::testing::TestWithParam<Utf8Case> {};

TEST_P(DecodeUtf8, ReadsOneCodePointOrAReplacement) {
  std::size_t length = 0;
  EXPECT_EQ(decodeUtf8(GetParam().bytes, 0, length), GetParam().codePoint);
  EXPECT_EQ(length, GetParam().length);
}

// Two bytes C3 A9 carry the bits 3 and 29 hex, and 3 * 64 + 41 = 233, which is E9. Each malformed
// sequence gives U+FFFD and uses just one byte, so decoding can go on at the very next one.
INSTANTIATE_TEST_SUITE_P(Cases, DecodeUtf8,
                         ::testing::Values(Utf8Case{"A", 'A', 1}, Utf8Case{"\xC3\xA9", 0xE9, 2},
                                           Utf8Case{"中", 0x4E2D, 3},
                                           Utf8Case{"\xF0\x9F\xA6\x80", 0x1F980, 4},
                                           Utf8Case{"\xC0\x80", 0xFFFD, 1},          // overlong
                                           Utf8Case{"\xE4\xB8", 0xFFFD, 1},          // cut short
                                           Utf8Case{"\xED\xA0\x80", 0xFFFD, 1},      // surrogate
                                           Utf8Case{"\xF4\x90\x80\x80", 0xFFFD, 1},  // past U+10FFFF
                                           Utf8Case{"\x80", 0xFFFD, 1}));

}  // namespace
