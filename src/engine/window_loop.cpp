#include "engine/window_loop.h"

#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <string>

#include "engine/input.h"
#include "engine/window_renderer.h"

namespace engine {

namespace {

constexpr double kFrameSeconds = 1.0 / 60.0;
constexpr double kMaxFrameSeconds = 0.1;

// Taken while the program's statics are built, before main: as close to its start as it can see.
const auto kProcessStart = std::chrono::steady_clock::now();

bool isFullscreenToggle(const SDL_Event& event) {
  if (event.type != SDL_KEYDOWN || event.key.repeat) return false;
  SDL_Keycode key = event.key.keysym.sym;
  return key == SDLK_F11 ||
         ((key == SDLK_RETURN || key == SDLK_KP_ENTER) && (event.key.keysym.mod & KMOD_ALT));
}

}  // namespace

int runWindowLoop(Engine& engine, WindowRenderer& renderer, std::optional<long> maxFrames) {
  Input& input = engine.service<Input>();
  input.setTouchToCanvas([&renderer](float nx, float ny) { return renderer.normalizedToCanvas(nx, ny); });
  const double ticksPerSecond = static_cast<double>(SDL_GetPerformanceFrequency());
  Uint64 last = SDL_GetPerformanceCounter();
  bool presented = false;
  for (long frame = 0; !maxFrames || frame < *maxFrames; ++frame) {
    SDL_Event event;
    while (SDL_PollEvent(&event)) {
      if (event.type == SDL_QUIT) {
        engine.requestQuit(engine.exitCode());
        continue;
      }
      if (isFullscreenToggle(event)) {
        renderer.toggleFullscreen();
        continue;
      }
      if (event.type == SDL_WINDOWEVENT) renderer.invalidate();
      input.handleSdlEvent(event);
    }
    if (engine.quitRequested()) break;
    Uint64 now = SDL_GetPerformanceCounter();
    double elapsed = static_cast<double>(now - last) / ticksPerSecond;
    last = now;
    engine.frame(static_cast<float>(std::min(elapsed, kMaxFrameSeconds)));
    if (renderer.drawFrame(engine) && !presented) {
      presented = true;
      // tools/measure reads this line for the start-up time.
      auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() -
                                                                      kProcessStart);
      engine.log().info("window", "first frame presented after " + std::to_string(ms.count()) + " ms");
    }
    // Sleep until the next frame is due or an event arrives, instead of spinning.
    double spent = static_cast<double>(SDL_GetPerformanceCounter() - now) / ticksPerSecond;
    int waitMs = static_cast<int>((kFrameSeconds - spent) * 1000);
    if (waitMs > 0) SDL_WaitEventTimeout(nullptr, waitMs);
  }
  return engine.exitCode();
}

void runMessageLoop(WindowRenderer& renderer, const std::vector<std::string>& lines,
                    std::optional<long> maxFrames) {
  for (long frame = 0; !maxFrames || frame < *maxFrames; ++frame) {
    renderer.drawMessageScreen(lines);
    SDL_Event event;
    if (!SDL_WaitEventTimeout(&event, static_cast<int>(kFrameSeconds * 1000))) continue;
    if (event.type == SDL_QUIT || event.type == SDL_KEYDOWN || event.type == SDL_CONTROLLERBUTTONDOWN) return;
    if (event.type == SDL_WINDOWEVENT) renderer.invalidate();
  }
}

}  // namespace engine
