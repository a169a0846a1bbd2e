// A tile layer drawn as a few large pictures: the tiles of each square of chunkTiles x chunkTiles cells are
// pasted into one picture the first time the camera sees it, and kept until the layer goes (the map leaves).
// A frame then draws one picture per visible chunk instead of one per tile. Pictures are pasted at the
// scale they are drawn at, so that drawing them is a plain copy (the software renderer's fast path) whose
// pixels are those of the tiles drawn one by one.
#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "engine/engine.h"
#include "engine/sprite.h"
#include "engine/vec2.h"
#include "engine/widgets.h"

namespace engine {

class TileGrid : public Component {
 public:
  // 8 cells of 16 px drawn at 3x: a chunk picture of 384x384. Small enough that the chunks of a sparse layer
  // hold few clear pixels, large enough that a frame draws a few dozen.
  static constexpr int kDefaultChunkTiles = 8;

  struct Tile {
    std::shared_ptr<const Sprite> sprite;  // null for an empty cell
    bool flipX = false;
  };

  // `columns` x `rows` cells, row by row, the first one's top-left corner at (column, -row) in the object's
  // space (one unit per cell, y up). Every tile picture is tileWidth x tileHeight pixels.
  void setTiles(int column, int row, int columns, int rows, int tileWidth, int tileHeight,
                std::vector<Tile> tiles, int chunkTiles = kDefaultChunkTiles);

  // Tint and transparency of the whole layer.
  Color color{};

  int chunkCount() const { return static_cast<int>(chunks_.size()); }
  // A chunk's area in the object's space (x, y its bottom-left corner, as rectOf).
  Rect chunkArea(int index) const;
  int tileWidth() const { return tileWidth_; }
  // The chunk's picture with each tile pixel `scale` x `scale` pixels, pasted on first use (asking for
  // another scale drops the pictures pasted so far); null when the chunk has no tile.
  const std::shared_ptr<const Sprite>& chunkPicture(int index, int scale = 1);

 private:
  // A chunk's first cell and its size in cells (smaller at the layer's right and bottom edges).
  struct Cells {
    int column, row, columns, rows;
  };
  Cells cellsOf(int index) const;
  std::shared_ptr<const Sprite> paste(int index, int scale) const;

  int column_ = 0, row_ = 0, columns_ = 0, rows_ = 0;
  int tileWidth_ = 0, tileHeight_ = 0;
  int chunkTiles_ = kDefaultChunkTiles;
  int chunkColumns_ = 0;
  int scale_ = 1;  // of the pictures pasted so far
  std::vector<Tile> tiles_;
  std::vector<std::optional<std::shared_ptr<const Sprite>>> chunks_;  // empty until pasted
};

}  // namespace engine
