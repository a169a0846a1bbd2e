// Draws into a resizable window: the 1280x720 canvas letterboxed to the window's size.
#pragma once

#include <atomic>
#include <cstdint>
#include <memory>

#include "engine/renderer.h"

struct SDL_Window;
struct SDL_Renderer;
union SDL_Event;

namespace engine {

class SdlDrawer;

class WindowRenderer : public Renderer {
 public:
  // Starts SDL's video, and the search for fonts on a worker thread, so that the rest of the start-up can
  // run before the window opens. False with `error` set when there is no display. Changes SDL's hints and
  // the environment: call it before starting threads that read them.
  static bool startVideo(std::string& error);
  // Starts the video when that was not done. Null with `error` set when no window can be opened.
  static std::unique_ptr<WindowRenderer> create(std::string& error);
  ~WindowRenderer() override;

  bool drawFrame(Engine& engine) override;
  bool drawMessageScreen(const std::vector<std::string>& lines) override;
  // Draws the last frame again into a 1280x720 picture, whatever the window's size.
  bool screenshot(const std::filesystem::path& png, std::string& error) override;
  void invalidate() override;

  // Whole-number scaling only (crisp pixels, wider bars) or any scale that fits.
  void setIntegerScaling(bool on);
  bool integerScaling() const;
  // Desktop fullscreen on and off.
  void toggleFullscreen();
  bool fullscreen() const;

  // A point in window coordinates to canvas pixels (outside 0..1280 x 0..720 on the bars).
  Vec2 windowToCanvas(int x, int y) const;
  // A finger's normalised window position (0..1) to canvas pixels, for Input::setTouchToCanvas.
  Vec2 normalizedToCanvas(float nx, float ny) const;

 private:
  WindowRenderer(SDL_Window* window, SDL_Renderer* renderer);
  // Notes the events after which the window's picture must be drawn again.
  static int watchEvents(void* self, SDL_Event* event);

  SDL_Window* window_;
  SDL_Renderer* renderer_;
  std::uint32_t windowId_;
  std::unique_ptr<SdlDrawer> drawer_;
  std::atomic<bool> outputLost_{false};
};

}  // namespace engine
