/*
 * Checks that settings survive on disk, from the atomic file write at the bottom to the
 * Preferences service on top. Files are compared byte for byte, which fixes the format: one
 * key=value line per entry, sorted by key, with texts in quotes and numbers without. A restart is
 * played by a second Engine that reads the same file. Damaged input and failed writes must be
 * reported while the usable values stay available.
 */
#include "engine/preferences.h"

#include <gtest/gtest.h>

#include <climits>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "engine/atomic_file.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

// Reads raw bytes, including zero bytes and line ends, so comparisons are exact. A file that
// cannot be opened gives an empty string.
std::string readFile(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Gives each test its own empty folder, named after the test, and removes it afterwards. Both
// suites below build on it.
class FileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    folder_ = fs::path(::testing::TempDir()) /
              ("prefs_" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
    fs::remove_all(folder_);
    fs::create_directories(folder_);
  }
  void TearDown() override { fs::remove_all(folder_); }

  fs::path folder_;
};

using AtomicFileTest = FileTest;

TEST_F(AtomicFileTest, ReplacesTheFileAndOverwritesAStaleTemporary) {
  const fs::path file = folder_ / "slot.txt";
  std::ofstream(file) << "old";
  // Longer than the new contents on purpose: writing over it without truncating would leave its
  // tail after the ninth byte.
  std::ofstream(folder_ / "slot.txt.tmp") << "left over from a crash, and longer than the new contents";
  std::string error;
  // The length is given explicitly because a view made from the bare literal would end at the zero
  // byte, after three characters instead of nine.
  ASSERT_TRUE(writeFileAtomically(file, std::string_view("new\0bytes", 9), error)) << error;
  EXPECT_EQ(readFile(file), std::string("new\0bytes", 9));
  EXPECT_FALSE(fs::exists(folder_ / "slot.txt.tmp"));
}

TEST_F(AtomicFileTest, FailureKeepsTheOldFileAndNamesIt) {
  // A file in a folder that does not exist cannot be created.
  std::string error;
  EXPECT_FALSE(writeFileAtomically(folder_ / "missing/slot.txt", "new", error));
  // The contents go to a file beside the target with .tmp added, so that is the path the error
  // names.
  EXPECT_NE(error.find((folder_ / "missing/slot.txt.tmp").string()), std::string::npos) << error;

  // The rename fails over a non-empty folder: whatever was there stays, the temporary is removed.
  const fs::path occupied = folder_ / "occupied";
  fs::create_directories(occupied);
  std::ofstream(occupied / "inside") << "old";
  // Empties the message, so the checks below see only the second failure.
  error.clear();
  EXPECT_FALSE(writeFileAtomically(occupied, "new", error));
  EXPECT_NE(error.find("rename"), std::string::npos) << error;
  EXPECT_NE(error.find(occupied.string()), std::string::npos) << error;
  EXPECT_EQ(readFile(occupied / "inside"), "old");
  EXPECT_FALSE(fs::exists(folder_ / "occupied.tmp"));
}

class PreferencesTest : public FileTest {
 protected:
  void SetUp() override {
    // Creates the folder that the tests pass to setFile, so it cannot be left out of the override.
    FileTest::SetUp();
    engine_.log().setEcho(false);
  }
  Preferences& prefs() { return engine_.service<Preferences>(); }

  Engine engine_;
};

TEST_F(PreferencesTest, ValuesSurviveARestart) {
  const fs::path file = folder_ / "preferences.ini";
  prefs().setFile(file);
  EXPECT_FALSE(prefs().hasKey("IsSoundOn"));
  EXPECT_EQ(prefs().getInt("IsSoundOn", 7), 7);
  // Setting the path and reading defaults writes nothing. The file appears with the first stored
  // value.
  EXPECT_FALSE(fs::exists(file));

  ASSERT_TRUE(prefs().setInt("IsSoundOn", 0));
  // The lowest int has no positive counterpart, so code that reads the digits first and negates
  // afterwards would overflow.
  ASSERT_TRUE(prefs().setInt("Volume", INT_MIN));
  ASSERT_TRUE(prefs().setInt("IsSoundOn", 1));
  // IsSoundOn was written twice but appears once, with its latest value.
  EXPECT_EQ(readFile(file), "IsSoundOn=1\nVolume=-2147483648\n");

  // Shares nothing with the first engine but the file, so the values below must have come from
  // disk.
  Engine restarted;
  Preferences& again = restarted.service<Preferences>();
  again.setFile(file);
  EXPECT_TRUE(again.hasKey("IsSoundOn"));
  EXPECT_EQ(again.getInt("IsSoundOn", 7), 1);
  EXPECT_EQ(again.getInt("Volume", 7), INT_MIN);
  EXPECT_TRUE(restarted.log().lines().empty());
}

