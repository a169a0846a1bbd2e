// The shared palette: at most 32 colours, each named by one char that the pixel grids use.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

#include "grid.h"
#include "source_file.h"

namespace bake {

using Rgba = std::array<std::uint8_t, 4>;

class Palette {
 public:
  static constexpr int kMaxColours = 32;

  // Lines "KEY #rrggbb" or "KEY #rrggbbaa", optionally followed by a name.
  static Palette parse(const SourceFile& file);

  bool has(char key) const { return colour(key).has_value(); }
  // Transparent for '.', nothing for a key the palette lacks.
  std::optional<Rgba> colour(char key) const;
  std::vector<std::uint8_t> toRgba(const Grid& grid) const;

 private:
  std::array<std::optional<Rgba>, 128> colours_{};
};

}  // namespace bake
