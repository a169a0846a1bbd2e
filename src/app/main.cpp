/*
 * Parses the command line and returns the game run's exit code. Unusable options print the usage
 * to standard error and return 2, while help and version return 0 before a game is built.
 */
#include <iostream>
#include <string>
#include <vector>

#include "app/game_app.h"
#include "app/options.h"
#include "app/version.h"

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  std::string error;
  auto options = app::parseOptions(args, error);
  if (!options) {
    std::cerr << "rpg: " << error << "\n\n" << app::usageText();
    return 2;
  }
  if (options->help) {
    std::cout << app::usageText();
    return 0;
  }
  if (options->version) {
    std::cout << "rpg (The Silent Bells) " << app::version() << '\n';
    return 0;
  }
  app::GameApp game(std::move(*options));
  return game.run(std::cin, std::cout, std::cerr);
}