TEST_F(PreferencesTest, DamagedFileIsReadAsFarAsValid) {
  const fs::path file = folder_ / "preferences.ini";
  // Six lines are damaged: a value that is no number, a line without an equals sign, an empty key,
  // a number too large for int, one with trailing text, and binary bytes. The blank line is not
  // counted, the carriage return is accepted, and the last line needs no line end.
  std::ofstream(file, std::ios::binary) << "IsSoundOn=abc\n"
                                        << "Volume=3\r\n"
                                        << "\n"
                                        << "no equals sign\n"
                                        << "=5\n"
                                        << "Big=99999999999\n"
                                        << "Trailing=4x\n"
                                        << std::string("\0\xff\x01=", 4) << "\n"
                                        << "Last=-2";
  prefs().setFile(file);
  EXPECT_EQ(prefs().getInt("Volume", 0), 3);
  EXPECT_EQ(prefs().getInt("Last", 0), -2);
  for (const char* bad : {"IsSoundOn", "Big", "Trailing", ""}) EXPECT_FALSE(prefs().hasKey(bad)) << bad;
  EXPECT_TRUE(engine_.log().contains("ignored 6 damaged line(s), the first at line 1"));

  // The next write keeps only the valid values.
  ASSERT_TRUE(prefs().setInt("IsSoundOn", 1));
  // Sorted by key, although the damaged file had Volume before Last. The next write also replaces
  // the old line ends.
  EXPECT_EQ(readFile(file), "IsSoundOn=1\nLast=-2\nVolume=3\n");
}

TEST_F(PreferencesTest, AFileFromATextEditorIsRead) {
  const fs::path file = folder_ / "preferences.ini";
  // Starts with a UTF-8 byte order mark. The hex escape ends only because the next letter is no
  // hex digit: a key beginning with A to F would be swallowed by it.
  std::ofstream(file, std::ios::binary) << "\xEF\xBB\xBFIsSoundOn = 0\r\n"
                                        << "\tVolume\t=  -3 \r\n"
                                        << "   \r\n"
                                        << "Key With Space=1\r\n";
  prefs().setFile(file);
  EXPECT_EQ(prefs().getInt("IsSoundOn", 1), 0);
  EXPECT_EQ(prefs().getInt("Volume", 0), -3);
  EXPECT_EQ(prefs().getInt("Key With Space", 0), 1);
  EXPECT_TRUE(engine_.log().lines().empty());
}

TEST_F(PreferencesTest, UnstorableKeysAndUnwritableFilesAreReported) {
  EXPECT_TRUE(prefs().setInt("InMemory", 2));  // no file yet: kept for this run only
  EXPECT_EQ(prefs().getInt("InMemory", 0), 2);

  prefs().setFile(folder_ / "missing/preferences.ini");
  // Choosing a file replaces what was in memory, even when that file does not exist.
  EXPECT_FALSE(prefs().hasKey("InMemory"));
  // None of these fits the line format: an empty key is refused when read, an equals sign would
  // end the key early, and a line break would split the entry.
  for (const char* key : {"", "A=B", "Two\nLines"}) {
    EXPECT_FALSE(prefs().setInt(key, 1)) << key;
    EXPECT_FALSE(prefs().hasKey(key)) << key;
  }
  EXPECT_FALSE(prefs().setInt("IsSoundOn", 0));
  // The write failed, but the new value still holds for this run: 0 is returned, not the default
  // 1.
  EXPECT_EQ(prefs().getInt("IsSoundOn", 1), 0);
  EXPECT_TRUE(engine_.log().contains("cannot create " + (folder_ / "missing/preferences.ini.tmp").string()));
}

TEST_F(PreferencesTest, TextsAreKeptInQuotesApartFromNumbers) {
  const fs::path file = folder_ / "preferences.ini";
  prefs().setFile(file);
  ASSERT_TRUE(prefs().setString("Language", "zh_tw"));
  ASSERT_TRUE(prefs().setString("Empty", ""));
  // A line break is refused in texts as well, because an entry must fit on one line. The file
  // below shows no trace of it.
  EXPECT_FALSE(prefs().setString("Broken", "two\nlines"));
  ASSERT_TRUE(prefs().setInt("IsSoundOn", 1));
  EXPECT_EQ(readFile(file), "Empty=\"\"\nIsSoundOn=1\nLanguage=\"zh_tw\"\n");

  // The key ends at the first equals sign and just the outer quotes are removed, so quotes and
  // another equals sign may stand inside the text. Half lacks its closing quote and is dropped.
  std::ofstream(file, std::ios::app) << "Quoted=\"a \"b\" = c\"\nHalf=\"open\n";
  Engine restarted;
  restarted.log().setEcho(false);
  Preferences& again = restarted.service<Preferences>();
  again.setFile(file);
  EXPECT_EQ(again.getString("Language"), "zh_tw");
  // A stored empty text is a value of its own and does not fall back to the default.
  EXPECT_EQ(again.getString("Empty", "fallback"), "");
  EXPECT_EQ(again.getString("Quoted"), "a \"b\" = c");
  EXPECT_FALSE(again.hasKey("Half"));
  // Each kind reads only as itself.
  EXPECT_EQ(again.getInt("Language", 7), 7);
  EXPECT_EQ(again.getString("IsSoundOn", "none"), "none");
}

TEST_F(PreferencesTest, UnreadableFileIsLogged) {
  // A folder at the file's path exists but cannot be read as a file, which must not pass silently
  // as a first start without settings.
  fs::create_directories(folder_ / "preferences.ini");
  prefs().setFile(folder_ / "preferences.ini");
  EXPECT_TRUE(engine_.log().contains("cannot read " + (folder_ / "preferences.ini").string()));
}

}  // namespace
}  // namespace engine
