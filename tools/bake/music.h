// Music sources: instruments, reusable phrases and voices written in a small note notation.
#pragma once

#include "sound.h"
#include "source_file.h"

namespace bake {

// A whole note lasts this many ticks; every written length is a whole number of them.
inline constexpr int kTicksPerWhole = 192;

// Ticks of a length token: "4" a quarter, "8." a dotted eighth, "2+8" a half tied to an eighth.
// Zero when the text is not a length.
int parseLength(const std::string& text);

// A looping track's samples hold exactly one pass of the loop, the notes' tails wrapped round to its start.
SoundOutput bakeMusic(const SourceFile& file);

}  // namespace bake
