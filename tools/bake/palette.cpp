/*
 * Reads the palette into a table indexed by key char and turns key grids into RGBA bytes. Parsing
 * is strict, while conversion never fails: an unknown key gets a stand-out colour.
 */
#include "palette.h"

#include <cctype>

namespace bake {

namespace {

std::optional<Rgba> parseColour(const std::string& text) {
  if ((text.size() != 7 && text.size() != 9) || text[0] != '#') return std::nullopt;
  // Alpha starts opaque and is overwritten only by the nine-char form.
  Rgba colour{0, 0, 0, 255};
  for (std::size_t i = 1; i < text.size(); i += 2) {
    if (!std::isxdigit(static_cast<unsigned char>(text[i])) ||
        !std::isxdigit(static_cast<unsigned char>(text[i + 1])))
      return std::nullopt;
    // i runs 1, 3, 5, 7, so i / 2 gives channels 0 to 3.
    colour[i / 2] = static_cast<std::uint8_t>(std::stoi(text.substr(i, 2), nullptr, 16));
  }
  return colour;
}

}  // namespace

Palette Palette::parse(const SourceFile& file) {
  Palette palette;
  int count = 0;
  for (const SourceLine& line : file.lines()) {
    const std::string& key = line.words[0];
    // In the default C locale isgraph accepts only ASCII, which keeps the key inside the 128-slot
    // table.
    if (key.size() != 1 || !std::isgraph(static_cast<unsigned char>(key[0])))
      file.fail(line, "a palette key is one printable char, got '" + key + "'");
    if (key[0] == kTransparent) file.fail(line, "'.' means transparent and cannot be a key");
    if (line.words.size() < 2) file.fail(line, "key '" + key + "' has no colour");
    auto colour = parseColour(line.words[1]);
    if (!colour) file.fail(line, "bad colour '" + line.words[1] + "' (expected #rrggbb or #rrggbbaa)");
    auto& slot = palette.colours_[static_cast<unsigned char>(key[0])];
    if (slot) file.fail(line, "key '" + key + "' is defined twice");
    if (++count > kMaxColours) file.fail(line, "more than " + std::to_string(kMaxColours) + " colours");
    slot = colour;
  }
  return palette;
}

std::optional<Rgba> Palette::colour(char key) const {
  // '.' counts as a known key although it has no slot, so pixel rows may use it.
  if (key == kTransparent) return Rgba{0, 0, 0, 0};
  auto index = static_cast<unsigned char>(key);
  return index < colours_.size() ? colours_[index] : std::nullopt;
}

std::vector<std::uint8_t> Palette::toRgba(const Grid& grid) const {
  std::vector<std::uint8_t> rgba;
  rgba.reserve(grid.keys.size() * 4);
  for (char key : grid.keys) {
    // Opaque magenta makes a missing key easy to spot.
    Rgba c = colour(key).value_or(Rgba{255, 0, 255, 255});
    rgba.insert(rgba.end(), c.begin(), c.end());
  }
  return rgba;
}

}  // namespace bake
