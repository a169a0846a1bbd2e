// A picture as palette keys, one char per pixel: swaps and reuse work on keys, colours come at the end.
#pragma once

#include <string>

namespace bake {

inline constexpr char kTransparent = '.';

struct Grid {
  int width = 0;
  int height = 0;
  std::string keys;  // row by row

  Grid() = default;
  Grid(int w, int h) : width(w), height(h), keys(static_cast<std::size_t>(w) * h, kTransparent) {}

  char at(int x, int y) const { return keys[static_cast<std::size_t>(y) * width + x]; }
  void set(int x, int y, char key) { keys[static_cast<std::size_t>(y) * width + x] = key; }
  bool contains(int x, int y) const { return x >= 0 && y >= 0 && x < width && y < height; }

  Grid mirrored() const;                           // left to right
  Grid flipped() const;                            // top to bottom
  Grid cropped(int x, int y, int w, int h) const;  // the rectangle must lie inside
  Grid scaled(int factor) const;                   // every pixel becomes a factor x factor block
  // Draws `top` with its corner at (x, y); its transparent pixels keep what is below.
  void layer(const Grid& top, int x, int y);
};

}  // namespace bake
