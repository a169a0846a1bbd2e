// The windowed front end: events, one engine frame per display frame, drawing only when something changed.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/engine.h"

namespace engine {

class WindowRenderer;

// Runs until the window is closed, the engine asks to quit or `maxFrames` frames have run. Frame time is the
// real time since the last frame, capped at 0.1 s. Returns the engine's exit code.
int runWindowLoop(Engine& engine, WindowRenderer& renderer, std::optional<long> maxFrames);

// Logs "first frame presented after N ms" (info, area "window"), N counted from the start of the process,
// the first time it is called in the process: call it when a window has presented a frame.
void noteFramePresented(Log& log);

// Shows lines of plain text until a key goes down or the window is closed (or `maxFrames` frames pass).
void runMessageLoop(WindowRenderer& renderer, const std::vector<std::string>& lines,
                    std::optional<long> maxFrames);

}  // namespace engine
