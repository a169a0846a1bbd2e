/*
 * Turns lines of a script into actions on the running game. A line loses its comment, is split
 * into words and goes through a chain of comparisons on its first word; the matching branch checks
 * its arguments, then calls an engine service or the host. Errors travel as strings, empty for
 * success, from the helpers through execute to run, which stops at the first one. Input commands
 * run no frame themselves, so a script needs a frame command after them for the game to act on
 * them.
 */
#include "app/console.h"

#include <cmath>
#include <istream>
#include <ostream>
#include <sstream>

#include "app/monkey.h"
#include "app/object_path.h"
#include "app/queued_presses.h"
#include "engine/input.h"
#include "engine/json.h"
#include "engine/local_ads.h"
#include "engine/parse_number.h"
#include "engine/widgets.h"

namespace app {

namespace {

// Splits at whitespace with no quoting, so an object path or file name containing a space becomes
// two words and fails the argument count.
std::vector<std::string> splitWords(const std::string& line) {
  std::vector<std::string> words;
  std::istringstream in(line);
  for (std::string word; in >> word;) words.push_back(word);
  return words;
}

bool toNumber(const std::string& text, double& out) {
  std::istringstream in(text);
  in >> out;
  // The stream is tested before peek, because peeking at an exhausted stream marks it as failed.
  // The peek refuses leftovers: "0.5x" reads 0.5 and leaves the x.
  return in && in.peek() == std::char_traits<char>::eof() && std::isfinite(out);
}

// Longer runs are surely mistakes; the cap keeps every count a long can hold.
constexpr double kMaxFrames = 1080000;  // five hours at 60 frames a second

// The frames that `frames N` or `seconds S` asks for; the reason when it asks for none that can be run.
std::string frameCount(const std::string& command, const std::string& text, long& frames) {
  const bool seconds = command == "seconds";
  // For seconds the cap is 1080000 / 60 = 18000, so both commands stop at the same number of
  // frames.
  const double max = seconds ? kMaxFrames / 60 : kMaxFrames;
  double value = 0;
  const bool number = engine::parseNumber(text, value);
  const std::string range = " from 0 to " + std::to_string(long(max)) + " (five hours), not \"" + text + "\"";
  // Out of range of a double, infinite, not a number, negative or too long: all asked for nothing runnable.
  if (!number || !std::isfinite(value) || value < 0 || value > max)
    return command + " needs a number" + range;
  if (!seconds && value != std::floor(value)) return "frames needs a whole number, not \"" + text + "\"";
  // A part of a frame runs as a whole one: 0.02 s is 1.2 frames and gives 2. The tiny subtraction
  // absorbs rounding noise, so a product of 33.00000000000001 gives 33 and not 34.
  frames = static_cast<long>(seconds ? std::ceil(value * 60 - 1e-9) : value);
  return {};
}

// The word list includes the command itself, hence count + 1.
std::string needArgs(const std::vector<std::string>& words, std::size_t count, const char* usage) {
  if (words.size() == count + 1) return {};
  return std::string("usage: ") + usage;
}

}  // namespace

void Console::advance(long frames) {
  // A negative framesLeft_ never counts down and so never ends the loop. With a limit of 10,
  // `frames 30` runs 10 frames and a later `frames 5` runs none, without an error.
  for (long i = 0; i < frames && framesLeft_ != 0; ++i) {
    if (framesLeft_ > 0) --framesLeft_;
    host_.advanceFrame();
    // Released after the first frame, so `key` followed by `frames 5` holds the key for one frame
    // of the five. The list is cleared so that later frames do not release the keys again.
    if (!keysToRelease_.empty()) {
      auto& input = host_.engine().service<engine::Input>();
      for (int key : keysToRelease_) input.keyUp(static_cast<engine::Key>(key));
      keysToRelease_.clear();
    }
  }
}

// Taps the screen point at the button's centre, unlike pressHandler, which hands over the button
// itself.
std::string Console::tapObject(const std::string& path) {
  engine::Engine& engine = host_.engine();
  std::string error;
  engine::Object* target = findByPath(engine, path, true, error);
  if (!target) return error;
  auto* button = target->getComponent<engine::Button>();
  if (!button) return "\"" + path + "\" is not a button";
  if (!button->interactable) return "button \"" + path + "\" is not interactable";
  // The centre is used as a screen position, which holds only for an object laid out in screen
  // space.
  if (!engine::isScreenSpace(*target)) return "\"" + path + "\" is not on a canvas";
  engine.service<engine::Input>().tapAt(engine::rectOf(*target).centre());
  return {};
}

std::string Console::pressHandler(const std::string& path, const std::string& handler) {
  engine::Engine& engine = host_.engine();
  std::string error;
  engine::Object* under = findByPath(engine, path, true, error);
  if (!under) return error;
  engine::Button* found = nullptr;
  under->walk(
      [&](engine::Object& o) {
        auto* button = o.getComponent<engine::Button>();
        // The walk goes on after a match, so the test of found keeps the first matching button
        // when several share the handler.
        if (!found && button && button->interactable && button->handlerName == handler) found = button;
      },
      false);
  if (!found)
    return "no shown, interactable button with handler " + handler + " at or below \"" + path + "\"";
  engine.service<QueuedPresses>().press(*found);
  return {};
}

std::string Console::execute(const std::string& rawLine, std::ostream& out) {
  // Without a '#', find gives npos and substr keeps the whole line. A '#' inside an argument also
  // starts a comment.
  std::string line = rawLine.substr(0, rawLine.find('#'));
  std::vector<std::string> words = splitWords(line);
  // Blank and comment lines succeed without doing anything.
  if (words.empty()) return {};
  const std::string& command = words[0];
  engine::Engine& engine = host_.engine();
  std::string error;
  double a = 0, b = 0;

  if (command == "frames" || command == "seconds") {
    if (!(error = needArgs(words, 1, command == "frames" ? "frames N" : "seconds S")).empty()) return error;
    long frames = 0;
    if (!(error = frameCount(command, words[1], frames)).empty()) return error;
    advance(frames);
    return {};
  }
  if (command == "key") {
    if (!(error = needArgs(words, 1, "key NAME")).empty()) return error;
    engine::Key key = engine::keyFromName(words[1]);
    if (key == engine::Key::Unknown) return "unknown key \"" + words[1] + "\"";
    engine.service<engine::Input>().keyDown(key);
    // The key stays down until advance has run a frame, so several key commands in a row are held
    // together in that frame.
    keysToRelease_.push_back(static_cast<int>(key));
    return {};
  }
  if (command == "axis") {
    if (!(error = needArgs(words, 2, "axis H V")).empty()) return error;
    if (!toNumber(words[1], a) || !toNumber(words[2], b) || std::abs(a) > 1 || std::abs(b) > 1)
      return "axis needs two numbers from -1 to 1";
    auto& input = engine.service<engine::Input>();
    // Two zeros remove the override instead of holding the axis at zero.
    if (a == 0 && b == 0)
      input.clearAxisOverride();
    else
      input.setAxisOverride(static_cast<float>(a), static_cast<float>(b));
    return {};
  }
  if (command == "tap") {
    if (!(error = needArgs(words, 1, "tap PATH")).empty()) return error;
    return tapObject(words[1]);
  }
  if (command == "press") {
    if (!(error = needArgs(words, 2, "press PATH HANDLER")).empty()) return error;
    return pressHandler(words[1], words[2]);
  }
  if (command == "tapxy") {
    if (!(error = needArgs(words, 2, "tapxy X Y")).empty()) return error;
    if (!toNumber(words[1], a) || !toNumber(words[2], b)) return "tapxy needs two numbers";
    engine.service<engine::Input>().tapAt({static_cast<float>(a), static_cast<float>(b)});
    return {};
  }
  if (command == "text") {
    if (!(error = needArgs(words, 1, "text PATH")).empty()) return error;
    engine::Object* target = findByPath(engine, words[1], true, error);
    if (!target) return error;
    auto* text = target->getComponent<engine::Text>();
    if (!text) return "\"" + words[1] + "\" has no text";
    // Quoted as JSON, so a text with line breaks still takes one line of output.
    out << engine::JsonWriter::quote(text->text) << '\n';
    return {};
  }
  if (command == "shown") {
    if (!(error = needArgs(words, 1, "shown PATH")).empty()) return error;
    engine::Object* target = findByPath(engine, words[1], false, error);
    if (!target) return error;
    // A hidden object prints false, but a path that findByPath cannot resolve is an error.
    out << (target->activeInHierarchy() ? "true" : "false") << '\n';
    return {};
  }
  if (command == "dump") {
    if (!(error = needArgs(words, 0, "dump")).empty()) return error;
    out << host_.dump() << '\n';
    return {};
  }
  if (command == "screenshot") {
    if (!(error = needArgs(words, 1, "screenshot FILE")).empty()) return error;
    if (!host_.screenshot(words[1], error)) return error;
    return {};
  }
  if (command == "ad") {
    if (!(error = needArgs(words, 1, "ad watch|close")).empty()) return error;
    auto& ads = engine.service<engine::LocalAdService>();
    if (words[1] == "watch") return ads.watchPending() ? "" : "no advertisement is showing";
    if (words[1] == "close") return ads.closePending() ? "" : "no advertisement is showing";
    return "usage: ad watch|close";
  }
  if (command == "monkey") {
    if (!(error = needArgs(words, 2, "monkey SEED FRAMES")).empty()) return error;
    std::uint64_t seed = 0;
    const std::string& text = words[1];
    if (!engine::parseNumber(text, seed))
      return "monkey needs a whole number for its seed, not \"" + text + "\"";
    long frames = 0;
    // Passing "frames" applies that command's whole-number rule and cap to the monkey's count as
    // well.
    if (!(error = frameCount("frames", words[2], frames)).empty()) return "monkey: " + error;
    return Monkey(host_, *this, seed).run(frames, out);
  }
  // These go to the host with the command name still in words[0], and its answer becomes this
  // line's error.
  if (command == "set" || command == "story" || command == "battle" || command == "warp")
    return host_.debugCommand(words);
  return "unknown command \"" + command + "\"";
}

int Console::run(std::istream& script, std::ostream& out, std::ostream& err) {
  std::string line;
  for (int number = 1; std::getline(script, line); ++number) {
    // Some editors begin a UTF-8 file with a byte-order mark.
    if (number == 1 && line.starts_with("\xEF\xBB\xBF")) line.erase(0, 3);
    std::string error = execute(line, out);
    // Flushed before the error is written, so the output of earlier commands comes out ahead of
    // the message.
    out.flush();
    if (!error.empty()) {
      err << "line " << number << ": " << error << '\n';
      return 1;
    }
    // A quit requested by the game ends the script as a success and leaves the remaining lines
    // unrun. It is tested after the error, so a failing command still gives 1.
    if (host_.engine().quitRequested()) break;
  }
  return 0;
}

}  // namespace app
