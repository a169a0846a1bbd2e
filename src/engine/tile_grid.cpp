/*
 * Cuts a tile layer into square chunks and pastes each chunk's tiles into one Sprite when
 * chunkPicture first asks for it. The pictures are kept for one scale and one stack of layers at a
 * time; a change of either, or a new setTiles, empties the cache. Pasting runs through paste,
 * which calls pasteInto for this layer and then for each layer above it, in drawing order.
 */
#include "engine/tile_grid.h"

#include <algorithm>
#include <string>

namespace engine {

namespace {

// One pixel of a layer blended over the picture below in the layer's colour. Over an opaque pixel this is
// the software renderer's blend of a tile stretched to the screen, rounded as it rounds, so a stack over
// opaque ground shows the pixels of its layers drawn tile by tile; over a clear or partly clear pixel it is
// the plain "over" of two pictures, which the later blend onto the screen may round a level or two apart.
void blendPixel(std::uint8_t* to, const std::uint8_t* from, Color tint) {
  const int alpha = from[3] * tint.a / 255;
  // Leaving here also keeps `total` below from being zero when it divides.
  if (alpha == 0) return;
  const int rgb[3] = {from[0] * tint.r / 255, from[1] * tint.g / 255, from[2] * tint.b / 255};
  const int below = to[3];
  if (below == 255) {
    for (int i = 0; i < 3; ++i)
      to[i] = static_cast<std::uint8_t>(rgb[i] * alpha / 255 + (255 - alpha) * to[i] / 255);
    return;
  }
  // With 128 below and an alpha of 128, left is 128 * 127 / 255 = 63 and total 191. Over a clear
  // pixel left is 0 and the tinted colour comes out unchanged.
  const int left = below * (255 - alpha) / 255;  // what shows of the pixel below
  const int total = alpha + left;
  for (int i = 0; i < 3; ++i)
    to[i] = static_cast<std::uint8_t>((rgb[i] * alpha + to[i] * left + total / 2) / total);
  to[3] = static_cast<std::uint8_t>(total);
}

// Ids start at 1 and are shared by all grids, so no two calls of setTiles get the same one; 0
// marks a grid without tiles set.
std::uint64_t nextTilesId() {
  static std::uint64_t last = 0;
  return ++last;
}

}  // namespace

void TileGrid::setTiles(int column, int row, int columns, int rows, int tileWidth, int tileHeight,
                        std::vector<Tile> tiles, int chunkTiles) {
  column_ = column, row_ = row, columns_ = columns, rows_ = rows;
  tileWidth_ = tileWidth, tileHeight_ = tileHeight;
  chunkTiles_ = std::max(1, chunkTiles);
  tilesId_ = nextTilesId();
  tiles_ = std::move(tiles);
  // A list that is too short is filled up with empty cells and one too long is cut, so pasteInto
  // can index any cell of the grid.
  tiles_.resize(static_cast<std::size_t>(std::max(0, columns)) * std::max(0, rows));
  // Rounded up, so that leftover cells get a chunk: 20 columns in chunks of 8 make (20 + 7) / 8 =
  // 3.
  chunkColumns_ = columns > 0 ? (columns + chunkTiles_ - 1) / chunkTiles_ : 0;
  const int chunkRows = rows > 0 ? (rows + chunkTiles_ - 1) / chunkTiles_ : 0;
  chunks_.assign(static_cast<std::size_t>(chunkColumns_) * chunkRows, std::nullopt);
  stack_.clear();
}

bool TileGrid::alignsWith(const TileGrid& other) const {
  return column_ == other.column_ && row_ == other.row_ && columns_ == other.columns_ &&
         rows_ == other.rows_ && tileWidth_ == other.tileWidth_ && tileHeight_ == other.tileHeight_ &&
         chunkTiles_ == other.chunkTiles_ && object().position() == other.object().position();
}

TileGrid::Cells TileGrid::cellsOf(int index) const {
  // With 20 columns and chunks of 8, index 5 starts at column 16, row 8, and is min(8, 20 - 16) =
  // 4 cells wide.
  const int column = (index % chunkColumns_) * chunkTiles_, row = (index / chunkColumns_) * chunkTiles_;
  return {column, row, std::min(chunkTiles_, columns_ - column), std::min(chunkTiles_, rows_ - row)};
}

Rect TileGrid::chunkArea(int index) const {
  const Cells cells = cellsOf(index);
  // Rows count down while y points up: with row_ 0, a chunk of rows 8 to 15 has its bottom at y =
  // -16.
  return {static_cast<float>(column_ + cells.column), -static_cast<float>(row_ + cells.row + cells.rows),
          static_cast<float>(cells.columns), static_cast<float>(cells.rows)};
}

std::vector<TileGrid::Pasted> TileGrid::stackOf(std::span<const TileGrid* const> above) const {
  // Alone, the layer's colour is applied when drawing: it may change without a new picture.
  std::vector<Pasted> stack{{tilesId_, above.empty() ? Color{} : color}};
  for (const TileGrid* layer : above) stack.push_back({layer->tilesId_, layer->color});
  return stack;
}

// `index` must be below chunkCount(). The reference stays good until setTiles or a call with
// another scale or stack.
const std::shared_ptr<const Sprite>& TileGrid::chunkPicture(int index, int scale,
                                                            std::span<const TileGrid* const> above) {
  scale = std::max(1, scale);
  std::vector<Pasted> stack = stackOf(above);
  if (scale != scale_ || stack != stack_) {
    chunks_.assign(chunks_.size(), std::nullopt);
    scale_ = scale;
    stack_ = std::move(stack);
  }
  auto& chunk = chunks_[static_cast<std::size_t>(index)];
  // Tests the optional, not the pointer: a stored null means the chunk was pasted and found empty,
  // so it is not pasted again.
  if (!chunk) chunk = paste(index, scale, above);
  return *chunk;
}

void TileGrid::pasteInto(std::vector<std::uint8_t>& pixels, int index, int scale, const Color* tint) const {
  const Cells cells = cellsOf(index);
  const int tileW = tileWidth_ * scale, tileH = tileHeight_ * scale;
  const int pictureWidth = cells.columns * tileW;
  for (int r = 0; r < cells.rows; ++r) {
    for (int c = 0; c < cells.columns; ++c) {
      const Tile& tile = tiles_[static_cast<std::size_t>(cells.row + r) * columns_ + cells.column + c];
      // A picture of another size is left out, since the loops below read it as tileWidth_ x
      // tileHeight_ pixels.
      if (!tile.sprite || tile.sprite->width() != tileWidth_ || tile.sprite->height() != tileHeight_)
        continue;
      const std::uint8_t* from = tile.sprite->rgba().data();
      for (int y = 0; y < tileH; ++y) {
        const std::uint8_t* line = from + static_cast<std::size_t>(y / scale) * tileWidth_ * 4;
        std::uint8_t* to =
            pixels.data() + ((static_cast<std::size_t>(r) * tileH + y) * pictureWidth + c * tileW) * 4;
        for (int x = 0; x < tileW; ++x) {
          // At scale 3 and width 16, x 0 to 2 read source column 0, or column 15 when flipped.
          const int source = tile.flipX ? tileWidth_ - 1 - x / scale : x / scale;
          if (tint)
            blendPixel(to + x * 4, line + source * 4, *tint);
          else
            std::copy_n(line + source * 4, 4, to + x * 4);
        }
      }
    }
  }
}

std::shared_ptr<const Sprite> TileGrid::paste(int index, int scale,
                                              std::span<const TileGrid* const> above) const {
  const Cells cells = cellsOf(index);
  const int pictureWidth = cells.columns * tileWidth_ * scale,
            pictureHeight = cells.rows * tileHeight_ * scale;
  // Starts fully clear, so cells without a tile stay transparent.
  std::vector<std::uint8_t> pixels(static_cast<std::size_t>(pictureWidth) * pictureHeight * 4, 0);
  if (above.empty()) {
    pasteInto(pixels, index, scale, nullptr);
  } else {
    pasteInto(pixels, index, scale, &color);
    for (const TileGrid* layer : above) layer->pasteInto(pixels, index, scale, &layer->color);
  }
  bool any = false;
  // Judged by the pixels: a chunk whose tiles are all transparent also gives null.
  for (std::size_t i = 3; !any && i < pixels.size(); i += 4) any = pixels[i] != 0;
  if (!any) return nullptr;
  return std::make_shared<Sprite>(pictureWidth, pictureHeight, std::move(pixels),
                                  object().name() + " chunk " + std::to_string(index));
}

}  // namespace engine
