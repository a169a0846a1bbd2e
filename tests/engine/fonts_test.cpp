#include "engine/fonts.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

using engine::FontFace;
using engine::Fonts;
using engine::Log;

namespace {

const std::filesystem::path kDejaVu = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

struct FontsTest : ::testing::Test {
  Log log;
  void SetUp() override { log.setEcho(false); }

  // The first system face that covers Chinese, or none.
  std::optional<FontFace> chineseFace(Fonts& fonts) {
    for (std::size_t i = 0; i < fonts.faces().size(); ++i)
      if (fonts.provides(i, U'中', 24, false)) return fonts.faces()[i];
    return std::nullopt;
  }

  // Fraction of the picture's pixels that glyphs cover.
  static double inkOf(const engine::TextPicture& picture) {
    auto inked =
        std::count_if(picture.alpha.begin(), picture.alpha.end(), [](std::uint8_t a) { return a > 128; });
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
  EXPECT_EQ(picture.height, fonts.lineHeight(24));
}

TEST_F(FontsTest, EachCharacterGoesToTheFirstFaceThatHasIt) {
  Fonts system(engine::findSystemFonts(log), log);
  std::optional<FontFace> chinese = chineseFace(system);
  if (!std::filesystem::exists(kDejaVu) || !chinese) GTEST_SKIP() << "needs DejaVu Sans and a Chinese font";
  Fonts fonts({FontFace{kDejaVu}, *chinese}, log);
  auto segments = fonts.segments("ab 中文 cd", 24, false);
  ASSERT_EQ(segments.size(), 3u);
  EXPECT_EQ(segments[0].text, "ab ");
  EXPECT_EQ(segments[1].text, "中文 ");
  EXPECT_EQ(segments[2].text, "cd");
  EXPECT_EQ(segments[0].font, fonts.font(0, 24, false));
  EXPECT_EQ(segments[1].font, fonts.font(1, 24, false));
}

TEST_F(FontsTest, MissingGlyphsAndMalformedTextDrawWithoutCrashing) {
  if (!std::filesystem::exists(kDejaVu)) GTEST_SKIP() << "needs DejaVu Sans";
  Fonts latinOnly({FontFace{kDejaVu}}, log);
  for (const char* text : {"中文 and \xF0\x9F\xA6\x80", "\xFF\xFE broken \xE4\xB8", "<b>\xC0</b>"}) {
    EXPECT_GT(latinOnly.width(text, 24, false), 0) << text;
    EXPECT_GT(inkOf(latinOnly.render(text, true, 24, 80, engine::TextAlign::Center)), 0) << text;
  }
}

TEST_F(FontsTest, BoldIsWiderThanPlain) {
  Fonts fonts(engine::findSystemFonts(log), log);
  EXPECT_GT(fonts.width("Bold words", 24, true), fonts.width("Bold words", 24, false));
  EXPECT_NE(fonts.font(0, 24, true), fonts.font(0, 24, false));
  EXPECT_EQ(fonts.font(0, 24, true), fonts.font(0, 24, true)) << "sizes are opened once";
}

TEST_F(FontsTest, WrappingMakesTheTextTallerNotWider) {
  Fonts fonts(engine::findSystemFonts(log), log);
  const char* text = "the bells have not rung in the village for seven years";
  engine::TextPicture wide = fonts.render(text, true, 24, 0, engine::TextAlign::Left);
  engine::TextPicture narrow = fonts.render(text, true, 24, 200, engine::TextAlign::Left);
  EXPECT_EQ(wide.height, fonts.lineHeight(24));
  EXPECT_EQ(narrow.width, 200);
  EXPECT_GE(narrow.height, 3 * fonts.lineHeight(24));
  EXPECT_EQ(narrow.alpha.size(), static_cast<std::size_t>(narrow.width) * narrow.height);
}

TEST_F(FontsTest, AFaceThatCannotOpenDrawsNothingAndSaysSoOnce) {
  Fonts fonts({FontFace{"/nonexistent/font.ttf"}}, log);
  EXPECT_EQ(fonts.font(0, 24, false), nullptr);
  EXPECT_EQ(fonts.width("text", 24, false), 0);
  EXPECT_TRUE(fonts.render("text", true, 24, 0, engine::TextAlign::Left).empty());
  EXPECT_EQ(
      std::count_if(log.lines().begin(), log.lines().end(),
                    [](const std::string& line) { return line.find("/nonexistent/font.ttf") != line.npos; }),
      1);

  Fonts none({}, log);
  EXPECT_TRUE(none.render("text", true, 24, 0, engine::TextAlign::Left).empty());
}

}  // namespace
