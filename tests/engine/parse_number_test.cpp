/*
 * Holds the number parser to strict rules: the whole text must be one number that fits the target
 * type, with no spaces, plus sign or trailing characters.
 */
#include "engine/parse_number.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>

namespace {

TEST(ParseNumber, TakesOnlyTheWholeTextAsOneNumberInRange) {
  struct Case {
    const char* text;
    bool ok;
    int value;
  };
  for (const Case& c :
       {Case{"42", true, 42}, Case{"-7", true, -7}, Case{"2147483647", true, 2147483647}, Case{"", false, 0},
        Case{" 1", false, 0}, Case{"1 ", false, 0}, Case{"+1", false, 0}, Case{"12x", false, 0},
        Case{"1.5", false, 0}, Case{"2147483648", false, 0}, Case{"0x10", false, 0}}) {
    int value = 0;
    EXPECT_EQ(engine::parseNumber(c.text, value), c.ok) << '"' << c.text << '"';
    // The output is compared only on success; nothing here promises its content after a failure.
    if (c.ok) {
      EXPECT_EQ(value, c.value) << c.text;
    }
  }
  std::uint64_t seed = 0;
  EXPECT_FALSE(engine::parseNumber("-1", seed)) << "unsigned numbers take no sign";
}

// Infinity is accepted, so a caller needing a finite value must check for itself. An exponent or a
// point without digits fails.
TEST(ParseNumber, FloatsMayComeOutNonFinite) {
  double value = 0;
  ASSERT_TRUE(engine::parseNumber("-2.5e3", value));
  EXPECT_EQ(value, -2500);
  ASSERT_TRUE(engine::parseNumber("inf", value));
  EXPECT_TRUE(std::isinf(value));
  EXPECT_FALSE(engine::parseNumber("1e", value));
  EXPECT_FALSE(engine::parseNumber(".", value));
}

}  // namespace
