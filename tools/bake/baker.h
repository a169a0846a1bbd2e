// The asset build: every source under the content folder baked into files under the asset root.
#pragma once

#include <filesystem>

namespace bake {

struct BakeSummary {
  int written = 0;    // files whose bytes changed or that were missing
  int unchanged = 0;  // files left alone because they already held the same bytes
};

// Pictures (*.pic, drawn with the colours of `palette`) become PNGs, sound effects (*.sfx) and music (*.mus)
// WAVs; Markdown notes are skipped. Throws SourceError for the first bad source, before writing anything.
BakeSummary bakeContent(const std::filesystem::path& contentDir, const std::filesystem::path& assetsDir);

}  // namespace bake
