// What keeps the game's files inside the asset root: the checks on a path as written, and on the file it
// leads to once symbolic links are followed.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace engine::paths {

// Why a path written in a file may not be followed: empty, NUL, a backslash, absolute, a drive letter.
// Empty when it may.
std::string writtenRefusal(std::string_view path);
// Why a resource path (relative to the asset root, so any ".." segment leaves it) is refused; empty when not.
std::string resourceRefusal(std::string_view path);
// Why the file is not inside root: its ".." steps climb out, or a symbolic link on the way leads out.
// Empty when it is inside (the file need not exist).
std::string outsideRoot(const std::filesystem::path& file, const std::filesystem::path& root);

}  // namespace engine::paths
