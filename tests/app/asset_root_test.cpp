#include "app/asset_root.h"

#include <gtest/gtest.h>

namespace {

namespace fs = std::filesystem;

TEST(AssetRootTest, InstalledBinaryReadsTheShareFolderBesideItsBinFolder) {
  EXPECT_EQ(app::defaultAssetFolder("/usr/bin/rpg"), "/usr/share/silent-bells/assets");
  EXPECT_EQ(app::defaultAssetFolder("/home/ann/games/sb/bin/rpg"),
            "/home/ann/games/sb/share/silent-bells/assets");
}

TEST(AssetRootTest, BinaryInsideItsBuildFolderReadsTheCheckoutsAssets) {
  // This test binary lies in the build folder, one level below its top.
  fs::path self = app::runningExecutable();
  ASSERT_FALSE(self.empty());
  fs::path build = self.parent_path().parent_path();
  EXPECT_EQ(app::defaultAssetFolder(self), RPG_ASSETS);
  EXPECT_EQ(app::defaultAssetFolder(build / "src/app/rpg"), RPG_ASSETS);
  // A folder whose name merely begins with the build folder's is elsewhere.
  fs::path beside = build.string() + "-copy/bin/rpg";
  EXPECT_EQ(app::defaultAssetFolder(beside),
            (beside.parent_path() / "../share/silent-bells/assets").lexically_normal());
}

}  // namespace
