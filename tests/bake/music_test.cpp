/*
 * Bakes short scores from strings and compares the samples or the error text. Most bodies are put
 * behind a shared header by music, and musicError turns a thrown SourceError into a string so that
 * faults can be listed in a table. Notation is mostly checked by baking two spellings of one tune
 * and requiring equal samples, which avoids storing any expected audio.
 */
#include "music.h"

#include <gtest/gtest.h>

#include <cmath>

#include "synth.h"

namespace bake {
namespace {

constexpr const char* kHeader =
    "out Sound/Music/test\n"
    "tempo 120\n"
    "instrument lead square\n"
    "env 0 0 1 0.1\n"
    "instrument bass triangle\n";

SoundOutput music(const std::string& body) {
  return bakeMusic(SourceFile("song.mus", kHeader + body));
}

std::string musicError(const std::string& body) {
  try {
    music(body);
  } catch (const SourceError& e) {
    return e.what();
  }
  // Returned when nothing was thrown, so a score accepted by mistake shows up as a mismatch in the
  // table.
  return "no error";
}

TEST(BakeMusic, ReadsLengths) {
  struct Case {
    const char* text;
    int ticks;
  };
  // A whole note is 192 ticks and a dot adds half: "8." is 24 + 12 = 36, and "4.+16" is 72 + 12 =
  // 84. A result of 0 marks text that is no length, such as a second dot or a dangling plus.
  const Case cases[] = {{"1", 192},    {"4", 48}, {"32", 6},  {"8.", 36}, {"2.", 144}, {"2+8", 120},
                        {"4.+16", 84}, {"3", 0},  {"4..", 0}, {"+4", 0},  {"4+", 0}};
  for (const Case& c : cases) EXPECT_EQ(parseLength(c.text), c.ticks) << c.text;
}

TEST(BakeMusic, ALoopHoldsExactlyItsBars) {
  // Four quarter notes at 120 beats a minute last two seconds.
  SoundOutput out = music("voice lead\nC4 4 E4 4 G4 4 r 4\n");
  EXPECT_EQ(out.path, "Sound/Music/test");
  EXPECT_EQ(out.samples.size(), 2u * kSampleRate);
}

TEST(BakeMusic, RepeatsPhrasesAndRememberedLengthsExpandToTheSameNotes) {
  SoundOutput written = music("voice lead\nC4 8 D4 8 C4 8 D4 8 C4 8 D4 8 E4 4\n");
  // A note without a length takes the one before it, so the D4 in "C4 8 D4" is an eighth too. Bar
  // lines add no time, and a phrase may be played inside a repeat.
  const char* shorthands[] = {
      "voice lead\n[ C4 8 D4 ] x3 E4 4\n",
      "phrase cd\nC4 8 D4 8\nvoice lead\n$cd | $cd $cd | E4 4\n",
      "phrase cd\nC4 8 D4\nvoice lead\n[ $cd ] x3\nE4 4\n",
      "voice lead\n[ [ C4 8 D4 8 ] x1 ] x3 E4 4\n",
  };
  for (const char* body : shorthands) EXPECT_EQ(music(body).samples, written.samples) << body;
}

TEST(BakeMusic, ABracketWithoutACountPlaysTwice) {
  EXPECT_EQ(music("voice lead\n[ C4 4 ] E4 2\n").samples, music("voice lead\nC4 4 C4 4 E4 2\n").samples);
}

TEST(BakeMusic, ALoopWrapsTheLastNoteTailToItsStart) {
  // The last note is held to the loop's end; its release wraps into the opening rest.
  std::string body = "instrument held square\ngate 1\nenv 0 0 1 0.1\nvoice held\nr 4 C4 4\n";
  SoundOutput looped = music(body);
  // The score opens with a rest, so sound this early can only come from the wrapped release.
  EXPECT_NE(looped.samples[10], 0.0f);
  SoundOutput once = bakeMusic(SourceFile("song.mus", std::string(kHeader) + "loop off\n" + body));
  EXPECT_EQ(once.samples[10], 0.0f);
  // With the loop off the release has nowhere to wrap, so the output grows by its 0.1 seconds,
  // rounded up to a whole sample.
  EXPECT_EQ(once.samples.size(),
            looped.samples.size() + static_cast<std::size_t>(std::ceil(0.1 * kSampleRate)));
}

TEST(BakeMusic, SwitchesInstrumentsWithinAVoice) {
  EXPECT_NE(music("voice lead\nC4 4 @bass C4 4\n").samples, music("voice lead\nC4 4 C4 4\n").samples);
  // Switching before the first note must leave no trace of the lead instrument the voice began
  // with.
  EXPECT_EQ(music("voice lead\n@bass C4 2\n").samples, music("voice bass\nC4 2\n").samples);
}

TEST(BakeMusic, ReportsBadScoresByLine) {
  struct Case {
    const char* body;
    const char* error;
  };
  const Case cases[] = {
      {"voice lead\nC4 4 H4 4\n",
       "song.mus:7: unknown note 'H4' (expected a name such as C4, F#3, Bb2, or r)"},
      {"voice lead\nC4 5\n", "song.mus:7: bad length '5' (1, 2, 4, 8, 16 or 32, dotted, joined with +)"},
      {"voice lead\nC4 1\nvoice bass\nC4 2\n",
       "song.mus:8: the voice lasts 96 ticks but the first voice 192 (192 a whole note)"},
      {"voice drums\n", "song.mus:6: no instrument named 'drums'"},
      {"voice lead\n@drums C4\n", "song.mus:7: no instrument named 'drums'"},
      {"voice lead\n$intro\n", "song.mus:7: no phrase named 'intro'"},
      {"phrase a\n$a\nvoice lead\n$a\n", "song.mus:7: phrases nest too deep (a phrase that plays itself?)"},
      {"voice lead\n[ C4 4\n", "song.mus:7: '[' has no matching ']'"},
      {"voice lead\nC4 4 ]\n", "song.mus:7: ']' without a '['"},
      {"voice lead\n[ C4 4 ] x0\n", "song.mus:7: bad repeat count 'x0'"},
      {"voice lead\nr 4\nduty 0.5\n",
       "song.mus:8: unknown note 'duty' (expected a name such as C4, F#3, Bb2, or r)"},
      {"tempo 500\n", "song.mus:6: tempo runs from 30 to 300 beats a minute"},
      {"instrument lead sine\n", "song.mus:6: instrument 'lead' is already defined"},
      {"loop maybe\n", "song.mus:6: 'loop' is 'on' or 'off'"},
      {"instrument pad sine\nreverb 2\n", "song.mus:7: unknown instrument setting 'reverb'"},
      {"tempo 90\nC4 4\n", "song.mus:7: unknown command 'C4'"},
      {"", "song.mus: no voices"},
  };
  for (const Case& c : cases) EXPECT_EQ(musicError(c.body), c.error) << c.body;
}

}  // namespace
}  // namespace bake
