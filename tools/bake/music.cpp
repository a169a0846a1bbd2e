/*
 * Turns a music source into one track of samples. A first pass over the lines collects settings,
 * instruments and unplayed note tokens for phrases and voices. Each voice is then played from tick
 * 0 into a shared list of events, expanding phrases and repeats on the way. Last, the events'
 * ticks become seconds and sample positions and are mixed into one buffer. Because playing starts
 * only after the last line is read, notes may name phrases and instruments defined further down.
 */
#include "music.h"

#include <cctype>
#include <cmath>
#include <map>
#include <optional>

#include "output_files.h"
#include "synth.h"

namespace bake {

namespace {

constexpr int kMaxRepeat = 64;
// A voice plays at depth 0, so 16 phrases can nest inside one another; this also stops a phrase
// that plays itself.
constexpr int kMaxPhraseDepth = 16;

// The line travels with the word so that an error found while playing a phrase is reported where
// the phrase was written, not where it was called.
struct Token {
  std::string text;
  const SourceLine* line;
};

struct Instrument {
  Tone tone;
  double gate = 0.9;  // the part of its written length a note is held
};

struct Event {
  const Instrument* instrument;
  double hz;
  // The full written length; the gate is applied only when the event is mixed.
  long ticks;
  long start;
};

// Where a voice has got to while its notes are read.
struct Cursor {
  const Instrument* instrument;
  long clock = 0;
  int length = kTicksPerWhole / 4;  // a note without a length keeps the one before
};

struct Voice {
  const SourceLine* line;
  std::string instrument;
  std::vector<Token> tokens;
};

class MusicParser {
 public:
  explicit MusicParser(const SourceFile& file) : file_(file) {}
  SoundOutput bake();

 private:
  void command(const SourceLine& line);
  void play(const std::vector<Token>& tokens, Cursor& cursor, std::vector<Event>& events, int depth) const;

