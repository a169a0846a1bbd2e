// What draws the frames. The window and the headless renderer draw the same pictures; the game cannot
// tell them apart.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "engine/engine.h"
#include "engine/vec2.h"
#include "engine/widgets.h"

namespace engine {

class Renderer {
 public:
  virtual ~Renderer() = default;

  // Draws the world through the camera, then the canvases (drawLayers order). A frame identical to the
  // last presented one is neither drawn nor presented: returns whether it presented.
  virtual bool drawFrame(Engine& engine) = 0;
  // A plain dark screen with lines of text (the stopped boot); skipped like a frame while unchanged.
  virtual bool drawMessageScreen(const std::vector<std::string>& lines) = 0;
  // The last presented frame as a 1280x720 PNG.
  virtual bool screenshot(const std::filesystem::path& png, std::string& error) = 0;
  // The next frame is drawn even if it repeats the last one (the output was lost or resized).
  virtual void invalidate() = 0;

  Vec2 canvasSize() const { return {kCanvasWidth, kCanvasHeight}; }
};

}  // namespace engine
