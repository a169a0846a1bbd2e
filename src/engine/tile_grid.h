// A tile layer drawn as a few large pictures: the tiles of each square of chunkTiles x chunkTiles cells are
// pasted into one picture the first time the camera sees it, and kept until the layer goes (the map leaves).
// A frame then draws one picture per visible chunk instead of one per tile. Pictures are pasted at the
// scale they are drawn at, so that drawing them is a plain copy (the software renderer's fast path) whose
// pixels are those of the tiles drawn one by one. Layers drawn right after one another over the same cells
// share pictures: the ground with its decor becomes one opaque copy per chunk instead of several blends.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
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
  // Whether `other` cuts the same cells into the same chunks at the same place, so that the two can share
  // chunk pictures.
  bool alignsWith(const TileGrid& other) const;
  // The chunk's picture with each tile pixel `scale` x `scale` pixels, pasted on first use; null when the
  // chunk has no tile. Alone, it holds this layer's tiles, to be drawn in `color`; with layers `above` (drawn
  // right after this one, in order, each aligning with it) it holds all of them blended in their colours,
  // to be drawn as it is. Asking for another scale or stack (a layer hidden or shown, a colour changed)
  // drops the pictures pasted so far.
  const std::shared_ptr<const Sprite>& chunkPicture(int index, int scale = 1,
                                                    std::span<const TileGrid* const> above = {});

 private:
  // A chunk's first cell and its size in cells (smaller at the layer's right and bottom edges).
  struct Cells {
    int column, row, columns, rows;
  };
  Cells cellsOf(int index) const;
  // What the pictures pasted so far show: each layer's tiles (by their paste id) in its colour.
  struct Pasted {
    std::uint64_t tiles;
    Color color;
    friend bool operator==(const Pasted&, const Pasted&) = default;
  };
  std::vector<Pasted> stackOf(std::span<const TileGrid* const> above) const;
  // Puts the chunk's tiles into `pixels` (a picture of the chunk at `scale`): copied as they are, or
  // blended over what is there in `tint`.
  void pasteInto(std::vector<std::uint8_t>& pixels, int index, int scale, const Color* tint) const;
  std::shared_ptr<const Sprite> paste(int index, int scale, std::span<const TileGrid* const> above) const;

  int column_ = 0, row_ = 0, columns_ = 0, rows_ = 0;
  int tileWidth_ = 0, tileHeight_ = 0;
  int chunkTiles_ = kDefaultChunkTiles;
  int chunkColumns_ = 0;
  std::uint64_t tilesId_ = 0;  // new for every setTiles, so a stack knows when a layer's tiles changed
  int scale_ = 1;              // of the pictures pasted so far
  std::vector<Pasted> stack_;  // of the pictures pasted so far
  std::vector<Tile> tiles_;
  std::vector<std::optional<std::shared_ptr<const Sprite>>> chunks_;  // empty until pasted
};

}  // namespace engine
