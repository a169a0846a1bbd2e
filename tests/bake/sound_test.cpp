/*
 * Checks the sound baker from note names to finished samples. Recipe text goes in as an in-memory
 * SourceFile, bakeEffect turns it into a path and float samples, and the tests measure peaks and
 * zero crossings instead of comparing stored audio. The WAV encoder is tested apart, on four
 * hand-picked samples.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

#include "effect.h"
#include "synth.h"

namespace bake {
namespace {

// Returns the message of the SourceError a recipe raises. A recipe that bakes gives "no error",
// which matches no expected message, so a missing error fails the comparison.
std::string effectError(const std::string& text) {
  try {
    bakeEffect(SourceFile("fx.sfx", text));
  } catch (const SourceError& e) {
    return e.what();
  }
  return "no error";
}

TEST(BakeSynth, NamesNotesOnEqualTemperament) {
  struct Case {
    const char* name;
    double hz;
  };
  // A4 is 440 Hz and a semitone multiplies by the twelfth root of two: C4 lies nine below, 440 *
  // 2^(-9/12) = 261.6256. C#4 and Db4 name the same key.
  const Case cases[] = {{"A4", 440.0},     {"A5", 880.0},     {"C4", 261.6256}, {"C#4", 277.1826},
                        {"Db4", 277.1826}, {"Bb2", 116.5409}, {"C0", 16.3516},  {"C9", 8372.018}};
  for (const Case& c : cases) {
    double hz = 0;
    ASSERT_TRUE(parseNote(c.name, hz)) << c.name;
    EXPECT_NEAR(hz, c.hz, 0.001) << c.name;
  }
  double hz = 0;
  for (const char* bad : {"H4", "C", "C#", "C10", "c4", "C4x", "440", ""})
    EXPECT_FALSE(parseNote(bad, hz)) << bad;
  EXPECT_TRUE(parseFrequency("440", hz));
  EXPECT_DOUBLE_EQ(hz, 440);
  EXPECT_FALSE(parseFrequency("12000", hz)) << "above half the sample rate";
  EXPECT_FALSE(parseFrequency("-5", hz));
}

TEST(BakeSynth, EncodesSixteenBitMonoWav) {
  std::string wav = encodeWav({0.0f, 1.0f, -1.0f, 2.0f});
  ASSERT_EQ(wav.size(), 44u + 8u);
  EXPECT_EQ(wav.substr(0, 4), "RIFF");
  EXPECT_EQ(wav.substr(8, 8), "WAVEfmt ");
  auto u32 = [&](std::size_t at) {
    std::uint32_t v = 0;
    // Copying the bytes avoids an unaligned read; the value comes out right on a little-endian
    // host, which matches the byte order of WAV.
    std::memcpy(&v, wav.data() + at, 4);
    return v;
  };
  auto i16 = [&](std::size_t at) {
    std::int16_t v = 0;
    std::memcpy(&v, wav.data() + at, 2);
    return v;
  };
  EXPECT_EQ(u32(4), 44u);      // RIFF size: everything after this field
  EXPECT_EQ(i16(22), 1);       // mono
  EXPECT_EQ(u32(24), 22050u);  // sample rate
  EXPECT_EQ(i16(34), 16);      // bits per sample
  EXPECT_EQ(u32(40), 8u);      // data bytes
  EXPECT_EQ(i16(44), 0);
  EXPECT_EQ(i16(46), 32767);
  // -1.0 maps to -32767 rather than -32768, so both signs scale by the same factor.
  EXPECT_EQ(i16(48), -32767);
  EXPECT_EQ(i16(50), 32767) << "out-of-range samples are clamped";
}

TEST(BakeEffect, RendersVoicesAtTheirStartsAndLengths) {
  SoundOutput out = bakeEffect(SourceFile("fx.sfx",
                                          "out Sound/Effect/130\n"
                                          "voice square\nlength 0.1\nenv 0 0 1 0.05\nfreq 440\n"
                                          "voice noise\nat 0.2\nlength 0.05\nenv 0 0 1 0\nvolume 0.3\n"));
  EXPECT_EQ(out.path, "Sound/Effect/130");
  // The noise starts at 0.2 s, lasts 0.05 s and has no release, so the sound ends at 0.25 s. At
  // 22050 Hz that is 5512.5 samples, rounded to 5513.
  ASSERT_EQ(out.samples.size(), static_cast<std::size_t>(std::lround(0.25 * kSampleRate)));
  auto loudest = [&](double from, double to) {
    float peak = 0;
    for (auto i = static_cast<std::size_t>(from * kSampleRate);
         i < static_cast<std::size_t>(to * kSampleRate); ++i)
      peak = std::max(peak, std::abs(out.samples[i]));
    return peak;
  };
  EXPECT_NEAR(loudest(0.0, 0.1), 0.5, 1e-4) << "the default volume is 0.5";
  // The first voice runs 0.1 s plus 0.05 s of release, to 0.15 s; the window opens a little later
  // and wants exact zeros.
  EXPECT_EQ(loudest(0.16, 0.2), 0.0f) << "silent between the first voice's release and the second voice";
  EXPECT_NEAR(loudest(0.2, 0.25), 0.3, 1e-4);
}

TEST(BakeEffect, SweepsPitchFromTheFirstFrequencyToTheSecond) {
  // Count rising zero crossings of a square wave in each half: the falling sweep has fewer later.
  SoundOutput out =
      bakeEffect(SourceFile("fx.sfx", "out Sound/x\nvoice square\nlength 1\nenv 0 0 1 0\nfreq 800 200\n"));
  auto cycles = [&](std::size_t from, std::size_t to) {
    int count = 0;
    for (std::size_t i = from + 1; i < to; ++i) count += out.samples[i - 1] < 0 && out.samples[i] > 0;
    return count;
  };
  std::size_t half = out.samples.size() / 2;
  // Integrating 800 * 4^-t gives 800 / ln 4 * 0.5 = 288.5 cycles up to half a second and half as
  // many after it, hence 289 and 144.
  int first = cycles(0, half), second = cycles(half, out.samples.size());
  // An exponential sweep from 800 to 200 Hz: 800 to 400 in the first half second, 400 to 200 in the second.
  EXPECT_NEAR(first, 289, 2);
  EXPECT_NEAR(second, 144, 2);
}

TEST(BakeEffect, ReportsBadRecipesByLine) {
  struct Case {
    const char* text;
    const char* error;
  };
  // The number after the file name is the line of the offending command, counted from 1. The last
  // case has none because the fault belongs to the whole recipe.
  const Case cases[] = {
      {"out Sound/x\nvoice saw\n", "fx.sfx:2: unknown wave 'saw' (expected square, triangle, sine or noise)"},
      {"out Sound/x\nfreq 440\n", "fx.sfx:2: 'freq' belongs to a voice: start one with 'voice WAVE'"},
      {"out Sound/x\nvoice sine\nfreq Z4\n",
       "fx.sfx:3: bad frequency 'Z4' (Hz below 11025, or a note such as A4)"},
      {"out Sound/x\nvoice sine\nvolume 2\n", "fx.sfx:3: 'volume' values run from 0 to 1"},
      {"out Sound/x\nvoice sine\nenv 0.1 0.1 0.5\n", "fx.sfx:3: 'env' takes 4 values, got 3"},
      {"out Sound/x\nvoice sine\nlength soon\n", "fx.sfx:3: bad number 'soon'"},
      {"out Sound/x\nvoice sine\nwobble 3\n", "fx.sfx:3: unknown command 'wobble'"},
      {"out Img/x\n", "fx.sfx:1: bad output path 'Img/x': it must lie under Sound/"},
      {"voice sine\n", "fx.sfx: no 'out' line names the sound to write"},
  };
  for (const Case& c : cases) EXPECT_EQ(effectError(c.text), c.error) << c.text;
}

}  // namespace
}  // namespace bake
