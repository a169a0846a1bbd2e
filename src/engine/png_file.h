// Writing a picture as a PNG file, with every failure reported (a full disk included).
#pragma once

#include <filesystem>
#include <string>

struct SDL_Surface;

namespace engine {

// Encodes in memory, then writes the file; false with "cannot write <file>: <why>" when any byte did not
// reach it.
bool writePng(SDL_Surface* surface, const std::filesystem::path& file, std::string& error);

}  // namespace engine
