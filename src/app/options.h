// The command line of the rpg executable.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace app {

struct Options {
  bool headless = false;
  std::string assetsDir;  // empty: the built-in asset folder
  std::string configDir;  // empty: <assets>/Config
  std::string dataDir;    // empty: the user's data folder
  std::optional<unsigned long long> seed;
  std::string deviceLanguage;  // empty: the device's own
  std::string language;        // the player's choice for this run; empty: the stored one
  std::string script;          // file, "-" for standard input, empty for none
  std::optional<long> frames;  // stop after this many frames
  bool realTime = false;       // in a window, a script's frames take 1/60 s of real time each
  bool checkContent = false;   // check the content and exit instead of running the game
  bool help = false;
  bool version = false;
};

// Parses argv; on a bad command line returns none and sets `error`.
std::optional<Options> parseOptions(const std::vector<std::string>& args, std::string& error);
std::string usageText();

}  // namespace app
