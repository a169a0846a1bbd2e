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
#include <tuple>
#include <vector>

#include "app/console.h"
#include "app/monkey_invariants.h"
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
  // A direction towards the place the hero is heading for, chosen anew now and then; mostly along the wall
  // when the hero is stuck against something, and a random one now and then or when no place is known.
  engine::Vec2 headingOnTheMap();
  std::string windowInput();
  // A shown button, those of the topmost layer most often and, among them, the ones tapped least so far, so
  // that buttons deep in a menu get their turn.
  std::string tapShownButton();
  // The index of one of the entries used fewest times, ties broken at random.
  std::size_t leastUsed(const std::vector<long>& uses);
  // Picks the next place to walk to: those picked least often on this map first, a warp point one time in
  // five, as the ways on to the other maps are what a walk through the places of one map rarely finds.
  void chooseGoal(const std::vector<MapPlace>& places);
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
  std::deque<std::string> pendingInputs_;  // played one a frame before anything else
  std::deque<std::string> recentInputs_;
  std::map<std::string, long> tapsOf_;                     // by the button's chain of object names
  std::map<std::tuple<int, long, long>, long> goalPicks_;  // by map and the place's rounded position
  std::map<std::string, long> framesInScene_;
  std::map<int, long> framesOnMap_;
  std::set<std::string> windowsSeen_;
  HeroWatch heroWatch_;
};

}  // namespace app
