// The monkey run: seeded random play (keys, joystick, taps on shown buttons and on the screen) through
// every scene, with the game's invariants checked after every frame.
//
//   monkey SEED FRAMES      (a console command; e.g. printf 'monkey 7 100000\n' | rpg --headless --script -)
#pragma once

#include <cstdint>
#include <deque>
#include <iosfwd>
#include <map>
#include <optional>
#include <random>
#include <set>
#include <string>

#include "app/console.h"
#include "engine/vec2.h"

namespace app {

class Monkey {
 public:
  // Reseeds the game's generator too, so that the seed alone repeats a run from the same start.
  Monkey(ConsoleHost& host, Console& console, std::uint64_t seed);

  // Plays up to `frames` frames (fewer when the console's frame limit ends the run first) and prints what it
  // reached. Empty when every invariant held; otherwise the seed, the frame, the scene, the broken rule and
  // the last inputs.
  std::string run(long frames, std::ostream& out);

 private:
  // The console line of this frame's input, or empty for none.
  std::string nextInput();
  std::string exploringInput();
  // A direction towards the place the hero is heading for, chosen anew now and then; a random one when the
  // hero is stuck against something or no place is known.
  engine::Vec2 headingOnTheMap();
  std::string windowInput();
  std::string tapShownButton();
  std::string randomKey(std::initializer_list<const char*> keys);
  bool chance(int oneIn) { return std::uniform_int_distribution<int>(1, oneIn)(random_) == 1; }
  int between(int low, int high) { return std::uniform_int_distribution<int>(low, high)(random_); }
  void noteWhatIsShown();
  void printReach(std::ostream& out, long frames) const;

  ConsoleHost& host_;
  Console& console_;
  std::uint64_t seed_;
  std::mt19937_64 random_;
  long frame_ = 0;
  long axisUntil_ = 0;  // the held joystick direction is kept until this frame
  bool axisHeld_ = false;
  std::optional<engine::Vec2> goal_;  // the map place the hero walks towards
  int goalMap_ = 0;
  long goalUntil_ = 0;
  engine::Vec2 lastHeroSpot_;
  std::deque<std::string> recentInputs_;
  std::map<std::string, long> framesInScene_;
  std::map<int, long> framesOnMap_;
  std::set<std::string> windowsSeen_;
};

}  // namespace app
