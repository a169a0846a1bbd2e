// asset_baker <content dir> <assets dir>: turns the text sources of pictures and sounds into PNG and WAV
// files.
#include <cstdio>

#include "baker.h"
#include "source_file.h"

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: asset_baker <content dir> <assets dir>\n");
    return 2;
  }
  try {
    bake::BakeSummary summary = bake::bakeContent(argv[1], argv[2]);
    if (summary.written > 0)
      std::printf("asset_baker: wrote %d files, %d unchanged\n", summary.written, summary.unchanged);
  } catch (const bake::SourceError& error) {
    std::fprintf(stderr, "%s\n", error.what());
    return 1;
  }
  return 0;
}
