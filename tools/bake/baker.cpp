/*
 * Turns source files into image or sound bytes and writes the results under the asset root. The
 * sources are listed in sorted order, baked one by one by kind and gathered in memory with their
 * target paths. Only after the last one has succeeded does a second loop touch the asset folder,
 * so a source error leaves the assets as they were.
 */
#include "baker.h"

#include <unistd.h>

#include <algorithm>
#include <fstream>
#include <map>
#include <optional>
#include <sstream>

#include "effect.h"
#include "engine/sprite.h"
#include "music.h"
#include "output_files.h"
#include "palette.h"
#include "picture.h"

namespace bake {

namespace fs = std::filesystem;

namespace {

struct Baked {
  fs::path file;
  std::string bytes;
};

// The process id in the temporary name keeps bakers running at the same time from overwriting each
// other's picture.
std::string encodePng(const Grid& grid, const Palette& palette, const std::string& name) {
  // The engine's writer only writes files: encode beside the system's temporary files, then read back.
  fs::path temporary = fs::temp_directory_path() / ("asset_baker." + std::to_string(getpid()) + ".png");
  engine::Sprite sprite(grid.width, grid.height, palette.toRgba(grid), name);
  std::string error;
  if (!sprite.savePng(temporary.string(), error)) throw SourceError(name, 0, "cannot encode: " + error);
  std::ifstream in(temporary, std::ios::binary);
  std::ostringstream bytes;
  bytes << in.rdbuf();
  in.close();
  fs::remove(temporary);
  return bytes.str();
}

std::vector<fs::path> sourcesUnder(const fs::path& contentDir) {
  if (!fs::is_directory(contentDir)) throw SourceError(contentDir.string(), 0, "is not a folder");
  std::vector<fs::path> files;
  for (const auto& entry : fs::recursive_directory_iterator(contentDir)) {
    if (!entry.is_regular_file()) continue;
    std::string name = entry.path().filename().string();
    if (name == "palette" || name.front() == '.' || entry.path().extension() == ".md") continue;
    files.push_back(entry.path());
  }
  // Directory iteration has no fixed order; sorting makes the first reported error the same on
  // every run.
  std::sort(files.begin(), files.end());
  return files;
}

}  // namespace

BakeSummary bakeContent(const fs::path& contentDir, const fs::path& assetsDir) {
  std::vector<fs::path> sources = sourcesUnder(contentDir);
  std::optional<Palette> palette;
  SourceLoader load = [](const fs::path& file) { return SourceFile::read(file); };

  std::vector<Baked> baked;
  std::map<std::string, std::string> origins;  // output file -> the source that makes it
  auto add = [&](const std::string& path, const std::string& ending, std::string bytes,
                 const std::string& origin) {
    std::string file = path + ending;
    // emplace() leaves an existing entry alone, so on a clash it->second still names the first
    // source. An effect and a music file that both name Sound/door would collide on
    // Sound/door.wav.
    auto [it, added] = origins.emplace(file, origin);
    if (!added) throw SourceError(origin, 0, "writes " + file + ", which " + it->second + " also writes");
    baked.push_back({assetsDir / file, std::move(bytes)});
  };

  for (const fs::path& source : sources) {
    SourceFile file = SourceFile::read(source);
    std::string ending = source.extension().string();
    if (ending == ".pic") {
      // Read at the first picture only, so a content folder with sounds alone needs no palette.
      if (!palette) palette = Palette::parse(SourceFile::read(contentDir / "palette"));
      for (const PictureOutput& picture : bakePictures(file, *palette, load)) {
        std::string origin = file.name() + ":" + std::to_string(picture.line);
        add(picture.path, ".png", encodePng(picture.grid, *palette, picture.path), origin);
      }
    } else if (ending == ".sfx" || ending == ".mus") {
      SoundOutput sound = ending == ".sfx" ? bakeEffect(file) : bakeMusic(file);
      add(sound.path, ".wav", encodeWav(sound.samples), file.name());
    } else {
      throw SourceError(file.name(), 0, "unknown kind of source (expected .pic, .sfx, .mus or .md)");
    }
  }

  BakeSummary summary;
  // The conditional yields one of the two counters itself, so the increment lands in written or
  // unchanged.
  for (const Baked& out : baked)
    ++(writeIfChanged(out.file, out.bytes) ? summary.written : summary.unchanged);
  return summary;
}

}  // namespace bake
