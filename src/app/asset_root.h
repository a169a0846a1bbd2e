// Where the game finds its assets when the command line does not say.
#pragma once

#include <filesystem>

namespace app {

// The asset folder for the rpg binary at `executable`: the checkout's assets for a binary inside the build
// folder it was built in, else the installed share folder next to the binary's bin folder, so an installed
// game found under any prefix (moved or unpacked elsewhere) still finds its assets.
std::filesystem::path defaultAssetFolder(const std::filesystem::path& executable);

// The running program's own file (empty when the system cannot say).
std::filesystem::path runningExecutable();

}  // namespace app
