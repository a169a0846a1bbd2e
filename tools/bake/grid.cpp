/*
 * Builds transformed copies of key grids, and layers one grid onto another in place. Pixel reads
 * and writes check no bounds, so a rectangle to crop must be checked by the caller, while layering
 * clips for itself.
 */
#include "grid.h"

namespace bake {

Grid Grid::mirrored() const {
  Grid out(width, height);
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) out.set(width - 1 - x, y, at(x, y));
  return out;
}

Grid Grid::flipped() const {
  Grid out(width, height);
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) out.set(x, height - 1 - y, at(x, y));
  return out;
}

Grid Grid::cropped(int x, int y, int w, int h) const {
  Grid out(w, h);
  for (int cy = 0; cy < h; ++cy)
    for (int cx = 0; cx < w; ++cx) out.set(cx, cy, at(x + cx, y + cy));
  return out;
}

Grid Grid::scaled(int factor) const {
  Grid out(width * factor, height * factor);
  // Integer division finds each block's source pixel: with factor 3, x of 3, 4 and 5 all read
  // source x 1.
  for (int y = 0; y < out.height; ++y)
    for (int x = 0; x < out.width; ++x) out.set(x, y, at(x / factor, y / factor));
  return out;
}

void Grid::layer(const Grid& top, int x, int y) {
  for (int ty = 0; ty < top.height; ++ty)
    for (int tx = 0; tx < top.width; ++tx) {
      char key = top.at(tx, ty);
      if (key != kTransparent && contains(x + tx, y + ty)) set(x + tx, y + ty, key);
    }
}

}  // namespace bake
