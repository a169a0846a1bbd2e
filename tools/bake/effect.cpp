/*
 * Builds a sound effect from a text source by mixing its voices into one sample buffer. Lines are
 * read in order: a 'voice' line starts a new voice, and the tone and note settings after it change
 * that latest voice. A missing output name or a source without voices is rejected before mixing
 * starts.
 */
#include "effect.h"

#include <cmath>
#include <optional>

#include "output_files.h"
#include "synth.h"

namespace bake {

namespace {

struct Voice {
  Tone tone;
  Note note;
  double at = 0;
};

}  // namespace

SoundOutput bakeEffect(const SourceFile& file) {
  std::optional<std::string> path;
  std::vector<Voice> voices;
  for (const SourceLine& line : file.lines()) {
    const std::string& name = line.words[0];
    if (name == "out") {
      file.expectArguments(line, 1, 1);
      if (path) file.fail(line, "a sound source writes one file");
      path = checkedResourcePath(file, line, line.words[1], "Sound/");
    } else if (name == "voice") {
      file.expectArguments(line, 1, 1);
      voices.emplace_back().tone.wave = parseWave(file, line, 1);
    } else if (voices.empty()) {
      // Besides reporting the misplaced line, this branch guarantees that voices.back() exists in
      // the ones below.
      file.fail(line, "'" + name + "' belongs to a voice: start one with 'voice WAVE'");
    } else if (name == "at" || name == "length") {
      file.expectArguments(line, 1, 1);
      double seconds = file.number(line, 1);
      if (seconds < 0 || seconds > 10) file.fail(line, "'" + name + "' runs from 0 to 10 seconds");
      (name == "at" ? voices.back().at : voices.back().note.seconds) = seconds;
    } else if (name == "freq") {
      file.expectArguments(line, 1, 2);
      Note& note = voices.back().note;
      for (std::size_t word = 1; word < line.words.size(); ++word) {
        if (!parseFrequency(line.words[word], word == 1 ? note.startHz : note.endHz))
          file.fail(line, "bad frequency '" + line.words[word] + "' (Hz below 11025, or a note such as A4)");
      }
      // With one frequency the pitch stays put: 'freq 440' sets both ends to 440, while 'freq 440
      // 220' ends at 220.
      if (line.words.size() == 2) note.endHz = note.startHz;
    } else if (!parseToneLine(file, line, voices.back().tone)) {
      file.fail(line, "unknown command '" + name + "'");
    }
  }
  if (!path) throw SourceError(file.name(), 0, "no 'out' line names the sound to write");
  if (voices.empty()) throw SourceError(file.name(), 0, "no voices");
  SoundOutput out{*path, {}};
  for (Voice& voice : voices) {
    voice.note.at = static_cast<std::size_t>(std::lround(voice.at * kSampleRate));
    addNote(voice.tone, voice.note, out.samples, false);
  }
  // Runs once over the full mix, since overlapping voices can add up beyond what each reaches
  // alone.
  limit(out.samples);
  return out;
}

}  // namespace bake
