/*
 * Checks what the engine learns from the operating system: data folder, file checks, language,
 * local time and process age. The fixture clears the environment variables involved, and each test
 * sets the ones it needs before asking. Some answers come from free functions that read the system
 * directly, others from the Platform service, which can also be given a fixed folder, language or
 * clock. Process age needs neither folder nor environment and is tested without the fixture.
 */
#include "engine/platform.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <thread>

namespace engine {
namespace {

namespace fs = std::filesystem;

// Each test sets the environment it needs; the original comes back afterwards.
class PlatformTest : public ::testing::Test {
 protected:
  // Has to list each variable a test sets, since only these are restored. The LC_ variables are
  // included because they take precedence over LANG, so a value from the developer's shell could
  // hide the one under test.
  static constexpr const char* kVariables[] = {"HOME",   "XDG_DATA_HOME", "LANG",
                                               "LC_ALL", "LC_MESSAGES",   "LANGUAGE"};

  void SetUp() override {
    for (const char* name : kVariables) {
      // A variable that was not set gets no entry, which keeps unset apart from set but empty.
      if (const char* value = std::getenv(name)) saved_[name] = value;
      unsetenv(name);
    }
    // Named after the running test, so tests do not share files. Removing it first clears what an
    // aborted run left behind.
    folder_ = fs::path(::testing::TempDir()) /
              ("platform_" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
    fs::remove_all(folder_);
    fs::create_directories(folder_);
    engine_.log().setEcho(false);
  }
  void TearDown() override {
    // Unsets everything first, because a variable the test added and that was absent before has no
    // entry to restore it.
    for (const char* name : kVariables) unsetenv(name);
    for (const auto& [name, value] : saved_) setenv(name.c_str(), value.c_str(), 1);
    fs::remove_all(folder_);
  }

  std::map<std::string, std::string> saved_;
  fs::path folder_;
  Engine engine_;
};

TEST_F(PlatformTest, DataFolderFollowsXdgAndIsCreated) {
  setenv("HOME", (folder_ / "home").c_str(), 1);
  EXPECT_EQ(defaultDataFolder(), folder_ / "home/.local/share/silent-bells");
  EXPECT_TRUE(fs::is_directory(folder_ / "home/.local/share/silent-bells"));

  // The XDG base directory specification tells programs to ignore relative paths, so the folder
  // under HOME stays in effect.
  setenv("XDG_DATA_HOME", "relative/ignored", 1);
  EXPECT_EQ(defaultDataFolder(), folder_ / "home/.local/share/silent-bells");

  setenv("XDG_DATA_HOME", (folder_ / "xdg").c_str(), 1);
  EXPECT_EQ(defaultDataFolder(), folder_ / "xdg/silent-bells");
  EXPECT_TRUE(fs::is_directory(folder_ / "xdg/silent-bells"));
  // The engine was constructed before this test set the variables, so the service must not have
  // fixed the folder at that time.
  EXPECT_EQ(engine_.service<Platform>().dataFolder(), folder_ / "xdg/silent-bells");
}

TEST_F(PlatformTest, ChosenDataFolderIsCreated) {
  Platform& platform = engine_.service<Platform>();
  platform.setDataFolder(folder_ / "chosen/data");
  EXPECT_EQ(platform.dataFolder(), folder_ / "chosen/data");
  EXPECT_TRUE(fs::is_directory(folder_ / "chosen/data"));

  // A regular file in the place of the parent folder makes creating the folder fail. That is
  // reported in the log and does not throw.
  std::ofstream(folder_ / "file") << "x";
  platform.setDataFolder(folder_ / "file/data");
  EXPECT_TRUE(engine_.log().contains("cannot create the data folder " + (folder_ / "file/data").string()));
}

TEST_F(PlatformTest, FileExistsOnlyForFiles) {
  std::ofstream(folder_ / "byXML1.txt") << "x";
  fs::create_symlink(folder_ / "byXML1.txt", folder_ / "link");
  EXPECT_TRUE(fileExists(folder_ / "byXML1.txt"));
  // Links are followed, so a link to a file counts as a file.
  EXPECT_TRUE(fileExists(folder_ / "link"));
  EXPECT_FALSE(fileExists(folder_));
  EXPECT_FALSE(fileExists(folder_ / "byXML2.txt"));
}

TEST_F(PlatformTest, LanguageTagComesFromTheLocale) {
  struct Case {
    const char* lang;
    const char* language;
    const char* tag;
  };
  // The encoding is dropped and the underscore becomes a hyphen. A missing locale or "C" gives
  // "en", and in the last case the first entry of the LANGUAGE list wins over LANG.
  const Case cases[] = {
      {"zh_CN.UTF-8", nullptr, "zh-CN"}, {"zh_TW.UTF-8", nullptr, "zh-TW"},
      {"en_US.UTF-8", nullptr, "en-US"}, {"de", nullptr, "de"},
      {nullptr, nullptr, "en"},          {"C", nullptr, "en"},
      {"C", "zh_TW:en", "zh-TW"},
  };
  for (const Case& c : cases) {
    // Clears the previous case, since a null entry means the variable stays unset.
    unsetenv("LANG");
    unsetenv("LANGUAGE");
    if (c.lang) setenv("LANG", c.lang, 1);
    if (c.language) setenv("LANGUAGE", c.language, 1);
    EXPECT_EQ(systemLanguageTag(), c.tag)
        << (c.lang ? c.lang : "(no LANG)") << " " << (c.language ? c.language : "");
  }
}

TEST_F(PlatformTest, OverridesReplaceTheDeviceFacts) {
  setenv("LANG", "de_DE.UTF-8", 1);
  Platform& platform = engine_.service<Platform>();
  EXPECT_EQ(platform.deviceLanguageTag(), "de-DE");
  platform.setDeviceLanguageOverride("zh-Hant");
  // The override is returned as given, not mapped to a region.
  EXPECT_EQ(platform.deviceLanguageTag(), "zh-Hant");
  platform.setDeviceLanguageOverride(std::nullopt);
  EXPECT_EQ(platform.deviceLanguageTag(), "de-DE");

  const LocalTime pinned{2024, 2, 29, 23, 59, 58};
  platform.setClockOverride(pinned);
  EXPECT_EQ(platform.localNow(), pinned);
  platform.setClockOverride(std::nullopt);
  // The pinned moment is in the past, so a correctly set clock cannot show it again.
  EXPECT_NE(platform.localNow(), pinned);
}

TEST_F(PlatformTest, LocalTimeMatchesTheCalendar) {
  auto calendar = [](std::time_t t) {
    std::tm tm{};
    localtime_r(&t, &tm);
    return LocalTime{tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday, tm.tm_hour, tm.tm_min, tm.tm_sec};
  };
  std::time_t before = std::time(nullptr);
  LocalTime now = systemLocalTime();
  std::time_t after = std::time(nullptr);
  // The second may change between the readings. The value then equals the later one, so matching
  // either is enough.
  EXPECT_TRUE(now == calendar(before) || now == calendar(after));
}

// The age counts from the process's start in whole clock ticks, so two readings differ by the real time
// between them.
TEST(ProcessAgeTest, CountsTheRealTimeSinceTheProcessStarted) {
  std::optional<double> before = processAgeMs();
  ASSERT_TRUE(before.has_value());
  EXPECT_GT(*before, 0);
  std::this_thread::sleep_for(std::chrono::milliseconds(50));
  std::optional<double> after = processAgeMs();
  ASSERT_TRUE(after.has_value());
  // The sleep lasts at least 50 ms, and one millisecond is left for rounding.
  EXPECT_GE(*after - *before, 49);
  // Wide enough for a busy machine, yet it would catch a wrong unit: 50 ms counted in microseconds
  // gives 50000.
  EXPECT_LT(*after - *before, 5000);
}

}  // namespace
}  // namespace engine
