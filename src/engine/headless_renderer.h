// Draws into a 1280x720 picture in memory: no window, no display needed.
#pragma once

#include <memory>

#include "engine/renderer.h"

struct SDL_Surface;
struct SDL_Renderer;

namespace engine {

class SdlDrawer;

class HeadlessRenderer : public Renderer {
 public:
  // Null with `error` set when the picture or its software renderer cannot be made.
  static std::unique_ptr<HeadlessRenderer> create(std::string& error);
  ~HeadlessRenderer() override;

  bool drawFrame(Engine& engine) override;
  bool drawMessageScreen(const std::vector<std::string>& lines) override;
  bool screenshot(const std::filesystem::path& png, std::string& error) override;
  void invalidate() override;
  // How many text pictures are kept for the frames to come.
  std::size_t cachedTextCount() const;

 private:
  HeadlessRenderer(SDL_Surface* surface, SDL_Renderer* renderer);

  SDL_Surface* surface_;
  SDL_Renderer* renderer_;
  std::unique_ptr<SdlDrawer> drawer_;
};

}  // namespace engine
