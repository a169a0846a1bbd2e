/*
 * Checks that app::findByPath resolves slash-separated paths against a live scene. The fixture
 * loads three alike SaveItem branches, told apart by the tags on their Text_Name children, and one
 * inactive child. Tests go through find, which leaves the reason for a miss in error.
 */
#include "app/object_path.h"

#include <gtest/gtest.h>

using engine::Engine;
using engine::Object;

namespace {

struct ObjectPathTest : ::testing::Test {
  Engine engine;
  void SetUp() override {
    engine.registerScene("S", [](Engine&, Object& root) {
      Object& wnd = root.addChild("SaveWnd");
      for (int i = 0; i < 3; ++i) wnd.addChild("SaveItem").addChild("Text_Name").setTag(std::to_string(i));
      wnd.addChild("Hidden").setActive(false);
    });
    engine.loadSceneNow("S");
  }
  Object* find(const std::string& path, bool shownOnly = true) {
    // Cleared so that text left by an earlier lookup cannot satisfy a later check.
    error.clear();
    return app::findByPath(engine, path, shownOnly, error);
  }
  std::string error;
};

TEST_F(ObjectPathTest, SegmentsDescendAndIndexesPickTheKthMatch) {
  ASSERT_NE(find("SaveWnd/SaveItem[2]/Text_Name"), nullptr);
  EXPECT_EQ(find("SaveWnd/SaveItem[2]/Text_Name")->tag(), "2");
  EXPECT_EQ(find("SaveWnd/Text_Name")->tag(), "0");
  EXPECT_EQ(find("Text_Name[1]")->tag(), "1");
}

TEST_F(ObjectPathTest, HiddenObjectsAreOnlyFoundWhenAskedFor) {
  EXPECT_EQ(find("SaveWnd/Hidden"), nullptr);
  EXPECT_NE(error.find("no shown object"), std::string::npos);
  EXPECT_NE(find("SaveWnd/Hidden", false), nullptr);
}

TEST_F(ObjectPathTest, MalformedPathsAndMissesSayWhy) {
  for (const char* path : {"SaveWnd//X", "SaveItem[", "SaveItem[x]", "SaveItem[-1]", ""}) {
    EXPECT_EQ(find(path), nullptr) << path;
    EXPECT_FALSE(error.empty()) << path;
  }
  // Indexes count from 0, so three items end at [2]; this path is well formed but misses.
  EXPECT_EQ(find("SaveWnd/SaveItem[3]"), nullptr);
}

}  // namespace
