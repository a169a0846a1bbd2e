// Picture sources: frames drawn as pixel rows or derived from other frames, and the PNGs they become.
#pragma once

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "grid.h"
#include "palette.h"
#include "source_file.h"

namespace bake {

struct PictureOutput {
  std::string path;  // resource path under Img/
  Grid grid;
  int line = 0;  // the write or sheet line that asked for it
};

// Reads the source that a "use" line names.
using SourceLoader = std::function<SourceFile(const std::filesystem::path&)>;

// Parses one picture source and returns the pictures it writes, in the order it writes them.
std::vector<PictureOutput> bakePictures(const SourceFile& file, const Palette& palette,
                                        const SourceLoader& load);

}  // namespace bake
