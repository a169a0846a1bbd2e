/*
 * Owns an SDL window with its renderer, and hands the drawing itself to an SdlDrawer. Creation
 * starts video if needed, opens the window, then makes the renderer; destruction undoes this in
 * reverse. An event watch raises an atomic flag when the window's picture may be gone, and the
 * next draw turns that flag into an invalidation. SDL's logical size does the letterboxing, and
 * the coordinate conversions go through the same mapping.
 */
#include "engine/window_renderer.h"

#include <cmath>

#include "engine/sdl_renderer.h"
#include "engine/window_start.h"

namespace engine {

namespace {

// Vsync when the driver offers it; the software renderer as the last resort.
SDL_Renderer* createRenderer(SDL_Window* window) {
  const Uint32 vsync = SDL_RENDERER_PRESENTVSYNC | SDL_RENDERER_TARGETTEXTURE;
  // Tried in order until one succeeds. Each set asks for render-to-texture, which screenshot()
  // needs.
  for (Uint32 flags : {vsync | SDL_RENDERER_ACCELERATED, vsync, Uint32{SDL_RENDERER_TARGETTEXTURE}})
    if (SDL_Renderer* renderer = SDL_CreateRenderer(window, -1, flags)) return renderer;
  return nullptr;
}

}  // namespace

bool WindowRenderer::startVideo(std::string& error) {
  if (SDL_WasInit(SDL_INIT_VIDEO)) return true;
  // Must come before SDL_InitSubSystem, because SDL reads the video hints while it starts.
  prepareWindowSystem();
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
    error = std::string("no display for a window (") + SDL_GetError() + "); run with --headless";
    return false;
  }
  startWindowWorkers();
  return true;
}

std::unique_ptr<WindowRenderer> WindowRenderer::create(std::string& error) {
  if (!startVideo(error)) return nullptr;
  const Uint32 renderFlags = windowFlagsForRenderer();
  SDL_Window* window = SDL_CreateWindow("The Silent Bells", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                        kCanvasRect.w, kCanvasRect.h, SDL_WINDOW_RESIZABLE | renderFlags);
  // Without OpenGL the window still serves SDL's software renderer.
  if (!window && renderFlags)
    window = SDL_CreateWindow("The Silent Bells", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                              kCanvasRect.w, kCanvasRect.h, SDL_WINDOW_RESIZABLE);
  SDL_Renderer* renderer = window ? createRenderer(window) : nullptr;
  if (!renderer) {
    // The message is taken before the clean-up calls, which may replace SDL's last error.
    error = std::string("cannot open a window: ") + SDL_GetError();
    if (window) SDL_DestroyWindow(window);
    // This also ends video that an earlier startVideo() call began.
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    return nullptr;
  }
  // A 1920x1200 window, for example, gets a scale of 1.5: the picture is 1920x1080, with bars of
  // 60 pixels above and below.
  SDL_RenderSetLogicalSize(renderer, kCanvasRect.w, kCanvasRect.h);
  return std::unique_ptr<WindowRenderer>(new WindowRenderer(window, renderer));
}

WindowRenderer::WindowRenderer(SDL_Window* window, SDL_Renderer* renderer)
    : window_(window),
      renderer_(renderer),
      windowId_(SDL_GetWindowID(window)),
      drawer_(std::make_unique<SdlDrawer>(renderer)) {
  // Registered last, since the callback may run at once and reads `windowId_` and `outputLost_`.
  SDL_AddEventWatch(&WindowRenderer::watchEvents, this);
}

