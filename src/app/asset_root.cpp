/*
 * Picks the asset folder by where the executable lies, which it reads from Linux's /proc.
 */
#include "app/asset_root.h"

#include <algorithm>

namespace app {

namespace fs = std::filesystem;

namespace {

bool isInside(const fs::path& file, const fs::path& folder) {
  // Compares whole path components, so "/build2/rpg" is not inside "/build".
  auto [folderEnd, fileEnd] = std::mismatch(folder.begin(), folder.end(), file.begin(), file.end());
  return folderEnd == folder.end();
}

}  // namespace

fs::path defaultAssetFolder(const fs::path& executable) {
  std::error_code ec;
  fs::path buildFolder = fs::weakly_canonical(RPG_BUILD_DIR, ec);
  // A trailing slash leaves an empty last component, which would match no file's path.
  if (buildFolder.filename().empty()) buildFolder = buildFolder.parent_path();
  if (executable.empty() || isInside(fs::weakly_canonical(executable, ec), buildFolder))
    return RPG_SOURCE_ASSETS;
  return (executable.parent_path() / RPG_INSTALLED_ASSETS).lexically_normal();
}

fs::path runningExecutable() {
  std::error_code ec;
  fs::path self = fs::read_symlink("/proc/self/exe", ec);
  return ec ? fs::path() : self;
}

}  // namespace app
