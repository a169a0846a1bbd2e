/*
 * Alternates between SDL's event queue and the engine: a pass drains the waiting events, advances
 * the engine by the measured time, draws, then waits out the rest of a sixtieth of a second. Quit
 * and the fullscreen keys are handled here; other events go on to the input service. A smaller
 * loop shows lines of text and needs no engine.
 */
#include "engine/window_loop.h"

#include <SDL.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <ctime>

#include "engine/input.h"
#include "engine/platform.h"
#include "engine/window_renderer.h"

namespace engine {

namespace {

constexpr double kFrameSeconds = 1.0 / 60.0;
constexpr double kMaxFrameSeconds = 0.1;

bool isFullscreenToggle(const SDL_Event& event) {
  if (event.type != SDL_KEYDOWN || event.key.repeat) return false;
  SDL_Keycode key = event.key.keysym.sym;
  return key == SDLK_F11 ||
         ((key == SDLK_RETURN || key == SDLK_KP_ENTER) && (event.key.keysym.mod & KMOD_ALT));
}

}  // namespace

// exchange returns the previous value, so a single caller gets past it even if two threads arrive
// together.
void noteFramePresented(Log& log) {
  static std::atomic<bool> noted{false};
  if (noted.exchange(true)) return;
  std::optional<double> age = processAgeMs();
  // The processor time tells start-up work from waiting on a busy machine.
  timespec cpu{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &cpu);
  const long cpuMs =
      std::lround(static_cast<double>(cpu.tv_sec) * 1e3 + static_cast<double>(cpu.tv_nsec) * 1e-6);
  log.info("window", (age ? "first frame presented after " + std::to_string(std::lround(*age)) + " ms"
                          : std::string("first frame presented (the process's age is unknown)")) +
                         " (processor time " + std::to_string(cpuMs) + " ms)");
}

int runWindowLoop(Engine& engine, WindowRenderer& renderer, std::optional<long> maxFrames) {
  Input& input = engine.service<Input>();
  // The input service keeps this reference to the renderer, so no touch may be converted after the
  // renderer is gone.
  input.setTouchToCanvas([&renderer](float nx, float ny) { return renderer.normalizedToCanvas(nx, ny); });
  const double ticksPerSecond = static_cast<double>(SDL_GetPerformanceFrequency());
  Uint64 last = SDL_GetPerformanceCounter();
  for (long frame = 0; !maxFrames || frame < *maxFrames; ++frame) {
    SDL_Event event;
    while (SDL_PollEvent(&event)) {
      if (event.type == SDL_QUIT) {
        engine.requestQuit(engine.exitCode());
        continue;
      }
      // The key press is consumed, so Alt+Enter does not also reach the game as Enter.
      if (isFullscreenToggle(event)) {
        renderer.toggleFullscreen();
        continue;
      }
      if (event.type == SDL_WINDOWEVENT) renderer.invalidate();
      input.handleSdlEvent(event);
    }
    // Tested after the queue is drained and before the engine runs, so a quit event costs no
    // further frame.
    if (engine.quitRequested()) break;
    Uint64 now = SDL_GetPerformanceCounter();
    double elapsed = static_cast<double>(now - last) / ticksPerSecond;
    last = now;
    engine.frame(static_cast<float>(std::min(elapsed, kMaxFrameSeconds)));
    if (renderer.drawFrame(engine)) noteFramePresented(engine.log());
    // Sleep until the next frame is due or an event arrives, instead of spinning.
    double spent = static_cast<double>(SDL_GetPerformanceCounter() - now) / ticksPerSecond;
    // Truncated to whole milliseconds: with nothing spent the wait is 16 ms, and after a 20 ms
    // frame it is negative and skipped.
    int waitMs = static_cast<int>((kFrameSeconds - spent) * 1000);
    // With a null event SDL leaves the arrival in the queue, where the next pass polls it.
    if (waitMs > 0) SDL_WaitEventTimeout(nullptr, waitMs);
  }
  return engine.exitCode();
}

void runMessageLoop(WindowRenderer& renderer, const std::vector<std::string>& lines,
                    std::optional<long> maxFrames) {
  for (long frame = 0; !maxFrames || frame < *maxFrames; ++frame) {
    renderer.drawMessageScreen(lines);
    SDL_Event event;
    // A pass ends after one event or one timeout, so `maxFrames` counts both.
    if (!SDL_WaitEventTimeout(&event, static_cast<int>(kFrameSeconds * 1000))) continue;
    if (event.type == SDL_QUIT || event.type == SDL_KEYDOWN || event.type == SDL_CONTROLLERBUTTONDOWN) return;
    if (event.type == SDL_WINDOWEVENT) renderer.invalidate();
  }
}

}  // namespace engine
