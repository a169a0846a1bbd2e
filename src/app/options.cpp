/*
 * The command line is read from left to right into an Options value, stopping at the first mistake
 * with a message for the user. Options are judged one by one: combinations are not checked, and
 * flags such as help and version are only recorded for the caller to act on. The usage text is
 * written by hand, apart from the parser, so a change to an option belongs in both.
 */
#include "app/options.h"

#include "engine/parse_number.h"
#include "game/config/language_svc.h"

namespace app {

std::string usageText() {
  return "usage: rpg [--headless] [--assets DIR] [--config DIR] [--data-dir DIR] [--seed N]\n"
         "           [--device-language TAG] [--language TAG] [--script FILE|-] [--frames N]\n"
         "           [--real-time] [--check-content] [--help] [--version]\n"
         "\n"
         "  --headless             no window and no audio device; frames advance by 1/60 s\n"
         "  --assets DIR           the asset root (default: the game's own assets)\n"
         "  --config DIR           read the data tables from DIR instead of <assets>/Config\n"
         "  --data-dir DIR         where saves, preferences and the log live\n"
         "  --seed N               seed of the random generator\n"
         "  --device-language TAG  pretend the device language is TAG (zh-Hans, zh-Hant, zh, en, ...)\n"
         "  --language TAG         play in zh_cn, zh_tw, en, de or es, or device for the device's (this "
         "run)\n"
         "  --script FILE|-        run console commands from FILE or standard input, then exit\n"
         "  --frames N             stop after N frames\n"
         "  --real-time            in a window, run the script's frames at 60 a second, as in play\n"
         "  --check-content        check the tables, resources and map templates, print one line per fault\n"
         "                         and exit (1 when there is an error)\n"
         "  --help, --version      print this text / the version and exit\n"
         "\n"
         "exit codes: 0 done, 1 a script command failed, 2 bad command line, 3 the game could not start\n";
}

// Reading starts at index 0, so the program's name must not be among the arguments. On a mistake
// the half-filled options are dropped and only `error` comes back. When an option is repeated, the
// last value wins.
std::optional<Options> parseOptions(const std::vector<std::string>& args, std::string& error) {
  Options options;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
    // Takes the argument after the option and moves `i` onto it, so that the loop does not read
    // the value as an option in its turn. Whatever follows is taken, even if it starts with
    // dashes: "--assets --help" makes "--help" the asset root.
    auto next = [&](std::string& out) {
      if (i + 1 >= args.size()) {
        error = arg + " needs a value";
        return false;
      }
      // An empty value would silently mean the default (the user's own data folder, say).
      if (args[i + 1].empty()) {
        error = arg + " needs a value, not an empty one";
        return false;
      }
      out = args[++i];
      return true;
    };
    // Holds the text of a number until it has been parsed; text options are written straight into
    // their field.
    std::string value;
    if (arg == "--headless") {
      options.headless = true;
    } else if (arg == "--help" || arg == "-h") {
      options.help = true;
    } else if (arg == "--real-time") {
      options.realTime = true;
    } else if (arg == "--check-content") {
      options.checkContent = true;
    } else if (arg == "--version") {
      options.version = true;
    } else if (arg == "--assets") {
      if (!next(options.assetsDir)) return std::nullopt;
    } else if (arg == "--config") {
      if (!next(options.configDir)) return std::nullopt;
    } else if (arg == "--data-dir") {
      if (!next(options.dataDir)) return std::nullopt;
    } else if (arg == "--device-language") {
      if (!next(options.deviceLanguage)) return std::nullopt;
    } else if (arg == "--language") {
      if (!next(options.language)) return std::nullopt;
      // The tag is only tested here and stays stored as text, so a misspelt language stops the
      // start instead of being noticed later.
      if (options.language.empty() || !game::languageChoiceFromTag(options.language)) {
        error = "--language needs zh_cn, zh_tw, en, de, es or device, not \"" + options.language + "\"";
        return std::nullopt;
      }
    } else if (arg == "--script") {
      if (!next(options.script)) return std::nullopt;
    } else if (arg == "--seed") {
      unsigned long long seed = 0;
      if (!next(value)) return std::nullopt;
      if (!engine::parseNumber(value, seed)) {
        error = "--seed needs a whole number, not \"" + value + "\"";
        return std::nullopt;
      }
      // Assigned only once the whole value has parsed; without the option, the field keeps the
      // default it has in Options.
      options.seed = seed;
    } else if (arg == "--frames") {
      long frames = 0;
      if (!next(value)) return std::nullopt;
      // Zero is a valid limit; only negative numbers and text that is no number are refused.
      if (!engine::parseNumber(value, frames) || frames < 0) {
        error = "--frames needs a whole number of at least 0, not \"" + value + "\"";
        return std::nullopt;
      }
      options.frames = frames;
    } else {
      // Stray words end up here too: in "--frames 10 20" the 10 is taken as the value and "20" is
      // reported as an unknown option.
      error = "unknown option " + arg;
      return std::nullopt;
    }
  }
  return options;
}

}  // namespace app
