/*
 * Checks how Fonts finds system faces, chooses one for each character, and measures, wraps and
 * draws text into an alpha picture. Results depend on the fonts installed, so tests that need a
 * certain face skip when it is absent. Pixel faces are held to whole grid sizes and hard edges,
 * smooth ones to the exact size asked. The log is checked as well, because it names packages to
 * install and faces that fail to open.
 */
#include "engine/fonts.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <vector>

using engine::FontFace;
using engine::Fonts;
using engine::Log;

namespace {

const std::filesystem::path kDejaVu = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

struct FontsTest : ::testing::Test {
  // Passed to each Fonts a test makes; those are locals, so they are gone before the fixture's log
  // is.
  Log log;
  void SetUp() override { log.setEcho(false); }

  // The first system face that covers Chinese, or none.
  std::optional<FontFace> chineseFace(Fonts& fonts) {
    // Goes through the faces in their order of preference, so the first hit is the one text would
    // use. The face is returned as a copy.
    for (std::size_t i = 0; i < fonts.faces().size(); ++i)
      if (fonts.provides(i, U'中', 24, false)) return fonts.faces()[i];
    return std::nullopt;
  }

  // Fraction of the picture's pixels that glyphs cover.
  static double inkOf(const engine::TextPicture& picture) {
    // Only pixels more than half covered count, so faint soft edges add nothing.
    auto inked =
        std::count_if(picture.alpha.begin(), picture.alpha.end(), [](std::uint8_t a) { return a > 128; });
    // An empty picture gives 0/0, a NaN, which fails any EXPECT_GT instead of passing unnoticed.
    return static_cast<double>(inked) / static_cast<double>(picture.alpha.size());
  }
};

TEST_F(FontsTest, SystemFontsCoverChineseAndDrawIt) {
  Fonts fonts(engine::findSystemFonts(log), log);
  ASSERT_FALSE(fonts.faces().empty());
  EXPECT_FALSE(log.contains("fonts-wqy-microhei")) << "this machine has a Chinese font installed";
  ASSERT_TRUE(chineseFace(fonts).has_value());
  EXPECT_EQ(chineseFace(fonts), fonts.faces().front()) << "Chinese faces come first";
  EXPECT_GT(fonts.width("中文", 24, false), 30);
  engine::TextPicture picture = fonts.render("中文", true, 24, 0, engine::TextAlign::Left);
  ASSERT_FALSE(picture.empty());
  EXPECT_GT(inkOf(picture), 0.05);
  // A wrap width of 0 means no wrapping, so the picture is one line high.
  EXPECT_EQ(picture.height, fonts.lineHeight(24));
}

// A window starts the search on a worker at start-up; what it finds and tells is the same.
TEST_F(FontsTest, SearchStartedEarlyFindsAndLogsTheSameFaces) {
  std::vector<FontFace> direct = engine::findSystemFonts(log);
  ASSERT_FALSE(direct.empty());
  engine::startSystemFontSearch();
  // A log of its own, so its lines can be compared with those the direct search wrote.
  Log early;
  early.setEcho(false);
  EXPECT_EQ(engine::findSystemFonts(early), direct);
  EXPECT_EQ(early.lines(), log.lines());
}

TEST_F(FontsTest, ThePixelFaceDrawsWholeGridPixelsWithNoSmoothing) {
  Fonts fonts(engine::findSystemFonts(log), log);
  if (!fonts.pixelText()) GTEST_SKIP() << "needs the package fonts-unifont";
  EXPECT_FALSE(log.contains("fonts-unifont")) << "no package is named when the pixel font is there";
  EXPECT_EQ(fonts.faces().front().pixelGrid, 16);
  // Sizes go to multiples of 16, at least 16, but not to the nearest one: three over a multiple
  // goes down (19 to 16, 35 to 32), four over already goes up (20 to 32, 36 to 48).
  const std::pair<int, int> sizes[] = {{1, 16},  {16, 16}, {19, 16}, {20, 32}, {28, 32},
                                       {35, 32}, {36, 48}, {44, 48}, {64, 64}};
  for (auto [asked, drawn] : sizes) EXPECT_EQ(fonts.drawnSize(asked), drawn) << asked;
  EXPECT_EQ(fonts.font(0, 26, false), fonts.font(0, 32, false)) << "sizes drawn alike share one font";
  EXPECT_EQ(fonts.lineHeight(28), 36);
  // Covers plain Latin, simplified and traditional Chinese, and accented letters.
  for (const char* text : {"The Silent Bells", "寂静之钟", "寂靜之鐘 — Glöckchen, campañas"}) {
    engine::TextPicture picture = fonts.render(text, true, 28, 0, engine::TextAlign::Left);
    ASSERT_FALSE(picture.empty()) << text;
    EXPECT_GT(inkOf(picture), 0.05) << text;
    // At 32 px each pixel of the 16-pixel grid is a 2x2 square, fully inked or empty.
    int broken = 0;
    // Walks the picture in 2x2 blocks. The +1 in the bounds keeps the block's second row and
    // column inside the picture when a side is odd.
    for (int y = 0; y + 1 < picture.height; y += 2)
      for (int x = 0; x + 1 < picture.width; x += 2) {
        auto at = [&](int dx, int dy) { return picture.alpha[(y + dy) * picture.width + x + dx]; };
        // The corner must be fully empty or fully inked, and the other three pixels must equal it.
        bool whole = (at(0, 0) == 0 || at(0, 0) == 255) && at(1, 0) == at(0, 0) && at(0, 1) == at(0, 0) &&
                     at(1, 1) == at(0, 0);
        broken += whole ? 0 : 1;
      }
    EXPECT_EQ(broken, 0) << text;
  }
}

TEST_F(FontsTest, APixelTextTooLongForItsBoxIsDrawnAGridSmaller) {
  Fonts fonts(engine::findSystemFonts(log), log);
  if (!fonts.pixelText()) GTEST_SKIP() << "needs the package fonts-unifont";
  struct Case {
    const char* text;
    int size;
    float width, height;
    // The size expected back. Asked for 26, labels draw at 32 unless dropping to 16 makes them
    // fit.
    int drawn;
  } cases[] = {
      {"Slot 10", 26, 120, 36, 32},                        // fits at 32
      {"Ranura 10", 26, 120, 36, 16},                      // wraps at 32, fits at 16
      {"Ranura 10", 26, 120, 200, 32},                     // a box of several lines wraps instead
      {"Ranura 10 Ranura 10 Ranura 10", 26, 120, 80, 16},  // too many lines at 32 for the box: 16
      {"Slot 1 Slot 2", 26, 120, 80, 32},                  // two lines at 32 fit
      {"Dreihundert Jahre lang", 64, 120, 80, 64},         // too long at every size: wraps as asked
      {"Ranura 10", 26, 0, 36, 32},                        // no wrap width, nothing wraps
  };
  for (const Case& c : cases)
    EXPECT_EQ(fonts.labelSize(c.text, true, c.size, c.width, c.height), c.drawn)
        << c.text << " in " << c.height;
}

TEST_F(FontsTest, SmoothFacesKeepTheSizeTheyAreAsked) {
  if (!std::filesystem::exists(kDejaVu)) GTEST_SKIP() << "needs DejaVu Sans";
  Fonts smooth({FontFace{kDejaVu}}, log);
  EXPECT_FALSE(smooth.pixelText());
  EXPECT_EQ(smooth.drawnSize(22), 22);
  // The text overflows its box, yet a smooth face isn't made smaller.
  EXPECT_EQ(smooth.labelSize("a label far too long for its box", true, 22, 40, 30), 22);
  engine::TextPicture picture = smooth.render("The Silent Bells", true, 22, 0, engine::TextAlign::Left);
  EXPECT_TRUE(std::any_of(picture.alpha.begin(), picture.alpha.end(), [](std::uint8_t a) {
    return a > 0 && a < 255;
  })) << "smooth faces keep their soft edges";
}

TEST_F(FontsTest, EachCharacterGoesToTheFirstFaceThatHasIt) {
  Fonts system(engine::findSystemFonts(log), log);
  std::optional<FontFace> chinese = chineseFace(system);
  if (!std::filesystem::exists(kDejaVu) || !chinese) GTEST_SKIP() << "needs DejaVu Sans and a Chinese font";
  // DejaVu comes first, so Latin letters go to face 0 and only what it lacks goes on to face 1.
  Fonts fonts({FontFace{kDejaVu}, *chinese}, log);
  auto segments = fonts.segments("ab 中文 cd", 24, false);
  ASSERT_EQ(segments.size(), 3u);
  EXPECT_EQ(segments[0].text, "ab ");
  // The space stays with the run before it, although DejaVu has one too; otherwise each gap would
  // split the text further.
  EXPECT_EQ(segments[1].text, "中文 ");
  EXPECT_EQ(segments[2].text, "cd");
  EXPECT_EQ(segments[0].font, fonts.font(0, 24, false));
  EXPECT_EQ(segments[1].font, fonts.font(1, 24, false));
}

TEST_F(FontsTest, MissingGlyphsAndMalformedTextDrawWithoutCrashing) {
  if (!std::filesystem::exists(kDejaVu)) GTEST_SKIP() << "needs DejaVu Sans";
  Fonts latinOnly({FontFace{kDejaVu}}, log);
  // A character outside the basic plane, bytes that are never valid UTF-8, a sequence cut short,
  // and a bad byte inside markup. Each must still take up width and leave ink.
  for (const char* text : {"中文 and \xF0\x9F\xA6\x80", "\xFF\xFE broken \xE4\xB8", "<b>\xC0</b>"}) {
    EXPECT_GT(latinOnly.width(text, 24, false), 0) << text;
    EXPECT_GT(inkOf(latinOnly.render(text, true, 24, 80, engine::TextAlign::Center)), 0) << text;
  }
}

TEST_F(FontsTest, BoldIsWiderThanPlain) {
  Fonts fonts(engine::findSystemFonts(log), log);
  EXPECT_GT(fonts.width("Bold words", 24, true), fonts.width("Bold words", 24, false));
  EXPECT_NE(fonts.font(0, 24, true), fonts.font(0, 24, false));
  // The same pointer twice: asking again must return the font already opened.
  EXPECT_EQ(fonts.font(0, 24, true), fonts.font(0, 24, true)) << "sizes are opened once";
}

TEST_F(FontsTest, WrappingMakesTheTextTallerNotWider) {
  Fonts fonts(engine::findSystemFonts(log), log);
  const char* text = "the bells have not rung in the village for seven years";
  engine::TextPicture wide = fonts.render(text, true, 24, 0, engine::TextAlign::Left);
  engine::TextPicture narrow = fonts.render(text, true, 24, 200, engine::TextAlign::Left);
  EXPECT_EQ(wide.height, fonts.lineHeight(24));
  // Wrapped text fills the whole wrap width, even where its lines are shorter.
  EXPECT_EQ(narrow.width, 200);
  EXPECT_GE(narrow.height, 3 * fonts.lineHeight(24));
  // One alpha byte per pixel with no padding between rows.
  EXPECT_EQ(narrow.alpha.size(), static_cast<std::size_t>(narrow.width) * narrow.height);
}

TEST_F(FontsTest, AFaceThatCannotOpenDrawsNothingAndSaysSoOnce) {
  Fonts fonts({FontFace{"/nonexistent/font.ttf"}}, log);
  // Three calls in a row need the same broken face, while the count below allows a single log line
  // about it.
  EXPECT_EQ(fonts.font(0, 24, false), nullptr);
  EXPECT_EQ(fonts.width("text", 24, false), 0);
  EXPECT_TRUE(fonts.render("text", true, 24, 0, engine::TextAlign::Left).empty());
  EXPECT_EQ(
      std::count_if(log.lines().begin(), log.lines().end(),
                    [](const std::string& line) { return line.find("/nonexistent/font.ttf") != line.npos; }),
      1);

  // An empty list of faces is allowed and also draws an empty picture.
  Fonts none({}, log);
  EXPECT_TRUE(none.render("text", true, 24, 0, engine::TextAlign::Left).empty());
}

}  // namespace
