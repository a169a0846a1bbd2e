/*
 * Checks how resource names become files below an asset root: which names are refused and why,
 * what is logged, and what a lookup returns. Most tests lay out files in a temporary folder and
 * point the engine's Resources at it with setRoot before the first lookup. Endings are passed
 * apart from the name, so a name in a log line has none.
 */
#include "engine/resources.h"

#include <gtest/gtest.h>

#include "engine/engine.h"
#include "support/temp_dir.h"

using engine::Engine;
using engine::Resources;

namespace {

TEST(ResourcesTest, PathsThatCouldLeaveTheAssetRootAreRefused) {
  struct Case {
    // A std::string and not a C string, because one case holds a NUL: the explicit length of 7
    // keeps the "\0b" after "Img/a".
    std::string path;
    const char* why;
  };
  const Case cases[] = {
      {"../etc/passwd", "leaves the asset root"},   {"Img/../../secret", "leaves the asset root"},
      {"Img/..", "leaves the asset root"},          {"/etc/passwd", "absolute path"},
      {"C:/Windows/win", "drive letter"},           {"Img\\UI\\panel", "contains a backslash"},
      {std::string("Img/a\0b", 7), "contains NUL"}, {"", "empty path"},
  };
  // refusal returns the reason, and an empty string for a path it accepts. "Img/.." is refused
  // although it would only lead back to the root.
  for (const auto& c : cases) EXPECT_EQ(Resources::refusal(c.path), c.why) << c.path;
  // Two dots matter only as a whole path component, not as part of a name.
  for (const char* fine : {"Img/UI/panel", "Config/Story", "Img/..hidden/x", "a..b"})
    EXPECT_EQ(Resources::refusal(fine), "") << fine;
}

TEST(ResourcesTest, RefusedPathIsLoggedWithItsNameAndNeverOpened) {
  testing_support::TempDir dir;
  dir.write("assets/Img/a.png", "not a png");
  // The file really exists beside the root, so the failed read comes from the refusal and not from
  // a missing file.
  dir.write("outside.xml", "<layout/>");
  Engine engine;
  auto& res = engine.service<Resources>();
  res.setRoot(dir.path() / "assets");
  EXPECT_FALSE(res.readText("../outside", "xml").has_value());
  EXPECT_TRUE(engine.log().contains("refused resource path: ../outside (leaves the asset root)"));
}

TEST(ResourcesTest, SymbolicLinksThatLeadOutOfTheRootAreRefused) {
  namespace fs = std::filesystem;
  testing_support::TempDir dir;
  dir.write("secret.xml", "<layout/>");
  dir.write("elsewhere/Panel.xml", "<layout/>");
  dir.write("assets/Prefabs/Own.xml", "<layout/>");
  fs::create_symlink(dir.path() / "secret.xml", dir.path() / "assets/Prefabs/Secret.xml");
  // Here the link is a folder in the middle of the path and Panel.xml itself is an ordinary file,
  // so looking at the last component alone would miss it.
  fs::create_directory_symlink(dir.path() / "elsewhere", dir.path() / "assets/Linked");
  fs::create_symlink("Own.xml", dir.path() / "assets/Prefabs/Alias.xml");  // stays inside: fine
  Engine engine;
  engine.log().setEcho(false);
  auto& res = engine.service<Resources>();
  res.setRoot(dir.path() / "assets");
  for (const char* path : {"Prefabs/Secret", "Linked/Panel"}) {
    EXPECT_FALSE(res.readText(path, "xml")) << path;
    EXPECT_TRUE(engine.log().contains(std::string("refused resource path: ") + path +
                                      " (a symbolic link leads out of the asset root)"))
        << path;
  }
  EXPECT_EQ(res.readText("Prefabs/Alias", "xml"), "<layout/>");
}

TEST(ResourcesTest, SomethingUnreadableAtAPathIsToldApartFromNothing) {
  testing_support::TempDir dir;
  // A folder with the name of a file: something exists at the path, but it cannot be read as text.
  std::filesystem::create_directories(dir.path() / "Config/Throw.xml");
  Engine engine;
  engine.log().setEcho(false);
  auto& res = engine.service<Resources>();
  res.setRoot(dir.path());
  // Starts with a value so that the checks show it is overwritten, and later emptied when nothing
  // is there at all.
  std::string why = "stale";
  EXPECT_FALSE(res.readText("Config/Throw", "xml", false, &why));
  EXPECT_EQ(why, "is a directory, not a file");
  EXPECT_FALSE(res.readText("Config/None", "xml", false, &why));
  EXPECT_EQ(why, "");
}

TEST(ResourcesTest, MissingResourceIsLoggedOncePerPath) {
  testing_support::TempDir dir;
  Engine engine;
  auto& res = engine.service<Resources>();
  res.setRoot(dir.path());
  // Two sprite lookups and one locate ask for the same name, and together they may log one line.
  // The lines are counted below because contains() cannot tell one from three.
  EXPECT_EQ(res.sprite("Img/none"), nullptr);
  EXPECT_EQ(res.sprite("Img/none"), nullptr);
  EXPECT_FALSE(res.locate("Img/none", "png"));
  int count = 0;
  for (const auto& line : engine.log().lines())
    count += line.find("missing resource: Img/none") != std::string::npos;
  EXPECT_EQ(count, 1);
}

TEST(ResourcesTest, LocatesTheFirstEndingThatExistsAndLoadsSprites) {
  testing_support::TempDir dir;
  dir.write("Sound/track.wav", "RIFF");
  // One opaque red pixel and one clear blue one, so the alpha values show that both pixels survive
  // saving and loading.
  engine::Sprite pixel(2, 1, {255, 0, 0, 255, 0, 0, 255, 0}, "pixel");
  std::string error;
  std::filesystem::create_directories(dir.path() / "Img");
  ASSERT_TRUE(pixel.savePng((dir.path() / "Img/pixel.png").string(), error)) << error;
  Engine engine;
  auto& res = engine.service<Resources>();
  res.setRoot(dir.path());
  // The endings are alternatives separated by a bar. There is no ogg file here, so the wav is
  // found.
  auto sound = res.locate("Sound/track", "ogg|wav");
  ASSERT_TRUE(sound);
  EXPECT_EQ(sound->filename(), "track.wav");
  auto sprite = res.sprite("Img/pixel");
  ASSERT_NE(sprite, nullptr);
  EXPECT_EQ(sprite->width(), 2);
  EXPECT_FLOAT_EQ(sprite->alphaAt(0, 0), 1.0f);
  EXPECT_FLOAT_EQ(sprite->alphaAt(1, 0), 0.0f);
  EXPECT_EQ(res.sprite("Img/pixel"), sprite);  // cached
}

}  // namespace
