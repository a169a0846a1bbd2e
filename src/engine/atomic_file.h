// Replacing a file so that a crash at any moment leaves either the old or the new contents, never a mix.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace engine {

// Writes `<file>.tmp` beside the file, syncs it to disk and renames it over the file. On failure the old
// file is untouched, the temporary file is gone and `error` names the file and the step that failed.
bool writeFileAtomically(const std::filesystem::path& file, std::string_view bytes, std::string& error);

}  // namespace engine
