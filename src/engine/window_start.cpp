#include "engine/window_start.h"

#include <SDL.h>
#include <dlfcn.h>
#include <link.h>
#include <unistd.h>

#include <cstdlib>
#include <string>
#include <thread>

#include "engine/fonts.h"

namespace engine {

namespace {

bool rendererAsked(const char* name) {
  const char* driver = SDL_GetHint(SDL_HINT_RENDER_DRIVER);
  return driver && SDL_strcasecmp(driver, name) == 0;
}

// Without a graphics device Mesa draws OpenGL on the processor (llvmpipe).
bool openGlInSoftware() {
  return access("/dev/dri", F_OK) != 0;
}

// Loading llvmpipe (LLVM, mostly) is the larger part of the OpenGL renderer's start. Mesa finds it in
// LIBGL_DRIVERS_PATH or in the "dri" folder beside its EGL library; once loaded here, Mesa's own loading
// of the same file finds it done.
void preloadSoftwareOpenGl() {
  std::thread([] {
    std::string folder;
    if (const char* path = std::getenv("LIBGL_DRIVERS_PATH"); path && *path) {
      folder = std::string(path).substr(0, std::string(path).find(':'));
    } else if (void* egl = dlopen("libEGL_mesa.so.0", RTLD_LAZY | RTLD_LOCAL)) {
      char origin[4096] = "";
      if (dlinfo(egl, RTLD_DI_ORIGIN, origin) == 0) folder = std::string(origin) + "/dri";
    }
    // Mesa's own flags, so that its loading adds nothing; the driver stays loaded, as it would.
    if (!folder.empty()) dlopen((folder + "/swrast_dri.so").c_str(), RTLD_NOW | RTLD_GLOBAL);
  }).detach();
}

}  // namespace

void prepareWindowSystem() {
  // The game reads no typed text, so X's input method would only parse the locale's whole compose table
  // (25 ms) and hold back dead keys; a compose file the player chose is still read.
  setenv("XCOMPOSEFILE", "/dev/null", 0);
  // Without a graphics device SDL's own software renderer draws our pictures faster than OpenGL drawn on
  // the processor, is on screen sooner and needs a fifth of the memory; SDL_RENDER_DRIVER still chooses.
  if (!SDL_GetHint(SDL_HINT_RENDER_DRIVER) && openGlInSoftware())
    SDL_SetHint(SDL_HINT_RENDER_DRIVER, "software");
  if (rendererAsked("software")) {
    // Otherwise SDL tests for an OpenGL driver and shows the software renderer's picture through it,
    // loading the whole OpenGL stack for nothing.
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  } else if (openGlInSoftware()) {
    // Through GLX, SDL makes a context only to read the extensions before it makes its own; through EGL
    // it makes one. The picture is the same.
    SDL_SetHint(SDL_HINT_VIDEO_X11_FORCE_EGL, "1");
    // llvmpipe hands each frame to a thread per core; our frames are small, so handing them over costs
    // more than drawing them (walking on map 1: 64 % of a core with 15 threads, 33 % with two).
    setenv("LP_NUM_THREADS", "2", 0);
  }
}

void startWindowWorkers() {
  startSystemFontSearch();
  if ((windowFlagsForRenderer() & SDL_WINDOW_OPENGL) && openGlInSoftware()) preloadSoftwareOpenGl();
}

std::uint32_t windowFlagsForRenderer() {
  // SDL's offscreen and dummy displays have no OpenGL.
  const char* video = SDL_GetCurrentVideoDriver();
  const bool display = video && (SDL_strcmp(video, "x11") == 0 || SDL_strcmp(video, "wayland") == 0);
  const bool openGl = !SDL_GetHint(SDL_HINT_RENDER_DRIVER) || rendererAsked("opengl");
  return display && openGl ? SDL_WINDOW_OPENGL : 0;
}

}  // namespace engine
