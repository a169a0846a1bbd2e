// Engine-private: outlines from map data turned into shapes Box2D accepts without tripping its asserts.
#pragma once

#include <vector>

#include "engine/vec2.h"

namespace engine::shapes {

// Drops points closer than `weld` to the one before and points on a straight run, so every corner is real.
// A closed outline also compares its last point with its first.
std::vector<Vec2> cleanOutline(const std::vector<Vec2>& points, bool closed, float weld);

// Convex pieces of at most `maxVertices` points, counter-clockwise, covering a simple polygon given in
// either winding. Empty when the outline has no area or crosses itself.
std::vector<std::vector<Vec2>> convexPieces(std::vector<Vec2> outline, std::size_t maxVertices);

}  // namespace engine::shapes
