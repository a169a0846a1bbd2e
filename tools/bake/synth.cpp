/*
 * Reads the settings of a tone from source lines and renders notes with it into a buffer of float
 * samples. The parse functions fill a Tone and turn note names into pitches; addNote then computes
 * each sample from pitch, waveform and envelope and adds it to what the mix already holds. Sums
 * may pass 1 while notes pile up, so limit belongs after the last note: run earlier, it would bend
 * some notes before the others were added.
 */
#include "synth.h"

#include <cmath>
#include <cstdint>
#include <numbers>

namespace bake {

namespace {

double semitones(double offset) {
  return std::exp2(offset / 12.0);
}

// Level at `t` seconds for a note released at `hold`. The release fades from whatever level was
// reached by then, not from the sustain level: with an attack of 0.1 and a hold of 0.05 it starts
// at 0.5. A stage of zero length is skipped by its comparison, so nothing divides by zero.
double envelopeAt(const Envelope& env, double t, double hold) {
  auto sustained = [&](double time) {
    if (time < env.attack) return time / env.attack;
    double intoDecay = time - env.attack;
    if (intoDecay < env.decay) return 1.0 - (1.0 - env.sustain) * intoDecay / env.decay;
    return env.sustain;
  };
  if (t < hold) return sustained(t);
  if (env.release <= 0) return 0;
  return sustained(hold) * std::max(0.0, 1.0 - (t - hold) / env.release);
}

// A 15-bit feedback shift register, as old sound chips made their noise: the same seed gives the same hiss.
class Noise {
 public:
  double next() {
    // The two lowest bits feed bit 14. The seed must not be zero, since a zero state would only
    // ever produce zero again.
    std::uint16_t bit = (state_ ^ (state_ >> 1)) & 1;
    state_ = static_cast<std::uint16_t>((state_ >> 1) | (bit << 14));
    return (state_ & 1) ? 1.0 : -1.0;
  }

