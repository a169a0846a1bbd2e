// The chiptune voice both sound effects and music are made of: one oscillator through an ADSR envelope.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "source_file.h"

namespace bake {

inline constexpr int kSampleRate = 22050;

enum class Wave { Square, Triangle, Sine, Noise };

struct Envelope {
  double attack = 0.005;  // seconds from silence to full
  double decay = 0.05;    // seconds from full to the sustain level
  double sustain = 0.7;   // level held while the note is on, 0..1
  double release = 0.05;  // seconds from the note's end to silence
};

struct Tone {
  Wave wave = Wave::Square;
  double duty = 0.5;  // square only: the part of each cycle that is high
  Envelope envelope;
  double volume = 0.5;
  double vibratoRate = 0;     // Hz
  double vibratoDepth = 0;    // semitones
  double slide = 0;           // semitones the pitch glides by after the note starts...
  double slideTime = 0;       // ...over this many seconds (then it holds)
  double arpeggioStep = 0;    // seconds per arpeggio step
  std::vector<int> arpeggio;  // semitone offsets cycled while the note sounds
};

// Reads a line that sets one property of a tone (duty, env, volume, vibrato, slide, arp).
// False when the line's first word is not one of these.
bool parseToneLine(const SourceFile& file, const SourceLine& line, Tone& tone);
// "square", "triangle", "sine" or "noise"; fails on the line otherwise.
Wave parseWave(const SourceFile& file, const SourceLine& line, std::size_t word);
// A note name ("A4", "C#5", "Bb2", octaves 0 to 9) as its pitch in Hz; false when the text is not one.
bool parseNote(const std::string& text, double& hz);
// A note name or a frequency in Hz below half the sample rate ("440").
bool parseFrequency(const std::string& text, double& hz);

struct Note {
  double startHz = 440;
  double endHz = 440;    // the pitch sweeps from startHz to endHz while the note is on
  double seconds = 0.1;  // how long the note is on, before its release
  std::size_t at = 0;    // first sample
};

// Adds the note to `mix`. With `wrap`, samples past the end wrap round to the start (a seamless loop);
// otherwise the mix grows to hold the whole release.
void addNote(const Tone& tone, const Note& note, std::vector<float>& mix, bool wrap);

// Limits the mix to -1..1 with a soft knee, so loud chords bend instead of clipping harshly.
void limit(std::vector<float>& mix);

}  // namespace bake
