/*
 * Decides whether a path stays under a root folder and answers with a reason, an empty string
 * meaning that it does. The two refusal checks look at characters only and never touch the disk;
 * resourceRefusal runs writtenRefusal first and adds the ban on "..". outsideRoot compares
 * locations instead, once by the steps of the path and once with links resolved.
 */
#include "engine/resource_paths.h"

namespace engine::paths {

namespace fs = std::filesystem;

namespace {

// "assets/" and "assets" are the same folder.
fs::path folder(fs::path path) {
  if (!path.has_filename() && path.has_relative_path()) path = path.parent_path();
  return path;
}

// Compares whole path elements, so a shared prefix is not enough: "/a/assets2" seen from
// "/a/assets" is "../assets2" and lies outside. The root itself gives "." and counts as inside.
bool within(const fs::path& path, const fs::path& root) {
  const fs::path relative = folder(path).lexically_relative(folder(root));
  return !relative.empty() && *relative.begin() != "..";
}

}  // namespace

std::string writtenRefusal(std::string_view path) {
  if (path.empty()) return "empty path";
  if (path.find('\0') != std::string_view::npos) return "contains NUL";
  if (path.find('\\') != std::string_view::npos) return "contains a backslash";
  if (path.front() == '/') return "absolute path";
  if (path.size() >= 2 && path[1] == ':') return "drive letter";
  return {};
}

std::string resourceRefusal(std::string_view path) {
  if (std::string why = writtenRefusal(path); !why.empty()) return why;
  std::size_t start = 0;
  while (start <= path.size()) {
    std::size_t end = path.find('/', start);
    if (end == std::string_view::npos) end = path.size();
    // Only a whole segment counts: "a/..b" passes, "a/.." does not.
    if (path.substr(start, end - start) == "..") return "leaves the asset root";
    start = end + 1;
  }
  return {};
}

std::string outsideRoot(const fs::path& file, const fs::path& root) {
  std::error_code ec;
  // weakly_canonical leaves a relative path relative when no part of it exists: work on absolute ones.
  const fs::path absoluteFile = fs::absolute(file, ec).lexically_normal();
  const fs::path absoluteRoot = fs::absolute(root.empty() ? fs::path(".") : root, ec).lexically_normal();
  if (!within(absoluteFile, absoluteRoot)) return "leaves the asset root";
  const fs::path real = fs::weakly_canonical(absoluteFile, ec);
  if (ec) return "cannot be resolved: " + ec.message();
  // The root is resolved as well; if it were itself reached through a link, its own files would
  // otherwise seem to lie outside.
  const fs::path realRoot = fs::weakly_canonical(absoluteRoot, ec);
  if (ec) return "the asset root cannot be resolved: " + ec.message();
  if (!within(real, realRoot)) return "a symbolic link leads out of the asset root";
  return {};
}

}  // namespace engine::paths
