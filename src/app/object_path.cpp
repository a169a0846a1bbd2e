/*
 * A path is first split into name and index segments, then followed one segment at a time, each
 * search starting from the object found before. pathBelow goes the other way and builds a path
 * from two objects, counting namesakes in the same depth-first order so that its index means the
 * same to findByPath.
 */
#include "app/object_path.h"

#include <vector>

#include "engine/parse_number.h"

namespace app {

namespace {

// Without brackets the index stays 0, the first match.
struct Segment {
  std::string name;
  int index = 0;
};

bool parse(std::string_view path, std::vector<Segment>& segments, std::string& error) {
  std::size_t start = 0;
  // The "<=" gives a path that is empty or ends in '/' one last empty segment, which is then
  // refused. For "A/" the second round starts at 2, the size, and finds nothing; for "A" the start
  // moves to 2, past the size 1, and the loop ends.
  while (start <= path.size()) {
    std::size_t end = path.find('/', start);
    if (end == std::string_view::npos) end = path.size();
    std::string_view part = path.substr(start, end - start);
    Segment segment;
    std::size_t bracket = part.find('[');
    if (bracket != std::string_view::npos) {
      std::string_view digits = part.substr(bracket + 1);
      // The bracket must close at the very end of the segment: "SaveItem[3]" leaves "3]" here,
      // while "SaveItem[3]x" is refused.
      if (digits.empty() || digits.back() != ']') {
        error = "bad index in path segment \"" + std::string(part) + "\"";
        return false;
      }
      digits.remove_suffix(1);
      if (!engine::parseNumber(digits, segment.index) || segment.index < 0) {
        error = "bad index in path segment \"" + std::string(part) + "\"";
        return false;
      }
      part = part.substr(0, bracket);
    }
    // Tested after the index is cut off, so that "[2]" with no name is caught as well.
    if (part.empty()) {
      error = "empty segment in path \"" + std::string(path) + "\"";
      return false;
    }
    segment.name = std::string(part);
    segments.push_back(std::move(segment));
    start = end + 1;
  }
  return true;
}

// The k-th descendant of `under` (or of every root when null) named `name`, depth first.
engine::Object* nth(const engine::Engine& engine, engine::Object* under, const Segment& segment,
                    bool shownOnly) {
  int seen = 0;
  engine::Object* found = nullptr;
  auto visit = [&](engine::Object& o) {
    // The walk goes on after a match, so later visits must do nothing. It also visits its starting
    // object, which is not its own descendant.
    if (found || &o == under) return;
    // The count moves only on a matching name, and it runs on across all the roots.
    if (o.name() == segment.name && seen++ == segment.index) found = &o;
  };
  if (under) {
    under->walk(visit, !shownOnly);
  } else {
    for (engine::Object* root : engine.roots()) {
      // The scene's own root is a container, not an object of the game.
      if (engine.activeScene() && root == engine.activeScene()->root.get()) {
        for (const auto& child : root->children()) child->walk(visit, !shownOnly);
      } else {
        root->walk(visit, !shownOnly);
      }
    }
  }
  return found;
}

}  // namespace

engine::Object* findByPath(const engine::Engine& engine, std::string_view path, bool shownOnly,
                           std::string& error) {
  std::vector<Segment> segments;
  if (!parse(path, segments, error)) return nullptr;
  // Null makes the first segment search from the roots. Each segment settles on one object with no
  // going back: if only the second Panel holds a Btn, "Panel/Btn" fails and "Panel[1]/Btn" is
  // needed.
  engine::Object* current = nullptr;
  for (const auto& segment : segments) {
    current = nth(engine, current, segment, shownOnly);
    if (!current) {
      error = "no " + std::string(shownOnly ? "shown " : "") + "object at \"" + std::string(path) + "\"";
      return nullptr;
    }
  }
  return current;
}

std::string pathBelow(const engine::Object& ancestor, const engine::Object& target) {
  int earlier = 0;
  bool reached = false;
  const_cast<engine::Object&>(ancestor).walk(
      [&](engine::Object& o) {
        // Set before the count, so that the target itself and everything after it are left out.
        // With three earlier namesakes the path ends in "[3]".
        if (&o == &target) reached = true;
        if (!reached && &o != &ancestor && o.name() == target.name()) ++earlier;
      },
      false);
  std::string path = ancestor.name() + "/" + target.name();
  if (earlier > 0) path += "[" + std::to_string(earlier) + "]";
  return path;
}

}  // namespace app
