// Where keyboard and gamepad focus goes among a window's buttons, by their rectangles on the canvas
// (y down): reading order and the nearest button in a pressed direction.
#pragma once

#include <cstddef>
#include <optional>
#include <vector>

#include "engine/vec2.h"

namespace engine {

enum class FocusMove { Up, Down, Left, Right };

// Indices of the rectangles in reading order: rows from the top, each row from the left. Rectangles whose
// centres lie within half the smaller height of each other share a row.
std::vector<std::size_t> readingOrder(const std::vector<Rect>& rects);

// The index of the rectangle nearest to rects[from] in the direction; when none lies that way, the search
// wraps round and starts again beyond the opposite edge (the last entry of a list leads to the first).
// None when rects[from] is the only one reachable.
std::optional<std::size_t> nearestInDirection(const std::vector<Rect>& rects, std::size_t from,
                                              FocusMove move);

}  // namespace engine
