#include "engine/focus_order.h"

#include <algorithm>
#include <cmath>
#include <numeric>

namespace engine {

namespace {

// The direction's unit step on the canvas (y down).
Vec2 stepOf(FocusMove move) {
  switch (move) {
    case FocusMove::Up:
      return {0, -1};
    case FocusMove::Down:
      return {0, 1};
    case FocusMove::Left:
      return {-1, 0};
    case FocusMove::Right:
      break;
  }
  return {1, 0};
}

// The gap between two spans on the axis across the move; 0 when they overlap.
float gapAcross(const Rect& a, const Rect& b, bool vertical) {
  float a0 = vertical ? a.x : a.y, a1 = a0 + (vertical ? a.w : a.h);
  float b0 = vertical ? b.x : b.y, b1 = b0 + (vertical ? b.w : b.h);
  return std::max({0.0f, b0 - a1, a0 - b1});
}

struct Score {
  bool offLine;    // not in line with the focus (no overlap across the move): only when nothing is
  float weighted;  // distance along the move plus twice the gap across it
  float across;    // centre offset across the move, to part ties
  bool operator<(const Score& o) const {
    if (offLine != o.offLine) return !offLine;
    return weighted != o.weighted ? weighted < o.weighted : across < o.across;
  }
};

// The best candidate strictly ahead of `origin` (a rectangle standing where the focus is).
std::optional<std::size_t> bestAhead(const std::vector<Rect>& rects, std::size_t from, const Rect& origin,
                                     FocusMove move) {
  const Vec2 step = stepOf(move);
  const bool vertical = step.x == 0;
  const Vec2 centre = origin.centre();
  std::optional<std::size_t> best;
  Score bestScore{};
  for (std::size_t i = 0; i < rects.size(); ++i) {
    if (i == from) continue;
    const Vec2 offset = rects[i].centre() - centre;
    const float along = offset.x * step.x + offset.y * step.y;
    if (along < 1) continue;
    const float gap = gapAcross(origin, rects[i], vertical);
    const Score score{gap > 0, along + 2 * gap, std::abs(vertical ? offset.x : offset.y)};
    if (!best || score < bestScore) {
      best = i;
      bestScore = score;
    }
  }
  return best;
}

}  // namespace

std::vector<std::size_t> readingOrder(const std::vector<Rect>& rects) {
  std::vector<std::size_t> order(rects.size());
  std::iota(order.begin(), order.end(), std::size_t{0});
  auto centreY = [&rects](std::size_t i) { return rects[i].centre().y; };
  std::stable_sort(order.begin(), order.end(),
                   [&](std::size_t a, std::size_t b) { return centreY(a) < centreY(b); });
  // Rows are gathered from the top; a row ends at the first centre too far below its first one.
  for (std::size_t start = 0; start < order.size();) {
    std::size_t end = start + 1;
    while (end < order.size()) {
      const Rect& first = rects[order[start]];
      const Rect& next = rects[order[end]];
      if (centreY(order[end]) - centreY(order[start]) > std::min(first.h, next.h) / 2) break;
      ++end;
    }
    std::stable_sort(
        order.begin() + static_cast<std::ptrdiff_t>(start), order.begin() + static_cast<std::ptrdiff_t>(end),
        [&rects](std::size_t a, std::size_t b) { return rects[a].centre().x < rects[b].centre().x; });
    start = end;
  }
  return order;
}

std::optional<std::size_t> nearestInDirection(const std::vector<Rect>& rects, std::size_t from,
                                              FocusMove move) {
  if (from >= rects.size()) return std::nullopt;
  const Rect& here = rects[from];
  if (auto ahead = bestAhead(rects, from, here, move)) return ahead;
  // Wrap: stand just beyond the opposite edge of every button, in line with the focus.
  float lowest = here.y, highest = here.y + here.h, leftmost = here.x, rightmost = here.x + here.w;
  for (const Rect& r : rects) {
    lowest = std::min(lowest, r.y);
    highest = std::max(highest, r.y + r.h);
    leftmost = std::min(leftmost, r.x);
    rightmost = std::max(rightmost, r.x + r.w);
  }
  Rect beyond = here;
  switch (move) {
    case FocusMove::Down:
      beyond.y = lowest - here.h - 1;
      break;
    case FocusMove::Up:
      beyond.y = highest + 1;
      break;
    case FocusMove::Right:
      beyond.x = leftmost - here.w - 1;
      break;
    case FocusMove::Left:
      beyond.x = rightmost + 1;
      break;
  }
  return bestAhead(rects, from, beyond, move);
}

}  // namespace engine
