/*
 * Plays the game at random through console lines and stops at the first broken invariant. Each
 * turn picks at most one input, executes it, advances one frame through the console, counts what
 * was reached and then checks the game. Whether the hero walks a map or something else holds the
 * focus decides which set of odds is used. All choices draw from one seeded generator, so adding,
 * removing or reordering a draw changes what an existing seed plays.
 */
#include "app/monkey.h"

#include <algorithm>
#include <cmath>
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
constexpr long kWindowLookEvery = 30;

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

std::string Monkey::tapShownButton() {
  // Buttons of the topmost layer that has any are picked most often: that is where play goes on.
  std::vector<engine::Rect> all, topmost;
  // Each canvas layer with an interactable button replaces topmost, so the last such layer in draw
  // order wins. Layers without buttons are passed over and do not clear it.
  for (const engine::DrawLayer& layer : engine::drawLayers(host_.engine())) {
    if (!layer.canvas) continue;
    std::vector<engine::Rect> here;
    for (engine::Object* object : layer.objects)
      if (const auto* button = object->getComponent<engine::Button>(); button && button->interactable)
        here.push_back(engine::rectOf(*object));
    if (here.empty()) continue;
    all.insert(all.end(), here.begin(), here.end());
    topmost = std::move(here);
  }
  if (all.empty()) return {};
  // One pick in four is made from all layers, the topmost included, so buttons lower down get
  // tapped too.
  const std::vector<engine::Rect>& from = chance(4) ? all : topmost;
  return tapLine(from[between(0, int(from.size()) - 1)].centre());
}

engine::Vec2 Monkey::headingOnTheMap() {
  const auto randomDirection = [this] {
    const double angle = std::uniform_real_distribution<double>(0, 2 * std::numbers::pi)(random_);
    return engine::Vec2{float(std::cos(angle)), float(std::sin(angle))};
  };
  const std::optional<engine::Vec2> hero = heroPosition(host_.engine());
  if (!hero || chance(3)) return randomDirection();
  // Compares with the spot stored by the last call that got this far, not with the previous frame.
  // Calls that return a random direction above leave the spot as it was, so the distance may span
  // several headings.
  const bool stuck = (*hero - lastHeroSpot_).length() < 0.5f;
  lastHeroSpot_ = *hero;
  // A place of the map left behind means nothing on this one.
  if (const int map = mapInPlay(host_.engine()); map != goalMap_) goal_.reset(), goalMap_ = map;
  // A goal is dropped once reached (within 1.5 units) or out of time. The limit of 300 to 1200
  // frames, 5 to 20 seconds at 60 frames a second, keeps an unreachable place from holding the
  // hero for good.
  if (!goal_ || frame_ >= goalUntil_ || (*goal_ - *hero).length() < 1.5f) {
    const std::vector<engine::Vec2> places = placesToVisit(host_.engine());
    if (places.empty()) return randomDirection();
    goal_ = places[between(0, int(places.size()) - 1)];
    goalUntil_ = frame_ + between(300, 1200);
  }
  const engine::Vec2 way = *goal_ - *hero;
  // A stuck hero gets one random heading but keeps the goal, so the next call can try it again.
  // The length test also keeps the division below from dividing by nearly zero.
  if (stuck || way.length() < 0.01f) return randomDirection();
  return way * (1 / way.length());
}

// Walking the map: the joystick held towards a place for a while, the action key to talk and open, now and
// then the map bar's buttons or the menu.
std::string Monkey::exploringInput() {
  // A heading chosen at frame 100 with a draw of 40 stays until frame 140; the frames between are
  // free for the keys and taps below. One time in eight the stick is released instead, and the
  // hero stands for that span.
  if (frame_ >= axisUntil_) {
    axisUntil_ = frame_ + between(15, 90);
    if (chance(8)) {
      axisHeld_ = false;
      return "axis 0 0";
    }
    axisHeld_ = true;
    const engine::Vec2 heading = headingOnTheMap();
    std::ostringstream line;
    line.precision(2);
    line << std::fixed << "axis " << std::clamp(heading.x, -1.0f, 1.0f) << ' '
         << std::clamp(heading.y, -1.0f, 1.0f);
    return line.str();
  }
  // The odds are tried in turn, so each later one applies only when those before it failed. Most
  // frames send nothing.
  if (chance(20)) return randomKey({"space", "return", "pad_a"});
  if (chance(150)) return tapShownButton();
  if (chance(400)) return randomKey({"escape", "pad_start"});
  if (chance(400)) return tapLine({float(between(0, 1279)), float(between(0, 719))});
  return {};
}

// A window, a dialogue, the title, the opening or a battle: the action key, the arrows, the back keys and
// taps on what is shown.
std::string Monkey::windowInput() {
  // The stick is let go before anything else, or the direction held on the map would carry on into
  // the window. axisUntil_ is left alone, so back on the map no new heading comes before that
  // frame.
  if (axisHeld_) {
    axisHeld_ = false;
    return "axis 0 0";
  }
  if (chance(8)) return randomKey({"space", "return", "pad_a"});
  if (chance(10)) return randomKey({"up", "down", "left", "right", "w", "a", "s", "d"});
  if (chance(12)) return tapShownButton();
  if (chance(80)) return randomKey({"escape", "backspace", "pad_b"});
  if (chance(200)) return tapLine({float(between(0, 1279)), float(between(0, 719))});
  return {};
}

std::string Monkey::nextInput() {
  engine::Engine& engine = host_.engine();
  // The Map scene counts as walking only while no layer has the focus; a window opened over the
  // map takes the window odds.
  const bool exploring =
      engine.activeSceneName() == "Map" && !engine.service<engine::FocusNavigator>().focusedLayer();
  return exploring ? exploringInput() : windowInput();
}

void Monkey::noteWhatIsShown() {
  for (const std::string& name : game::shownWindows(host_.engine())) windowsSeen_.insert(name);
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
      // Only real inputs are kept, not idle frames, so the last 16 may reach back over many
      // frames. The input is stored before it runs, so a report includes the one that broke the
      // rule.
      recentInputs_.push_back("frame " + std::to_string(frame_) + ": " + input);
      if (recentInputs_.size() > kRecentInputs) recentInputs_.pop_front();
      if (std::string error = console_.execute(input, ignored); !error.empty())
        return "monkey input \"" + input + "\" failed: " + error;
    }
    console_.execute("frames 1", ignored);
    const std::string& scene = host_.engine().activeSceneName();
    ++framesInScene_[scene];
    // Map 0 stands for no map in play and is not counted.
    if (const int map = mapInPlay(host_.engine())) ++framesOnMap_[map];
    if (frame_ % kWindowLookEvery == 0) noteWhatIsShown();
    if (const std::string broken = brokenInvariant(host_.engine()); !broken.empty()) {
      // The loop has not yet counted the current frame, though it was played: a break at frame 9
      // reports 10 frames. After a full run frame_ is already the count.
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
