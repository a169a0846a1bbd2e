#include "engine/tile_grid.h"

#include <algorithm>
#include <string>

namespace engine {

void TileGrid::setTiles(int column, int row, int columns, int rows, int tileWidth, int tileHeight,
                        std::vector<Tile> tiles, int chunkTiles) {
  column_ = column, row_ = row, columns_ = columns, rows_ = rows;
  tileWidth_ = tileWidth, tileHeight_ = tileHeight;
  chunkTiles_ = std::max(1, chunkTiles);
  tiles_ = std::move(tiles);
  tiles_.resize(static_cast<std::size_t>(std::max(0, columns)) * std::max(0, rows));
  chunkColumns_ = columns > 0 ? (columns + chunkTiles_ - 1) / chunkTiles_ : 0;
  const int chunkRows = rows > 0 ? (rows + chunkTiles_ - 1) / chunkTiles_ : 0;
  chunks_.assign(static_cast<std::size_t>(chunkColumns_) * chunkRows, std::nullopt);
}

TileGrid::Cells TileGrid::cellsOf(int index) const {
  const int column = (index % chunkColumns_) * chunkTiles_, row = (index / chunkColumns_) * chunkTiles_;
  return {column, row, std::min(chunkTiles_, columns_ - column), std::min(chunkTiles_, rows_ - row)};
}

Rect TileGrid::chunkArea(int index) const {
  const Cells cells = cellsOf(index);
  return {static_cast<float>(column_ + cells.column), -static_cast<float>(row_ + cells.row + cells.rows),
          static_cast<float>(cells.columns), static_cast<float>(cells.rows)};
}

const std::shared_ptr<const Sprite>& TileGrid::chunkPicture(int index, int scale) {
  scale = std::max(1, scale);
  if (scale != scale_) {
    chunks_.assign(chunks_.size(), std::nullopt);
    scale_ = scale;
  }
  auto& chunk = chunks_[static_cast<std::size_t>(index)];
  if (!chunk) chunk = paste(index, scale);
  return *chunk;
}

std::shared_ptr<const Sprite> TileGrid::paste(int index, int scale) const {
  const Cells cells = cellsOf(index);
  const int tileW = tileWidth_ * scale, tileH = tileHeight_ * scale;
  const int pictureWidth = cells.columns * tileW, pictureHeight = cells.rows * tileH;
  std::vector<std::uint8_t> pixels(static_cast<std::size_t>(pictureWidth) * pictureHeight * 4, 0);
  bool any = false;
  for (int r = 0; r < cells.rows; ++r) {
    for (int c = 0; c < cells.columns; ++c) {
      const Tile& tile = tiles_[static_cast<std::size_t>(cells.row + r) * columns_ + cells.column + c];
      if (!tile.sprite || tile.sprite->width() != tileWidth_ || tile.sprite->height() != tileHeight_)
        continue;
      any = true;
      const std::uint8_t* from = tile.sprite->rgba().data();
      for (int y = 0; y < tileH; ++y) {
        const std::uint8_t* line = from + static_cast<std::size_t>(y / scale) * tileWidth_ * 4;
        std::uint8_t* to =
            pixels.data() + ((static_cast<std::size_t>(r) * tileH + y) * pictureWidth + c * tileW) * 4;
        for (int x = 0; x < tileW; ++x) {
          const int source = tile.flipX ? tileWidth_ - 1 - x / scale : x / scale;
          std::copy_n(line + source * 4, 4, to + x * 4);
        }
      }
    }
  }
  if (!any) return nullptr;
  return std::make_shared<Sprite>(pictureWidth, pictureHeight, std::move(pixels),
                                  object().name() + " chunk " + std::to_string(index));
}

}  // namespace engine
