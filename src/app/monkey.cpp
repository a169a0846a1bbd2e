#include "app/monkey.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>
#include <ostream>
#include <sstream>
#include <vector>

#include "app/monkey_invariants.h"
#include "engine/draw_order.h"
#include "engine/focus.h"
#include "engine/random.h"
#include "engine/widgets.h"
#include "game/core/window_root.h"

namespace app {

namespace {

constexpr std::size_t kRecentInputs = 16;
// The shown windows are looked up this often (a walk of the whole scene).
constexpr long kWindowLookEvery = 10;

// Close enough to a place to reach it with the action key.
constexpr float kArrived = 2.0f;

std::string axisLine(engine::Vec2 heading) {
  std::ostringstream line;
  line.precision(2);
  line << std::fixed << "axis " << std::clamp(heading.x, -1.0f, 1.0f) << ' '
       << std::clamp(heading.y, -1.0f, 1.0f);
  return line.str();
}

// The object's name, with its place among earlier siblings of the same name: "btn_Menu[2]".
std::string nameInParent(const engine::Object& object) {
  int earlier = 0;
  if (const engine::Object* parent = object.parent())
    for (const auto& sibling : parent->children()) {
      if (sibling.get() == &object) break;
      earlier += sibling->name() == object.name();
    }
  return earlier ? object.name() + '[' + std::to_string(earlier) + ']' : object.name();
}

// "GameRoot/RootWindows/BuyWnd/Panel/Btn_Buy": a button told apart from every other one.
std::string nameChain(const engine::Object& object) {
  std::string chain = nameInParent(object);
  for (const engine::Object* up = object.parent(); up; up = up->parent())
    chain = nameInParent(*up) + '/' + chain;
  return chain;
}

std::string tapLine(engine::Vec2 point) {
  std::ostringstream line;
  line << "tapxy " << std::lround(point.x) << ' ' << std::lround(point.y);
  return line.str();
}

}  // namespace

// Two generators get the same seed: random_ chooses the inputs, and the engine's own is reseeded
// so that the game's chance repeats as well.
Monkey::Monkey(ConsoleHost& host, Console& console, std::uint64_t seed)
    : host_(host), console_(console), seed_(seed), random_(seed) {
  host_.engine().service<engine::Random>().seed(seed);
}

// between includes both ends, hence the size less one; the list must not be empty.
std::string Monkey::randomKey(std::initializer_list<const char*> keys) {
  return std::string("key ") + keys.begin()[between(0, int(keys.size()) - 1)];
}

std::size_t Monkey::leastUsed(const std::vector<long>& uses) {
  const long fewest = *std::min_element(uses.begin(), uses.end());
  std::vector<std::size_t> least;
  for (std::size_t i = 0; i < uses.size(); ++i)
    if (uses[i] == fewest) least.push_back(i);
  return least[between(0, int(least.size()) - 1)];
}

std::string Monkey::tapShownButton() {
  // Buttons of the topmost layer that has any are picked most often: that is where play goes on.
  struct Shown {
    std::vector<engine::Rect> rects;
    std::vector<std::string> keys;
  };
  Shown all, topmost;
  for (const engine::DrawLayer& layer : engine::drawLayers(host_.engine())) {
    if (!layer.canvas) continue;
    Shown here;
    for (engine::Object* object : layer.objects)
      if (const auto* button = object->getComponent<engine::Button>(); button && button->interactable) {
        here.rects.push_back(engine::rectOf(*object));
        here.keys.push_back(nameChain(*object));
      }
    if (here.rects.empty()) continue;
    all.rects.insert(all.rects.end(), here.rects.begin(), here.rects.end());
    all.keys.insert(all.keys.end(), here.keys.begin(), here.keys.end());
    topmost = std::move(here);
  }
  if (all.rects.empty()) return {};
  const Shown& from = chance(4) ? all : topmost;
  std::vector<long> taps;
  for (const std::string& key : from.keys) taps.push_back(tapsOf_[key]);
  const std::size_t pick = chance(2) ? std::size_t(between(0, int(taps.size()) - 1)) : leastUsed(taps);
  ++tapsOf_[from.keys[pick]];
  return tapLine(from.rects[pick].centre());
}

void Monkey::chooseGoal(const std::vector<MapPlace>& places) {
  const auto keyOf = [this](engine::Vec2 place) {
    return std::tuple(goalMap_, std::lround(place.x), std::lround(place.y));
  };
  const bool toWarp = chance(5) && std::any_of(places.begin(), places.end(), [](auto& p) { return p.warp; });
  std::vector<long> picks;
  for (const MapPlace& place : places)
    picks.push_back(toWarp && !place.warp ? std::numeric_limits<long>::max() : goalPicks_[keyOf(place.at)]);
  // Now and then any place, so that the order of the visits varies.
  const std::size_t pick = chance(4) ? std::size_t(between(0, int(places.size()) - 1)) : leastUsed(picks);
  goal_ = places[pick].at;
  ++goalPicks_[keyOf(*goal_)];
  goalUntil_ = frame_ + between(300, 1200);
}

engine::Vec2 Monkey::headingOnTheMap() {
  const auto randomDirection = [this] {
    const double angle = std::uniform_real_distribution<double>(0, 2 * std::numbers::pi)(random_);
    return engine::Vec2{float(std::cos(angle)), float(std::sin(angle))};
  };
  const std::optional<engine::Vec2> hero = heroPosition(host_.engine());
  if (!hero || chance(6)) return randomDirection();
  const bool stuck = (*hero - lastHeroSpot_).length() < 0.5f;
  lastHeroSpot_ = *hero;
  // A place of the map left behind means nothing on this one.
  if (const int map = mapInPlay(host_.engine()); map != goalMap_) goal_.reset(), goalMap_ = map;
  if (!goal_ || frame_ >= goalUntil_ || (*goal_ - *hero).length() < 1.5f) {
    const std::vector<MapPlace> places = placesToVisit(host_.engine());
    if (places.empty()) return randomDirection();
    chooseGoal(places);
  }
  const engine::Vec2 way = *goal_ - *hero;
  if (way.length() < 0.01f) return randomDirection();
  const engine::Vec2 ahead = way * (1 / way.length());
  // Against a wall: along it, one way or the other, as often as not gets round it.
  if (stuck)
    return chance(3)   ? randomDirection()
           : chance(2) ? engine::Vec2{-ahead.y, ahead.x}
                       : engine::Vec2{ahead.y, -ahead.x};
  return ahead;
}

// Walking the map: the joystick held towards a place for a while, the action key to talk and open, now and
// then the map bar's buttons or the menu.
std::string Monkey::exploringInput() {
  // At the place: face it and press the action key, as a player does at a door or a character.
  if (const std::optional<engine::Vec2> hero = heroPosition(host_.engine());
      hero && goal_ && mapInPlay(host_.engine()) == goalMap_ && (*goal_ - *hero).length() < kArrived) {
    const engine::Vec2 way = *goal_ - *hero;
    goal_.reset();
    axisUntil_ = frame_ + between(10, 40);
    axisHeld_ = true;
    pendingInputs_.push_back(randomKey({"space", "return", "pad_a"}));
    return axisLine(way.length() < 0.01f ? engine::Vec2{0, 1} : way * (1 / way.length()));
  }
  if (frame_ >= axisUntil_) {
    axisUntil_ = frame_ + between(15, 90);
    if (chance(8)) {
      axisHeld_ = false;
      return "axis 0 0";
    }
    axisHeld_ = true;
    return axisLine(headingOnTheMap());
  }
  if (chance(20)) return randomKey({"space", "return", "pad_a"});
  if (chance(150)) return tapShownButton();
  if (chance(400)) return randomKey({"escape", "pad_start"});
  if (chance(400)) return tapLine({float(between(0, 1279)), float(between(0, 719))});
  return {};
}

// A window, a dialogue, the title, the opening or a battle: the action key, the arrows, the back keys and
// taps on what is shown.
std::string Monkey::windowInput() {
  if (axisHeld_) {
    axisHeld_ = false;
    return "axis 0 0";
  }
  // Taps first: a tap reaches any button shown, where the keys only step through the focused window.
  if (chance(6)) return tapShownButton();
  if (chance(16)) return randomKey({"space", "return", "pad_a"});
  if (chance(10)) return randomKey({"up", "down", "left", "right", "w", "a", "s", "d"});
  if (chance(80)) return randomKey({"escape", "backspace", "pad_b"});
  if (chance(200)) return tapLine({float(between(0, 1279)), float(between(0, 719))});
  return {};
}

std::string Monkey::nextInput() {
  if (!pendingInputs_.empty()) {
    std::string input = std::move(pendingInputs_.front());
    pendingInputs_.pop_front();
    return input;
  }
  engine::Engine& engine = host_.engine();
  const bool exploring =
      engine.activeSceneName() == "Map" && !engine.service<engine::FocusNavigator>().focusedLayer();
  return exploring ? exploringInput() : windowInput();
}

void Monkey::noteWhatIsShown() {
  for (const std::string& name : game::shownWindows(host_.engine())) windowsSeen_.insert(name);
  // The advertisement the engine itself shows over the game counts as a window too.
  for (const engine::Object* root : host_.engine().roots())
    if (root->activeInHierarchy() && root->tag() == engine::kModalLayerTag) windowsSeen_.insert(root->name());
}

void Monkey::printReach(std::ostream& out, long frames) const {
  out << "monkey: seed " << seed_ << ", " << frames << " frames;";
  for (const auto& [scene, count] : framesInScene_) out << ' ' << scene << ' ' << count;
  out << "; maps";
  for (const auto& [map, count] : framesOnMap_) out << ' ' << map << ' ' << count;
  out << "; " << windowsSeen_.size() << " windows seen:";
  for (const std::string& name : windowsSeen_) out << ' ' << name;
  out << '\n';
}

std::string Monkey::run(long frames, std::ostream& out) {
  std::ostringstream ignored;  // what the inputs print (nothing, as they are inputs only)
  for (frame_ = 0; frame_ < frames && console_.framesLeft(); ++frame_) {
    if (const std::string input = nextInput(); !input.empty()) {
      recentInputs_.push_back("frame " + std::to_string(frame_) + ": " + input);
      if (recentInputs_.size() > kRecentInputs) recentInputs_.pop_front();
      if (std::string error = console_.execute(input, ignored); !error.empty())
        return "monkey input \"" + input + "\" failed: " + error;
    }
    console_.execute("frames 1", ignored);
    const std::string& scene = host_.engine().activeSceneName();
    ++framesInScene_[scene];
    if (const int map = mapInPlay(host_.engine())) ++framesOnMap_[map];
    if (frame_ % kWindowLookEvery == 0) noteWhatIsShown();
    std::string broken = brokenInvariant(host_.engine());
    if (broken.empty()) broken = heroWatch_.brokenChange(host_.engine());
    if (!broken.empty()) {
      printReach(out, frame_ + 1);
      std::string report = "monkey seed " + std::to_string(seed_) + ", frame " + std::to_string(frame_) +
                           ", scene " + scene + ": " + broken + "; last inputs:";
      for (const std::string& input : recentInputs_) report += "\n  " + input;
      return report;
    }
  }
  printReach(out, frame_);
  return {};
}

}  // namespace app