WindowRenderer::~WindowRenderer() {
  // Removed first, so that no event reaches a half-destroyed object.
  SDL_DelEventWatch(&WindowRenderer::watchEvents, this);
  drawer_.reset();  // its textures belong to the renderer
  SDL_DestroyRenderer(renderer_);
  SDL_DestroyWindow(window_);
  SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

// Static because SDL calls it through a plain function pointer, with the object passed as `self`.
// SDL ignores the result of an event watch.
int WindowRenderer::watchEvents(void* self, SDL_Event* event) {
  auto* renderer = static_cast<WindowRenderer*>(self);
  bool lost = event->type == SDL_RENDER_TARGETS_RESET || event->type == SDL_RENDER_DEVICE_RESET;
  if (event->type == SDL_WINDOWEVENT && event->window.windowID == renderer->windowId_) {
    switch (event->window.event) {
      case SDL_WINDOWEVENT_EXPOSED:
      case SDL_WINDOWEVENT_SHOWN:
      case SDL_WINDOWEVENT_SIZE_CHANGED:
      case SDL_WINDOWEVENT_RESTORED:
      case SDL_WINDOWEVENT_MAXIMIZED:
        lost = true;
        break;
      default:
        break;
    }
  }
  // Events may be watched on another thread: the flag is read by the next frame.
  if (lost) renderer->outputLost_ = true;
  return 0;
}

bool WindowRenderer::drawFrame(Engine& engine) {
  // Reading and clearing are one step: an event that arrives just afterwards sets the flag again
  // for the next frame instead of being lost.
  if (outputLost_.exchange(false)) drawer_->invalidate();
  return drawer_->drawFrame(engine);
}

bool WindowRenderer::drawMessageScreen(const std::vector<std::string>& lines) {
  if (outputLost_.exchange(false)) drawer_->invalidate();
  return drawer_->drawMessageScreen(lines);
}

bool WindowRenderer::screenshot(const std::filesystem::path& png, std::string& error) {
  SDL_Texture* target = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_TARGET,
                                          kCanvasRect.w, kCanvasRect.h);
  SDL_Surface* shot =
      SDL_CreateRGBSurfaceWithFormat(0, kCanvasRect.w, kCanvasRect.h, 32, SDL_PIXELFORMAT_RGBA32);
  // The target is switched only when both the texture and the surface exist; any failure falls
  // through to the shared clean-up below.
  bool drawn = target && shot && SDL_SetRenderTarget(renderer_, target) == 0;
  if (drawn) {
    drawer_->redraw();
    drawn = SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_RGBA32, shot->pixels, shot->pitch) == 0;
    // Drawing goes back to the window even when reading the pixels failed; otherwise later frames
    // would land in a texture about to be destroyed.
    SDL_SetRenderTarget(renderer_, nullptr);
  }
  if (!drawn) error = std::string("cannot capture the window: ") + SDL_GetError();
  bool saved = drawn && savePng(shot, png, error);
  if (shot) SDL_FreeSurface(shot);
  if (target) SDL_DestroyTexture(target);
  return saved;
}

void WindowRenderer::invalidate() {
  drawer_->invalidate();
}

void WindowRenderer::setIntegerScaling(bool on) {
  // In a 1920x1080 window this means scale 1 instead of 1.5.
  SDL_RenderSetIntegerScale(renderer_, on ? SDL_TRUE : SDL_FALSE);
  drawer_->invalidate();
}

bool WindowRenderer::integerScaling() const {
  return SDL_RenderGetIntegerScale(renderer_) == SDL_TRUE;
}

void WindowRenderer::toggleFullscreen() {
  SDL_SetWindowFullscreen(window_, fullscreen() ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
  drawer_->invalidate();
}

bool WindowRenderer::fullscreen() const {
  // The desktop mode is several bits, one of them shared with plain fullscreen, so the whole mask
  // is compared.
  return (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP) == SDL_WINDOW_FULLSCREEN_DESKTOP;
}

// With the 1920x1200 window above, the corner (0, 0) lies on the upper bar and becomes (0, -40).
Vec2 WindowRenderer::windowToCanvas(int x, int y) const {
  float cx = 0, cy = 0;
  SDL_RenderWindowToLogical(renderer_, x, y, &cx, &cy);
  return {cx, cy};
}

Vec2 WindowRenderer::normalizedToCanvas(float nx, float ny) const {
  int w = 0, h = 0;
  SDL_GetWindowSize(window_, &w, &h);
  return windowToCanvas(static_cast<int>(std::lround(nx * w)), static_cast<int>(std::lround(ny * h)));
}

}  // namespace engine
