/*
 * Runs app::parseOptions on argument lists and checks both outcomes: a result whose fields hold
 * the given values, or a false result with the reason in the error string. Good and bad lines are
 * covered first, then the fixed list of language tags.
 */
#include "app/options.h"

#include <gtest/gtest.h>

namespace {

TEST(OptionsTest, ReadsEveryOption) {
  std::string error;
  // Values are separate arguments, while --headless and --real-time take none, so the argument
  // after them is read as the next option. A lone "-" counts as a value for --script.
  auto options =
      app::parseOptions({"--headless", "--assets", "A", "--config", "C", "--data-dir", "D", "--seed", "42",
                         "--device-language", "zh-Hant", "--script", "-", "--frames", "10", "--real-time"},
                        error);
  ASSERT_TRUE(options) << error;
  EXPECT_TRUE(options->headless);
  EXPECT_EQ(options->assetsDir, "A");
  EXPECT_EQ(options->configDir, "C");
  EXPECT_EQ(options->dataDir, "D");
  EXPECT_EQ(options->seed, 42u);
  EXPECT_EQ(options->deviceLanguage, "zh-Hant");
  EXPECT_EQ(options->script, "-");
  EXPECT_EQ(options->frames, 10);
  EXPECT_TRUE(options->realTime);
}

TEST(OptionsTest, RefusesBadCommandLinesWithAReason) {
  struct Case {
    std::vector<std::string> args;
    const char* error;
  };
  const Case cases[] = {
      {{"--bogus"}, "unknown option --bogus"},
      {{"--assets"}, "--assets needs a value"},
      {{"--seed", "x1"}, "--seed needs a whole number"},
      {{"--frames", "-3"}, "--frames needs a whole number of at least 0"},
      {{"--frames", "2.5"}, "--frames needs a whole number"},
      {{"--data-dir", ""}, "--data-dir needs a value, not an empty one"},
      {{"--script", ""}, "--script needs a value, not an empty one"},
      {{"--language", ""}, "--language needs a value, not an empty one"},
  };
  for (const auto& c : cases) {
    std::string error;
    EXPECT_FALSE(app::parseOptions(c.args, error));
    // A substring match leaves the rest of the wording free but still fails if a line is refused
    // for the wrong reason.
    EXPECT_NE(error.find(c.error), std::string::npos) << error;
  }
}

TEST(OptionsTest, LanguageIsOneOfTheGamesOrTheDevices) {
  for (const char* tag : {"zh_cn", "zh_tw", "en", "de", "es", "device"}) {
    std::string error;
    auto options = app::parseOptions({"--language", tag}, error);
    ASSERT_TRUE(options) << tag << ": " << error;
    EXPECT_EQ(options->language, tag);
  }
  // The tag zh-Hant is accepted by --device-language in the first test, but --language takes only
  // its own list.
  for (const char* bad : {"fr", "zh-Hant"}) {
    std::string error;
    EXPECT_FALSE(app::parseOptions({"--language", bad}, error)) << bad;
    EXPECT_NE(error.find("--language needs zh_cn, zh_tw, en, de, es or device"), std::string::npos) << error;
  }
}

}  // namespace
