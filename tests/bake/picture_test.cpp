/*
 * Bakes picture sources held in strings and compares the resulting grids, output paths and error
 * messages. The fixture supplies a three-key palette and a loader that reads from a map in place
 * of the disk, so "use" lines work without real files. Tests go through bake, either directly or
 * by way of rows, which splits a single output into lines, or error, which catches the
 * SourceError. Later tests build on kBase, a small frame with no symmetry, so a wrong mirror or
 * flip cannot go unnoticed.
 */
#include "picture.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <map>

namespace bake {
namespace {

class BakePicture : public ::testing::Test {
 protected:
  Palette palette = Palette::parse(SourceFile("palette", "a #ff0000\nb #00ff00\nc #0000ff\n"));
  std::map<std::string, std::string> files;  // what "use" lines can read
  // The lambda reads the map when it is called, so a test can fill files after the fixture is
  // built.
  SourceLoader load = [this](const std::filesystem::path& path) {
    // Normalising drops "." and ".." parts, so a path joined from a folder and a relative name
    // still matches its plain key.
    auto it = files.find(path.lexically_normal().string());
    if (it == files.end()) throw SourceError(path.string(), 0, "cannot be read");
    return SourceFile(path.string(), it->second);
  };

  std::vector<PictureOutput> bake(const std::string& text) {
    // The name places the source in art/, which is why the keys in files start with that folder.
    return bakePictures(SourceFile("art/x.pic", text), palette, load);
  }
  // The rows of the only picture written.
  std::vector<std::string> rows(const std::string& text) {
    auto out = bake(text);
    // This check does not stop the function; if nothing was written, the at(0) below throws and
    // ends the test.
    EXPECT_EQ(out.size(), 1u);
    std::vector<std::string> lines;
    for (int y = 0; y < out.at(0).grid.height; ++y)
      lines.push_back(out.at(0).grid.keys.substr(static_cast<std::size_t>(y) * out.at(0).grid.width,
                                                 out.at(0).grid.width));
    return lines;
  }
  std::string error(const std::string& text) {
    try {
      bake(text);
    } catch (const SourceError& e) {
      return e.what();
    }
    return "no error";
  }
};

constexpr const char* kBase =
    "size 3 2\n"
    "frame base\n"
    "ab.\n"
    "c..\n";

TEST_F(BakePicture, WritesADrawnFrame) {
  auto out = bake(std::string(kBase) + "write Img/Tiles/one base\n");
  ASSERT_EQ(out.size(), 1u);
  EXPECT_EQ(out[0].path, "Img/Tiles/one");
  EXPECT_EQ(out[0].line, 5);
  EXPECT_EQ(out[0].grid.width, 3);
  EXPECT_EQ(out[0].grid.keys, "ab.c..");
}

TEST_F(BakePicture, DerivesFramesInTheOrderTheStepsAreWritten) {
  struct Case {
    const char* steps;
    std::vector<std::string> expected;
  };
  // Steps run from left to right. A swap pair reads "from, to", and all pairs apply at once: with
  // "a. .c" the old 'a' becomes '.' and is not then turned into 'c'. Crop takes X, Y, width and
  // height. In the last case "ab" is cut out, scaled to three rows of "aaabbb", then mirrored to
  // "bbbaaa".
  const Case cases[] = {
      {"mirror", {".ba", "..c"}},
      {"flip", {"c..", "ab."}},
      {"mirror flip", {"..c", ".ba"}},
      {"swap ab ba", {"ba.", "c.."}},
      {"swap a. .c", {".bc", "ccc"}},
      {"crop 1 0 2 1", {"b."}},
      {"mirror crop 0 0 2 2", {".b", ".."}},
      {"scale 2", {"aabb..", "aabb..", "cc....", "cc...."}},
      {"crop 0 0 2 1 scale 3 mirror", {"bbbaaa", "bbbaaa", "bbbaaa"}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(rows(std::string(kBase) + "frame d = base " + c.steps + "\nwrite Img/d d\n"), c.expected)
        << c.steps;
  }
}

TEST_F(BakePicture, PatchReplacesAndOverKeepsWhatIsBelow) {
  // At column 1 the patch row ".." wipes out the 'b', since patch copies transparent cells too.
  EXPECT_EQ(rows(std::string(kBase) + "frame d = base\npatch 1 0\n..\nbb\nwrite Img/d d\n"),
            (std::vector<std::string>{"a..", "cbb"}));
  // With over, the '.' lets the 'b' show through and only the 'c' lands, giving "abc".
  EXPECT_EQ(rows(std::string(kBase) + "frame d = base\nover 1 0\n.c\nbb\nwrite Img/d d\n"),
            (std::vector<std::string>{"abc", "cbb"}));
  // Patching a derived frame leaves its source alone.
  EXPECT_EQ(rows(std::string(kBase) + "frame d = base\npatch 0 0\nccc\nwrite Img/b base\n"),
            (std::vector<std::string>{"ab.", "c.."}));
}

TEST_F(BakePicture, LayersFramesWithOffsetsClippedToTheFrame) {
  // The text ends without a line break so that each check can add its own offset to the layer
  // line.
  std::string text = std::string(kBase) + "frame top\nb..\n..b\nframe d = base\nlayer top";
  EXPECT_EQ(rows(text + "\nwrite Img/d d\n"), (std::vector<std::string>{"bb.", "c.b"}));
  // Moved by 1 1, the top row of the layer lands on the bottom row from column 1, and its second
  // row falls outside.
  EXPECT_EQ(rows(text + " 1 1\nwrite Img/d d\n"), (std::vector<std::string>{"ab.", "cb."}));
  // Moved up by one, only the layer's second row is left, and its 'b' lands at the end of the top
  // row.
  EXPECT_EQ(rows(text + " 0 -1\nwrite Img/d d\n"), (std::vector<std::string>{"abb", "c.."}));
}

TEST_F(BakePicture, UsesFramesOfAnotherFileRelativeToThisOne) {
  files["art/tiles/shared.pic"] = "size 1 1\nframe dot\nc\nwrite Img/never dot\n";
  auto out = bake("use tiles/shared.pic\nsize 2 1\nframe d\n..\nlayer dot 1 0\nwrite Img/d d\n");
  ASSERT_EQ(out.size(), 1u) << "the used file's own writes are not made";
  EXPECT_EQ(out[0].grid.keys, ".c");
}

TEST_F(BakePicture, NamesUsedFramesUnderAPrefix) {
  files["art/base.pic"] = "size 1 1\nframe dot\nc\n";
  // The prefix keeps b/dot apart from the new dot, so both names can exist. Without one, using the
  // same file twice defines dot again and is refused.
  auto out = bake("use base.pic as b\nframe dot = b/dot swap cb\nwrite Img/d dot\n");
  ASSERT_EQ(out.size(), 1u);
  EXPECT_EQ(out[0].grid.keys, "b");
  EXPECT_EQ(error("use base.pic\nuse base.pic\n"),
            "art/x.pic:2: frame 'dot' from 'base.pic' is already defined");
  EXPECT_EQ(error("use base.pic as\n"), "art/x.pic:1: expected 'use FILE' or 'use FILE as NAME'");
}

TEST_F(BakePicture, DerivesAGroupOfFramesAndDrawsOnAllOfThem) {
  files["art/walk.pic"] = "size 2 1\nframe down_0\nab\nframe down_1\nba\nframe up_0\ncc\n";
  // The star stands for the same text on both sides, so down_0 becomes d0 and up_0 is left out.
  // For d0, "ab" is swapped to "ba" and the over block then makes it "bc"; the block is drawn on
  // both new frames. The write pattern gives just these two and none of the used w/ frames.
  auto out = bake("use walk.pic as w\nframe d* = w/down_* swap ab ba\nover 0 0\n.c\nwrite Img/*\n");
  ASSERT_EQ(out.size(), 2u);
  EXPECT_EQ(out[0].path, "Img/d0");
  EXPECT_EQ(out[0].grid.keys, "bc");
  EXPECT_EQ(out[1].path, "Img/d1");
  EXPECT_EQ(out[1].grid.keys, "ac");
  EXPECT_EQ(error("use walk.pic as w\nframe d* = w/left_*\n"), "art/x.pic:2: no frames match 'w/left_*'");
  EXPECT_EQ(error("use walk.pic as w\nframe d* = w/down_0\n"),
            "art/x.pic:2: a frame name with '*' needs a source with one '*'");
}

TEST_F(BakePicture, RefusesAUseCycle) {
  files["art/y.pic"] = "use x.pic\n";
  files["art/x.pic"] = "use y.pic\n";
  // The baked text is itself art/x.pic, so the error falls on the line in y.pic that closes the
  // circle.
  EXPECT_EQ(error("use y.pic\n"), "art/y.pic:1: 'x.pic' uses this file in turn");
}

TEST_F(BakePicture, WritesEveryFrameThroughAPattern) {
  auto out =
      bake(std::string(kBase) + "frame _helper = base\nframe left = base mirror\nwrite Img/Role/hero_* \n");
  ASSERT_EQ(out.size(), 2u) << "frames starting with '_' are left out";
  EXPECT_EQ(out[0].path, "Img/Role/hero_base");
  EXPECT_EQ(out[1].path, "Img/Role/hero_left");
  // Naming a frame limits the pattern to it, so base is not written this time.
  out = bake(std::string(kBase) + "frame left = base mirror\nwrite Img/Role/hero_*_0 left\n");
  ASSERT_EQ(out.size(), 1u);
  EXPECT_EQ(out[0].path, "Img/Role/hero_left_0");
}

TEST_F(BakePicture, SheetsPlaceFramesRowByRowAndPadShortRows) {
  std::string text =
      "size 1 1\nframe a\na\nframe b\nb\n"
      "sheet Img/Tiles/t\n"
      "row a b a\n"
      "row - b\n";
  auto out = bake(text);
  ASSERT_EQ(out.size(), 1u);
  EXPECT_EQ(out[0].grid.width, 3);
  EXPECT_EQ(out[0].grid.height, 2);
  // The '-' leaves its cell clear and the short second row is filled up to three cells, giving
  // ".b.".
  EXPECT_EQ(out[0].grid.keys, "aba.b.");
  // A size line may change between frames, but a sheet needs equal cells, so the row with the
  // wider frame is the one reported.
  EXPECT_EQ(error("size 1 1\nframe a\na\nsize 2 1\nframe b\nbb\nsheet Img/t\nrow a\nrow b\n"),
            "art/x.pic:9: frame 'b' is not the size of the sheet's first frame");
}

TEST_F(BakePicture, ReportsBadSourcesByLine) {
  struct Case {
    std::string text;
    std::string error;
  };
  const std::string base = kBase;
  // The line blamed is not always the last one read: a frame short of rows is reported at its own
  // frame line, although the write after it reveals the gap. Scale 1366 is the first to fail on a
  // width of 3, since 3 x 1366 = 4098 passes 4096 while 1365 gives 4095.
  const Case cases[] = {
      {"size 3 1\nframe f\naQa\n", "art/x.pic:3: unknown palette key 'Q'"},
      {"size 3 2\nframe f\naaa\naa\n", "art/x.pic:4: ragged row: 2 pixels in a frame 3 wide"},
      {"size 3 2\nframe f\naaa\nwrite Img/f f\n", "art/x.pic:2: frame 'f' has 1 of its 2 rows"},
      {"size 3 1\nframe f\naaa\naaa\n", "art/x.pic:4: more rows than the frame's height of 1"},
      {base + "frame d = base\npatch 2 0\naa\n", "art/x.pic:7: row runs off the 3x2 frame"},
      {base + "frame d = base\nover 0 0\naa\na\n", "art/x.pic:8: ragged row: 1 pixels after rows of 2"},
      {base + "frame d = nothing\n", "art/x.pic:5: no frame named 'nothing'"},
      {base + "frame base = base\n", "art/x.pic:5: frame 'base' is already defined"},
      {base + "frame d = base spin\n",
       "art/x.pic:5: unknown step 'spin' (expected mirror, flip, crop, scale or swap)"},
      {base + "frame d = base scale 0\n",
       "art/x.pic:5: scale 0 of the 3x2 frame must give 1 to 4096 pixels a side"},
      {base + "frame d = base scale 1366\n",
       "art/x.pic:5: scale 1366 of the 3x2 frame must give 1 to 4096 pixels a side"},
      {base + "frame d = base scale\n", "art/x.pic:5: 'scale' needs a factor"},
      {base + "frame d = base crop 1 1 3 1\n", "art/x.pic:5: crop 3x1 at 1,1 leaves the 3x2 frame"},
      {base + "frame d = base swap aQ\n", "art/x.pic:5: unknown palette key 'Q'"},
      {base + "write Sound/x base\n", "art/x.pic:5: bad output path 'Sound/x': it must lie under Img/"},
      {base + "write Img/../x base\n", "art/x.pic:5: bad output path 'Img/../x': empty, '.' or '..' part"},
      {base + "write Img/x.png base\n",
       "art/x.pic:5: bad output path 'Img/x.png': resource paths have no file ending"},
      {base + "write Img/x\n", "art/x.pic:5: writing 'Img/x' needs exactly one frame"},
      {"frame f\na\n", "art/x.pic:1: a new frame needs a 'size' line first"},
      {"abc\n", "art/x.pic:1: pixel row outside a frame, patch or over"},
      {base + "layer base 1\n", "art/x.pic:5: 'layer' takes a frame and optionally both X and Y"},
      {base + "write Img/x base\npatch 0 0\n", "art/x.pic:6: 'patch' needs a frame to draw on"},
      {base + "row base\n", "art/x.pic:5: 'row' belongs to a sheet"},
      {base + "paint 1 2\n", "art/x.pic:5: unknown command 'paint'"},
      {"size 0 4\n", "art/x.pic:1: size must be 1 to 1024 pixels a side"},
  };
  for (const Case& c : cases) EXPECT_EQ(error(c.text), c.error) << c.text;
}

}  // namespace
}  // namespace bake