  const SourceFile& file_;
  std::optional<std::string> path_;
  double tempo_ = 120;
  bool loop_ = true;
  std::map<std::string, Instrument> instruments_;
  std::map<std::string, std::vector<Token>> phrases_;
  std::vector<Voice> voices_;
  // Points into a std::map, whose entries stay put as others are added. At most one of this and
  // writing_ is set, which decides how a line that is no command is read.
  Instrument* tuning_ = nullptr;           // the instrument whose lines are being read
  std::vector<Token>* writing_ = nullptr;  // the phrase or voice whose notes are being read
};

void MusicParser::command(const SourceLine& line) {
  const std::string& name = line.words[0];
  // Ends the open instrument, phrase or voice. Each command that may follow such a block goes
  // through here, so a stale pointer can't collect the next block's lines.
  auto block = [&](std::size_t args) {
    file_.expectArguments(line, args, args);
    tuning_ = nullptr;
    writing_ = nullptr;
  };
  if (name == "out") {
    block(1);
    if (path_) file_.fail(line, "a music source writes one file");
    path_ = checkedResourcePath(file_, line, line.words[1], "Sound/");
  } else if (name == "tempo") {
    block(1);
    tempo_ = file_.number(line, 1);
    if (tempo_ < 30 || tempo_ > 300) file_.fail(line, "tempo runs from 30 to 300 beats a minute");
  } else if (name == "loop") {
    block(1);
    if (line.words[1] != "on" && line.words[1] != "off") file_.fail(line, "'loop' is 'on' or 'off'");
    loop_ = line.words[1] == "on";
  } else if (name == "instrument") {
    block(2);
    auto [it, added] = instruments_.try_emplace(line.words[1]);
    if (!added) file_.fail(line, "instrument '" + line.words[1] + "' is already defined");
    it->second.tone.wave = parseWave(file_, line, 2);
    tuning_ = &it->second;
  } else if (name == "phrase") {
    block(1);
    auto [it, added] = phrases_.try_emplace(line.words[1]);
    if (!added) file_.fail(line, "phrase '" + line.words[1] + "' is already defined");
    writing_ = &it->second;
  } else if (name == "voice") {
    block(1);
    // The instrument must be defined above the voice, unlike one named with '@', which is looked
    // up while playing.
    if (!instruments_.count(line.words[1])) file_.fail(line, "no instrument named '" + line.words[1] + "'");
    voices_.push_back({&line, line.words[1], {}});
    writing_ = &voices_.back().tokens;
  } else if (tuning_ && name == "gate") {
    file_.expectArguments(line, 1, 1);
    tuning_->gate = file_.number(line, 1);
    if (tuning_->gate <= 0 || tuning_->gate > 1) file_.fail(line, "'gate' runs from above 0 to 1");
  } else if (tuning_) {
    if (!parseToneLine(file_, line, tuning_->tone))
      file_.fail(line, "unknown instrument setting '" + name + "'");
  } else if (writing_) {
    // The first word is music too, so the whole line is taken.
    for (const std::string& word : line.words) writing_->push_back({word, &line});
  } else {
    file_.fail(line, "unknown command '" + name + "'");
  }
}

// Appends the tokens' events and advances the cursor. Phrases and repeats recurse with the same
// cursor, so an instrument or length set inside them stays in force afterwards. Only phrases add
// to the depth: a bracket's body is shorter than the list holding it, so brackets end by
// themselves.
void MusicParser::play(const std::vector<Token>& tokens, Cursor& cursor, std::vector<Event>& events,
                       int depth) const {
  for (std::size_t i = 0; i < tokens.size(); ++i) {
    const Token& token = tokens[i];
    const std::string& text = token.text;
    auto fail = [&](const std::string& message) { file_.fail(*token.line, message); };
    if (text == "|") continue;
    if (text[0] == '@') {
      auto it = instruments_.find(text.substr(1));
      if (it == instruments_.end()) fail("no instrument named '" + text.substr(1) + "'");
      cursor.instrument = &it->second;
    } else if (text[0] == '$') {
      auto it = phrases_.find(text.substr(1));
      if (it == phrases_.end()) fail("no phrase named '" + text.substr(1) + "'");
      if (depth >= kMaxPhraseDepth) fail("phrases nest too deep (a phrase that plays itself?)");
      play(it->second, cursor, events, depth + 1);
    } else if (text == "[") {
      std::size_t close = i + 1;
      // Counts brackets to find the partner: in "[ C4 [ E4 ] D4 ]" open goes 1, 2, 1, 0 and stops
      // at the last one.
      for (int open = 1; close < tokens.size(); ++close) {
        if (tokens[close].text == "[") ++open;
        if (tokens[close].text == "]" && --open == 0) break;
      }
      if (close == tokens.size()) fail("'[' has no matching ']'");
      // Without a count such as "x3" after the bracket, the body plays twice.
      int times = 2;
      std::size_t next = close + 1;
      if (next < tokens.size() && tokens[next].text.size() > 1 && tokens[next].text[0] == 'x') {
        char* end = nullptr;
        times = static_cast<int>(std::strtol(tokens[next].text.c_str() + 1, &end, 10));
        if (*end != '\0' || times < 1 || times > kMaxRepeat)
          file_.fail(*tokens[next].line, "bad repeat count '" + tokens[next].text + "'");
        ++next;
      }
      std::vector<Token> body(tokens.begin() + static_cast<std::ptrdiff_t>(i) + 1,
                              tokens.begin() + static_cast<std::ptrdiff_t>(close));
      for (int pass = 0; pass < times; ++pass) play(body, cursor, events, depth);
      // The loop's own ++i then lands on next. For "[ C4 ] x3 D4" with i at 0, close is 2, next is
      // 4 and i becomes 3, so D4 follows.
      i = next - 1;
    } else if (text == "]") {
      fail("']' without a '['");
    } else {
      double hz = 0;
      if (text != "r" && !parseNote(text, hz))
        fail("unknown note '" + text + "' (expected a name such as C4, F#3, Bb2, or r)");
      // A word starting with a digit after a note or rest is its length, and it sticks: in "C4 8
      // D4 E4 4" C4 and D4 last 24 ticks each, E4 48.
      if (i + 1 < tokens.size() && std::isdigit(static_cast<unsigned char>(tokens[i + 1].text[0]))) {
        const Token& written = tokens[++i];
        cursor.length = parseLength(written.text);
        if (cursor.length == 0)
          file_.fail(*written.line,
                     "bad length '" + written.text + "' (1, 2, 4, 8, 16 or 32, dotted, joined with +)");
      }
      // A rest only moves the clock.
      if (text != "r") events.push_back({cursor.instrument, hz, cursor.length, cursor.clock});
      cursor.clock += cursor.length;
    }
  }
}

SoundOutput MusicParser::bake() {
  for (const SourceLine& line : file_.lines()) command(line);
  if (!path_) throw SourceError(file_.name(), 0, "no 'out' line names the track to write");
  if (voices_.empty()) throw SourceError(file_.name(), 0, "no voices");

  std::vector<Event> events;
  // -1 means no voice has been measured yet, so the first one sets the length.
  long length = -1;
  for (const Voice& voice : voices_) {
    Cursor cursor{&instruments_.at(voice.instrument)};
    play(voice.tokens, cursor, events, 0);
    long clock = cursor.clock;
    if (clock == 0) file_.fail(*voice.line, "the voice has no notes");
    // Looping voices must end together, or they would drift apart on the next pass. Without a loop
    // the longest voice sets the track's length.
    if (loop_ && length >= 0 && clock != length)
      file_.fail(*voice.line, "the voice lasts " + std::to_string(clock) + " ticks but the first voice " +
                                  std::to_string(length) + " (" + std::to_string(kTicksPerWhole) +
                                  " a whole note)");
    length = std::max(length, clock);
  }

  // A whole note is four beats: at tempo 120 a tick is 240 / (120 * 192) s, about 10.4 ms, and a
  // quarter of 48 ticks lasts 0.5 s.
  double secondsPerTick = 60.0 * 4 / (tempo_ * kTicksPerWhole);
  auto sampleAt = [&](long tick) {
    // Rounds from the absolute tick rather than adding up rounded lengths, so errors don't build
    // up along the track.
    return static_cast<std::size_t>(std::llround(tick * secondsPerTick * kSampleRate));
  };
  SoundOutput out{*path_, std::vector<float>(sampleAt(length), 0.0f)};
  for (const Event& event : events) {
    // The gate shortens the sound, not the spacing: at 0.9 a 0.5 s quarter is held for 0.45 s and
    // the next note still starts at 0.5 s.
    Note note{event.hz, event.hz, event.ticks * secondsPerTick * event.instrument->gate,
              sampleAt(event.start)};
    addNote(event.instrument->tone, note, out.samples, loop_);
  }
  // Runs once all voices are mixed, as only then are the final levels known.
  limit(out.samples);
  return out;
}

}  // namespace

// Adds up the parts between '+' signs: "2+8." is 96 + 36 = 132 ticks. The shortest dotted length,
// "32.", is 6 * 3 / 2 = 9, so halving never drops a fraction.
int parseLength(const std::string& text) {
  int total = 0;
  std::size_t start = 0;
  // "<=" lets the empty part after a trailing '+' be looked at, so "4+" is refused rather than
  // read as "4". Empty text gives zero the same way.
  while (start <= text.size()) {
    std::size_t end = text.find('+', start);
    std::string part = text.substr(start, end == std::string::npos ? std::string::npos : end - start);
    bool dotted = !part.empty() && part.back() == '.';
    if (dotted) part.pop_back();
    int ticks = 0;
    for (int division : {1, 2, 4, 8, 16, 32}) {
      if (part == std::to_string(division)) ticks = kTicksPerWhole / division;
    }
    if (ticks == 0) return 0;
    total += dotted ? ticks * 3 / 2 : ticks;
    if (end == std::string::npos) break;
    start = end + 1;
  }
  return total;
}

SoundOutput bakeMusic(const SourceFile& file) {
  return MusicParser(file).bake();
}

}  // namespace bake
