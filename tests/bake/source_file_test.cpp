/*
 * Checks how recipe text is split into numbered lines of words, and how errors found later, in
 * numbers or argument counts, point back to the file and line they came from.
 */
#include "source_file.h"

#include <gtest/gtest.h>

namespace bake {
namespace {

TEST(BakeSourceFile, KeepsLineNumbersAndDropsCommentsAndBlankLines) {
  SourceFile file("a.pic", "# heading\n\nsize 16 16   # trailing note\n  ....#  x\nend\n");
  ASSERT_EQ(file.lines().size(), 3u);
  EXPECT_EQ(file.lines()[0].number, 3);
  EXPECT_EQ(file.lines()[0].words, (std::vector<std::string>{"size", "16", "16"}));
  // A '#' inside a word is not a comment: palette colours start with one.
  EXPECT_EQ(file.lines()[1].words, (std::vector<std::string>{"....#", "x"}));
  EXPECT_EQ(file.lines()[2].number, 5);
}

TEST(BakeSourceFile, NumbersFailWithFileAndLine) {
  SourceFile file("m.mus", "tempo 12x\ntempo 1.5\nsize 3 4.5\n");
  try {
    // Word 0 is the command itself, so index 1 is its first argument.
    file.number(file.lines()[0], 1);
    FAIL() << "no error";
  } catch (const SourceError& error) {
    EXPECT_STREQ(error.what(), "m.mus:1: bad number '12x'");
  }
  EXPECT_DOUBLE_EQ(file.number(file.lines()[1], 1), 1.5);
  EXPECT_EQ(file.integer(file.lines()[2], 1), 3);
  EXPECT_THROW(file.integer(file.lines()[2], 2), SourceError);
}

TEST(BakeSourceFile, ArgumentCountsAreChecked) {
  SourceFile file("e.sfx", "env 1 2\n");
  // Both bounds are inclusive: two arguments satisfy 1 to 2.
  EXPECT_NO_THROW(file.expectArguments(file.lines()[0], 1, 2));
  try {
    file.expectArguments(file.lines()[0], 4, 4);
    FAIL() << "no error";
  } catch (const SourceError& error) {
    EXPECT_STREQ(error.what(), "e.sfx:1: 'env' takes 4 values, got 2");
  }
}

TEST(BakeSourceFile, WholeFileErrorsHaveNoLine) {
  EXPECT_STREQ(SourceError("x.pic", 0, "cannot be read").what(), "x.pic: cannot be read");
  EXPECT_THROW(SourceFile::read("/nonexistent/x.pic"), SourceError);
}

}  // namespace
}  // namespace bake
