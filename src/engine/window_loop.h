// The windowed front end: events, one engine frame per display frame, drawing only when something changed.
#pragma once

#include <optional>

#include "engine/engine.h"

namespace engine {

class WindowRenderer;

// Runs until the window is closed, the engine asks to quit or `maxFrames` frames have run. Frame time is the
// real time since the last frame, capped at 0.1 s. Returns the engine's exit code.
int runWindowLoop(Engine& engine, WindowRenderer& renderer, std::optional<long> maxFrames);

}  // namespace engine
