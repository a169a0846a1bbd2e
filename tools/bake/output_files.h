// Where baked files go: resource paths checked against their root, bytes written only when they change.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

#include "source_file.h"

namespace bake {

// A resource path ("Img/Tiles/village") as a source names it: relative, below `root` ("Img/"), no extension,
// no "." or ".." parts. Fails on the source line otherwise.
std::string checkedResourcePath(const SourceFile& file, const SourceLine& line, const std::string& path,
                                std::string_view root);

// Writes the file when its current bytes differ (or it is missing), through a temporary file and a rename,
// creating folders as needed. True when the file was written. Throws SourceError naming the file on failure.
bool writeIfChanged(const std::filesystem::path& file, std::string_view bytes);

}  // namespace bake
