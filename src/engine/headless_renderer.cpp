/*
 * Pairs an SDL surface with a software renderer that draws into it, and passes the drawing calls
 * on to an SdlDrawer. The surface is made before the renderer, and the destructor takes them down
 * in reverse order. A screenshot saves the surface's own pixels, so it needs no read-back from the
 * renderer.
 */
#include "engine/headless_renderer.h"

#include "engine/sdl_renderer.h"

namespace engine {

std::unique_ptr<HeadlessRenderer> HeadlessRenderer::create(std::string& error) {
  SDL_Surface* surface =
      SDL_CreateRGBSurfaceWithFormat(0, kCanvasRect.w, kCanvasRect.h, 32, SDL_PIXELFORMAT_RGBA32);
  if (!surface) {
    error = std::string("cannot make the off-screen picture: ") + SDL_GetError();
    return nullptr;
  }
  // Opaque black until the first frame, so an early screenshot is a real picture.
  SDL_FillRect(surface, nullptr, SDL_MapRGBA(surface->format, 0, 0, 0, 255));
  SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
  if (!renderer) {
    error = std::string("cannot start the software renderer: ") + SDL_GetError();
    // No object owns the surface yet, so it has to be freed here.
    SDL_FreeSurface(surface);
    return nullptr;
  }
  return std::unique_ptr<HeadlessRenderer>(new HeadlessRenderer(surface, renderer));
}

HeadlessRenderer::HeadlessRenderer(SDL_Surface* surface, SDL_Renderer* renderer)
    : surface_(surface), renderer_(renderer), drawer_(std::make_unique<SdlDrawer>(renderer)) {}

HeadlessRenderer::~HeadlessRenderer() {
  drawer_.reset();  // its textures belong to the renderer
  SDL_DestroyRenderer(renderer_);
  // The renderer draws into this surface without owning it, so it is freed separately and last.
  SDL_FreeSurface(surface_);
}

bool HeadlessRenderer::drawFrame(Engine& engine) {
  return drawer_->drawFrame(engine);
}

bool HeadlessRenderer::drawMessageScreen(const std::vector<std::string>& lines) {
  return drawer_->drawMessageScreen(lines);
}

bool HeadlessRenderer::screenshot(const std::filesystem::path& png, std::string& error) {
  return savePng(surface_, png, error);
}

void HeadlessRenderer::invalidate() {
  drawer_->invalidate();
}

std::size_t HeadlessRenderer::cachedTextCount() const {
  return drawer_->cachedTextCount();
}

}  // namespace engine