 private:
  std::uint16_t state_ = 0x4a3d;
};

}  // namespace

Wave parseWave(const SourceFile& file, const SourceLine& line, std::size_t word) {
  const std::string& name = line.words.at(word);
  if (name == "square") return Wave::Square;
  if (name == "triangle") return Wave::Triangle;
  if (name == "sine") return Wave::Sine;
  if (name == "noise") return Wave::Noise;
  file.fail(line, "unknown wave '" + name + "' (expected square, triangle, sine or noise)");
}

bool parseNote(const std::string& text, double& hz) {
  static constexpr int kSteps[] = {9, 11, 0, 2, 4, 5, 7};  // semitones of A B C D E F G above C
  if (text.empty() || text[0] < 'A' || text[0] > 'G') return false;
  int step = kSteps[text[0] - 'A'];
  std::size_t i = 1;
  if (i < text.size() && (text[i] == '#' || text[i] == 'b')) step += text[i++] == '#' ? 1 : -1;
  // Exactly one octave digit must be left, so "A", "A#" and "A10" all fail, with `hz` untouched.
  if (i + 1 != text.size() || text[i] < '0' || text[i] > '9') return false;
  // Octaves start at C, and A4 gives 12 * 5 + 9 = 69, the 440 Hz reference below. A flat may cross
  // the octave: Cb4 is 59, the same as B3.
  int midi = 12 * (text[i] - '0' + 1) + step;
  hz = 440.0 * semitones(midi - 69);
  return true;
}

bool parseFrequency(const std::string& text, double& hz) {
  if (parseNote(text, hz)) return true;
  char* end = nullptr;
  hz = std::strtod(text.c_str(), &end);
  // Unlike parseNote, this has already overwritten `hz` when it returns false. The range test also
  // turns away the "nan" and "inf" that strtod accepts.
  return !text.empty() && *end == '\0' && hz > 0 && hz < kSampleRate / 2.0;
}

bool parseToneLine(const SourceFile& file, const SourceLine& line, Tone& tone) {
  const std::string& name = line.words[0];
  auto fraction = [&](std::size_t word) {
    double value = file.number(line, word);
    if (value < 0 || value > 1) file.fail(line, "'" + name + "' values run from 0 to 1");
    return value;
  };
  auto seconds = [&](std::size_t word) {
    double value = file.number(line, word);
    if (value < 0 || value > 60) file.fail(line, "times run from 0 to 60 seconds");
    return value;
  };
  if (name == "duty") {
    file.expectArguments(line, 1, 1);
    tone.duty = fraction(1);
  } else if (name == "volume") {
    file.expectArguments(line, 1, 1);
    tone.volume = fraction(1);
  } else if (name == "env") {
    file.expectArguments(line, 4, 4);
    // All four values are read, left to right, before the assignment, so a bad one leaves the old
    // envelope in place.
    tone.envelope = {seconds(1), seconds(2), fraction(3), seconds(4)};
  } else if (name == "vibrato") {
    file.expectArguments(line, 2, 2);
    tone.vibratoRate = file.number(line, 1);
    tone.vibratoDepth = file.number(line, 2);
  } else if (name == "slide") {
    file.expectArguments(line, 2, 2);
    tone.slide = file.number(line, 1);
    tone.slideTime = seconds(2);
  } else if (name == "arp") {
    file.expectArguments(line, 2, 16);
    tone.arpeggioStep = seconds(1);
    // seconds() lets 0 through, but addNote divides by this step.
    if (tone.arpeggioStep <= 0) file.fail(line, "an arpeggio step takes some time");
    tone.arpeggio.clear();
    for (std::size_t i = 2; i < line.words.size(); ++i) tone.arpeggio.push_back(file.integer(line, i));
  } else {
    return false;
  }
  return true;
}

void addNote(const Tone& tone, const Note& note, std::vector<float>& mix, bool wrap) {
  double total = note.seconds + tone.envelope.release;
  auto count = static_cast<std::size_t>(std::ceil(total * kSampleRate));
  if (!wrap && mix.size() < note.at + count) mix.resize(note.at + count, 0.0f);
  // Only a wrapping caller can get past the resize with an empty mix, and the modulo below would
  // then divide by zero. When wrapping, the mix must already have the length of the loop.
  if (mix.empty()) return;
  Noise noise;
  double noiseLevel = noise.next();
  double phase = 0;
  for (std::size_t i = 0; i < count; ++i) {
    double t = static_cast<double>(i) / kSampleRate;
    double sweep = note.seconds > 0 ? std::min(t / note.seconds, 1.0) : 1.0;
    // The sweep is even in pitch rather than in Hz: from 220 to 880 it passes 440 halfway. Both
    // ends must be above zero for the ratio to work.
    double hz = note.startHz * std::pow(note.endHz / note.startHz, sweep);
    double offset = tone.slideTime > 0 ? tone.slide * std::min(t / tone.slideTime, 1.0) : tone.slide;
    if (tone.vibratoDepth != 0)
      offset += tone.vibratoDepth * std::sin(2 * std::numbers::pi * tone.vibratoRate * t);
    if (!tone.arpeggio.empty())
      offset += tone.arpeggio[static_cast<std::size_t>(t / tone.arpeggioStep) % tone.arpeggio.size()];
    hz *= semitones(offset);

    double value = 0;
    switch (tone.wave) {
      case Wave::Square:
        value = phase < tone.duty ? 1 : -1;
        break;
      case Wave::Triangle:
        // Falls from 1 at phase 0 to -1 at 0.5 and climbs back, so cycles join without a jump.
        value = 4 * std::abs(phase - 0.5) - 1;
        break;
      case Wave::Sine:
        value = std::sin(2 * std::numbers::pi * phase);
        break;
      case Wave::Noise:
        value = noiseLevel;
        break;
    }
    // Phase is accumulated, not worked out from `t`, so a change of pitch bends the wave without
    // breaking it.
    phase += hz / kSampleRate;
    if (phase >= 1) {
      phase -= std::floor(phase);
      // Noise holds one level for a whole cycle, so a higher pitch changes it more often and
      // sounds brighter.
      if (tone.wave == Wave::Noise) noiseLevel = noise.next();
    }
    std::size_t at = note.at + i;
    // A tail longer than the loop goes round more than once, adding to itself.
    if (wrap) at %= mix.size();
    mix[at] += static_cast<float>(value * tone.volume * envelopeAt(tone.envelope, t, note.seconds));
  }
}

void limit(std::vector<float>& mix) {
  constexpr float kKnee = 0.8f;
  for (float& sample : mix) {
    float size = std::abs(sample);
    if (size <= kKnee) continue;
    // Samples up to the knee pass unchanged. Above it tanh starts with slope 1, so the curve joins
    // without a corner: a size of 1.0 gives over = 1 and comes out near 0.95, and larger sizes
    // approach 1.
    float over = (size - kKnee) / (1 - kKnee);
    sample = std::copysign(kKnee + (1 - kKnee) * std::tanh(over), sample);
  }
}

}  // namespace bake
