#include "engine/physics_shapes.h"

#include <algorithm>
#include <cstddef>

namespace engine::shapes {

namespace {

// Twice the signed area of the triangle; positive when a, b, c turn left.
float cross(Vec2 a, Vec2 b, Vec2 c) {
  return (b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x);
}

// Corners flatter than this (twice the triangle's area, in square units) count as straight.
constexpr float kFlat = 1e-5f;

float signedArea(const std::vector<Vec2>& outline) {
  float twice = 0;
  for (std::size_t i = 0; i < outline.size(); ++i) {
    Vec2 a = outline[i];
    Vec2 b = outline[(i + 1) % outline.size()];
    twice += a.x * b.y - b.x * a.y;
  }
  return twice / 2;
}

bool isConvex(const std::vector<Vec2>& ccw) {
  for (std::size_t i = 0; i < ccw.size(); ++i)
    if (cross(ccw[i], ccw[(i + 1) % ccw.size()], ccw[(i + 2) % ccw.size()]) <= kFlat) return false;
  return true;
}

bool insideOrOn(Vec2 p, Vec2 a, Vec2 b, Vec2 c) {
  return cross(a, b, p) >= 0 && cross(b, c, p) >= 0 && cross(c, a, p) >= 0;
}

// Ear clipping: removes one convex corner with no other point inside at a time.
std::vector<std::vector<Vec2>> triangles(std::vector<Vec2> ccw) {
  std::vector<std::vector<Vec2>> result;
  while (ccw.size() > 3) {
    std::size_t n = ccw.size();
    bool clipped = false;
    for (std::size_t i = 0; i < n && !clipped; ++i) {
      Vec2 a = ccw[(i + n - 1) % n], b = ccw[i], c = ccw[(i + 1) % n];
      float turn = cross(a, b, c);
      if (turn < 0) continue;
      bool empty = true;
      for (std::size_t j = 0; j < n && empty; ++j) {
        Vec2 p = ccw[j];
        if (p == a || p == b || p == c) continue;
        empty = !insideOrOn(p, a, b, c);
      }
      if (!empty) continue;
      // A flat corner adds nothing; dropping it is still progress.
      if (turn > kFlat) result.push_back({a, b, c});
      ccw.erase(ccw.begin() + static_cast<std::ptrdiff_t>(i));
      clipped = true;
    }
    if (!clipped) return {};  // the outline crosses itself
  }
  if (cross(ccw[0], ccw[1], ccw[2]) > kFlat) result.push_back(ccw);
  return result;
}

}  // namespace

std::vector<Vec2> cleanOutline(const std::vector<Vec2>& points, bool closed, float weld) {
  std::vector<Vec2> kept;
  for (Vec2 p : points)
    if (kept.empty() || (p - kept.back()).length() >= weld) kept.push_back(p);
  if (closed)
    while (kept.size() > 1 && (kept.front() - kept.back()).length() < weld) kept.pop_back();
  // Straight runs: drop the middle point until every corner turns.
  bool changed = true;
  while (changed && kept.size() >= 3) {
    changed = false;
    std::size_t n = kept.size();
    for (std::size_t i = closed ? 0 : 1; i < (closed ? n : n - 1); ++i) {
      Vec2 a = kept[(i + n - 1) % n], b = kept[i], c = kept[(i + 1) % n];
      if (std::abs(cross(a, b, c)) > kFlat) continue;
      kept.erase(kept.begin() + static_cast<std::ptrdiff_t>(i));
      changed = true;
      break;
    }
  }
  return kept;
}

std::vector<std::vector<Vec2>> convexPieces(std::vector<Vec2> outline, std::size_t maxVertices) {
  if (outline.size() < 3) return {};
  float area = signedArea(outline);
  if (std::abs(area) <= kFlat) return {};
  if (area < 0) std::reverse(outline.begin(), outline.end());
  if (outline.size() <= maxVertices && isConvex(outline)) return {outline};
  return triangles(std::move(outline));
}

}  // namespace engine::shapes
