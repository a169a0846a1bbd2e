/*
 * Parses palettes from strings and checks colour lookup, grid conversion and the refusal of bad
 * lines. A palette ties one printable character to a colour, and the same characters fill a Grid,
 * so toRgba can turn each cell into four bytes.
 */
#include "palette.h"

#include <gtest/gtest.h>

namespace bake {
namespace {

TEST(BakePalette, ReadsKeysWithOptionalAlphaAndNames) {
  // Six digits give full alpha, while the last two of eight are the alpha itself, here 0x50.
  Palette palette = Palette::parse(SourceFile("palette", "k #181420 ink\nz #18142050 shadow\nR #D9573f\n"));
  EXPECT_EQ(palette.colour('k'), (Rgba{0x18, 0x14, 0x20, 255}));
  EXPECT_EQ(palette.colour('z'), (Rgba{0x18, 0x14, 0x20, 0x50}));
  EXPECT_EQ(palette.colour('R'), (Rgba{0xd9, 0x57, 0x3f, 255}));
  EXPECT_EQ(palette.colour('.'), (Rgba{0, 0, 0, 0}));
  EXPECT_FALSE(palette.has('q'));
  // Where char is signed this key is negative, so a lookup must not use it directly as a table
  // index.
  EXPECT_FALSE(palette.has('\x80'));
}

TEST(BakePalette, ConvertsGridsToRgba) {
  Palette palette = Palette::parse(SourceFile("palette", "a #010203\n"));
  Grid grid(2, 1);
  grid.set(1, 0, 'a');
  // The cell that was not set is '.', which comes out as four zero bytes.
  EXPECT_EQ(palette.toRgba(grid), (std::vector<std::uint8_t>{0, 0, 0, 0, 1, 2, 3, 255}));
}

TEST(BakePalette, RejectsBadLines) {
  struct Case {
    const char* text;
    const char* error;
  };
  const Case cases[] = {
      {"a #fff\n", "palette:1: bad colour '#fff' (expected #rrggbb or #rrggbbaa)"},
      {"a #12345g\n", "palette:1: bad colour '#12345g' (expected #rrggbb or #rrggbbaa)"},
      {"ab #123456\n", "palette:1: a palette key is one printable char, got 'ab'"},
      {"a\n", "palette:1: key 'a' has no colour"},
      {". #123456\n", "palette:1: '.' means transparent and cannot be a key"},
      {"a #123456\n\na #654321\n", "palette:3: key 'a' is defined twice"},
  };
  for (const Case& c : cases) {
    try {
      Palette::parse(SourceFile("palette", c.text));
      ADD_FAILURE() << "no error for " << c.text;
    } catch (const SourceError& error) {
      EXPECT_STREQ(error.what(), c.error);
    }
  }
}

TEST(BakePalette, AllowsThirtyTwoColoursAndNoMore) {
  std::string text;
  // The keys run from 'A' to '`', so the later 'z' is new and fails on the count, not as a
  // duplicate. All share one colour, which shows that the limit counts keys.
  for (char key = 'A'; key < 'A' + 32; ++key) text += std::string(1, key) + " #102030\n";
  EXPECT_NO_THROW(Palette::parse(SourceFile("palette", text)));
  text += "z #102030\n";
  EXPECT_THROW(Palette::parse(SourceFile("palette", text)), SourceError);
}

}  // namespace
}  // namespace bake
