/*
 * Builds a WAV file in memory: a 44-byte header with sizes derived from the sample count, then the
 * samples as 16-bit integers.
 */
#include "sound.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "synth.h"

namespace bake {

namespace {

void put(std::string& out, std::uint32_t value, int bytes) {
  // Lowest byte first, as RIFF requires, whatever the host's byte order: 22050 (0x5622) becomes 22
  // 56 00 00.
  for (int i = 0; i < bytes; ++i) out += static_cast<char>((value >> (8 * i)) & 0xff);
}

}  // namespace

std::string encodeWav(const std::vector<float>& samples) {
  auto dataBytes = static_cast<std::uint32_t>(samples.size() * 2);
  std::string out;
  out.reserve(44 + dataBytes);
  out += "RIFF";
  // Counts only what follows this field, so 8 bytes less than the whole file.
  put(out, 36 + dataBytes, 4);
  out += "WAVEfmt ";
  put(out, 16, 4);  // format chunk size
  put(out, 1, 2);   // PCM
  put(out, 1, 2);   // mono
  put(out, kSampleRate, 4);
  put(out, kSampleRate * 2, 4);  // bytes per second
  put(out, 2, 2);                // bytes per frame
  put(out, 16, 2);               // bits per sample
  out += "data";
  put(out, dataBytes, 4);
  for (float sample : samples) {
    // Clamping first keeps the cast in range: 1.5 gives 32767, -1.5 gives -32767.
    auto value = static_cast<std::int16_t>(std::lround(std::clamp(sample, -1.0f, 1.0f) * 32767.0f));
    put(out, static_cast<std::uint16_t>(value), 2);
  }
  return out;
}

}  // namespace bake
