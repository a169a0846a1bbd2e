/*
 * Bakes a copy of the fixture content into a temporary assets folder and inspects the files that
 * come out. The tests cover the written formats, the skipping of unchanged outputs, and the errors
 * that must stop a bake. Tests that need a changed or faulty source put it into the copy with add
 * before baking, so the fixture itself stays as it is.
 */
#include "baker.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <fstream>

#include "engine/sprite.h"
#include "output_files.h"
#include "source_file.h"

namespace bake {
namespace {

namespace fs = std::filesystem;

class BakeContent : public ::testing::Test {
 protected:
  // The process id keeps test processes running at the same time out of each other's folders.
  fs::path root = fs::temp_directory_path() / ("bake_test_" + std::to_string(getpid()));
  fs::path content = root / "content";
  fs::path assets = root / "assets";

  void SetUp() override {
    // A run that was killed earlier may have left files under the same process id, and these would
    // upset the written and unchanged counts.
    fs::remove_all(root);
    fs::create_directories(root);
    fs::copy(fs::path(RPG_FIXTURES) / "bake" / "content", content, fs::copy_options::recursive);
  }
  void TearDown() override { fs::remove_all(root); }

  void add(const std::string& name, const std::string& text) {
    // An ofstream does not create missing folders, so the parent has to exist first.
    fs::create_directories((content / name).parent_path());
    std::ofstream(content / name) << text;
  }
};

TEST_F(BakeContent, BakesPicturesAndSoundsUnderTheirResourcePaths) {
  BakeSummary summary = bakeContent(content, assets);
  EXPECT_EQ(summary.written, 4);
  EXPECT_EQ(summary.unchanged, 0);

  std::string error;
  auto mark = engine::Sprite::loadPng((assets / "Img/Test/mark.png").string(), error);
  ASSERT_TRUE(mark) << error;
  // Four bytes a pixel, row by row: red and clear on top, then black at alpha 0x80 and red.
  EXPECT_EQ(mark->rgba(),
            (std::vector<std::uint8_t>{255, 0, 0, 255, 0, 0, 0, 0, 0, 0, 0, 0x80, 255, 0, 0, 255}));
  auto mirrored = engine::Sprite::loadPng((assets / "Img/Test/mark_mirrored.png").string(), error);
  ASSERT_TRUE(mirrored) << error;
  // Mirroring moves the opaque red pixel from column 0 of the top row to column 1, which is clear
  // in the plain picture.
  EXPECT_EQ(mirrored->alphaAt(1, 0), 1.0f);

  EXPECT_GT(fs::file_size(assets / "Sound/Effect/click.wav"), 44u);
  // One whole note at 240 beats a minute: a second of 16-bit samples after the header.
  EXPECT_EQ(fs::file_size(assets / "Sound/Music/hum.wav"), 44u + 2u * 22050u);
}

TEST_F(BakeContent, LeavesFilesWithTheSameBytesUntouched) {
  bakeContent(content, assets);
  fs::path click = assets / "Sound/Effect/click.wav";
  auto old = fs::file_time_type::clock::now() - std::chrono::hours(1);
  // Backdating by an hour makes a rewrite show up as a changed time, however coarse the file
  // system's clock is.
  fs::last_write_time(click, old);

  BakeSummary again = bakeContent(content, assets);
  EXPECT_EQ(again.written, 0);
  EXPECT_EQ(again.unchanged, 4);
  EXPECT_EQ(fs::last_write_time(click), old);

  // This overwrites the source of one output, so just that one of the four is written again.
  add("sound/click.sfx", "out Sound/Effect/click\nvoice square\nlength 0.03\nfreq 880\n");
  EXPECT_EQ(bakeContent(content, assets).written, 1);
  EXPECT_NE(fs::last_write_time(click), old);
  for (const auto& entry : fs::recursive_directory_iterator(assets))
    EXPECT_NE(entry.path().extension(), ".tmp") << entry.path();
}

TEST_F(BakeContent, ABadSourceStopsTheBakeBeforeAnythingIsWritten) {
  add("art/broken.pic", "size 2 1\nframe f\nrq\n");
  try {
    bakeContent(content, assets);
    FAIL() << "no error";
  } catch (const SourceError& error) {
    EXPECT_EQ(std::string(error.what()),
              (content / "art/broken.pic").string() + ":3: unknown palette key 'q'");
  }
  // Even the sound sources leave no output, so one bad picture holds back the whole bake.
  EXPECT_FALSE(fs::exists(assets));
}

TEST_F(BakeContent, RefusesTwoSourcesWritingOneFile) {
  add("sound/other.sfx", "out Sound/Effect/click\nvoice sine\n");
  try {
    bakeContent(content, assets);
    FAIL() << "no error";
  } catch (const SourceError& error) {
    EXPECT_NE(std::string(error.what()).find("writes Sound/Effect/click.wav, which"), std::string::npos)
        << error.what();
  }
}

TEST_F(BakeContent, RefusesUnknownKindsOfSource) {
  add("art/notes.txt", "hello\n");
  EXPECT_THROW(bakeContent(content, assets), SourceError);
}

TEST(BakeOutputFiles, ChecksResourcePaths) {
  // The source line serves only as the place that errors are reported against; the path under test
  // is passed separately.
  SourceFile file("x.pic", "write Img/a\n");
  const SourceLine& line = file.lines()[0];
  EXPECT_EQ(checkedResourcePath(file, line, "Img/Tiles/village", "Img/"), "Img/Tiles/village");
  for (const char* bad :
       {"Img/", "Img//a", "Img/a/", "Img/./a", "/Img/a", "Sound/a", "Img/a.png", "Images/a"})
    EXPECT_THROW(checkedResourcePath(file, line, bad, "Img/"), SourceError) << bad;
}

}  // namespace
}  // namespace bake
