// Engine-private: what lets a window show its first frame soon. SDL and the libraries below it do work
// the game never uses unless told otherwise, and some of the rest can run on workers while the game boots.
#pragma once

#include <cstdint>

namespace engine {

// Settings for SDL and the libraries it starts: before SDL's video starts and before any other thread.
void prepareWindowSystem();
// Work for the window, on workers, once SDL's video has started (it sets the locale): the search for fonts,
// and the loading of the OpenGL driver when it draws in software.
void startWindowWorkers();
// The flags of a window made for the renderer SDL is going to choose, so that it is not made again.
std::uint32_t windowFlagsForRenderer();

}  // namespace engine
