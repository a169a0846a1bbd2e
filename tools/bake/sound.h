// What a sound source bakes to: mono samples at kSampleRate, written as a 16-bit WAV.
#pragma once

#include <string>
#include <vector>

namespace bake {

struct SoundOutput {
  std::string path;  // resource path under Sound/
  std::vector<float> samples;
};

// A 16-bit mono PCM WAV file of the samples (clamped to -1..1).
std::string encodeWav(const std::vector<float>& samples);

}  // namespace bake
