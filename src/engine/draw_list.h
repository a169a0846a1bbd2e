// Engine-private: a frame as a list of things to draw in canvas pixels, culled to what the canvas shows.
#pragma once

#include <SDL.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/engine.h"
#include "engine/widgets.h"

namespace engine {

// The canvas in whole pixels.
inline constexpr SDL_Rect kCanvasRect{0, 0, static_cast<int>(kCanvasWidth), static_cast<int>(kCanvasHeight)};

// One thing to draw, in canvas pixels. A frame is its list of commands; equal lists draw equal pictures.
struct DrawCommand {
  enum class Kind { Fill, Picture, Text };
  Kind kind = Kind::Fill;
  // Fills and pictures cover it; text is aligned in it (from its top, overflowing below).
  SDL_Rect dest{};
  std::optional<SDL_Rect> clip;
  Color color{};
  // Pictures.
  std::shared_ptr<const Sprite> sprite;
  bool flipX = false;
  int sliceSource = 0;  // 9-slice border in source pixels; 0 stretches the picture
  int sliceDest = 0;    // the same border on the canvas
  // Text.
  std::string text;
  int fontSize = 0;
  int wrapWidth = 0;  // in unscaled pixels; 0 never wraps
  TextAlign align = TextAlign::Left;
  bool rich = true;
  float scale = 1;
};

// Where tile layers are scaled up to the canvas: pasted into pictures as large as drawn (the software
// renderer then copies them unscaled, its fast path) or stretched by the renderer (a GPU stretches for
// free and reads a ninth of the pixels).
enum class TileScaling { Pasted, Stretched };

// The commands of the engine's current frame, culled to the canvas and to scroll areas.
std::vector<DrawCommand> buildDrawList(Engine& engine, TileScaling tiles = TileScaling::Pasted);
std::uint64_t hashDrawList(const std::vector<DrawCommand>& commands);

}  // namespace engine
