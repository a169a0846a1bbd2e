#pragma once

namespace app {

// The game's version, from the build.
const char* version();

}  // namespace app
