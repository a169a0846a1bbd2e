// Sound-effect recipes: a few voices, each a tone with a start, a length and a pitch sweep.
#pragma once

#include "sound.h"
#include "source_file.h"

namespace bake {

SoundOutput bakeEffect(const SourceFile& file);

}  // namespace bake
