// Integer arithmetic on the game state that cannot overflow: sums and products are taken in 64 bits and
// held at the 32-bit limits, and floats become integers without undefined behaviour.
#pragma once

#include <cmath>
#include <cstdint>
#include <limits>

namespace game {

inline constexpr std::int64_t kIntMin = std::numeric_limits<std::int32_t>::min();
inline constexpr std::int64_t kIntMax = std::numeric_limits<std::int32_t>::max();

// The value held at -2147483648 .. 2147483647.
constexpr int saturate(std::int64_t value) {
  return static_cast<int>(value < kIntMin ? kIntMin : value > kIntMax ? kIntMax : value);
}

constexpr int satAdd(int a, int b) {
  return saturate(std::int64_t{a} + b);
}
constexpr int satSub(int a, int b) {
  return saturate(std::int64_t{a} - b);
}
constexpr int satMul(int a, int b) {
  return saturate(std::int64_t{a} * b);
}

// Truncation toward zero; NaN and infinities give 0, values beyond the 32-bit range its nearest limit.
inline int truncToInt(float value) {
  if (!std::isfinite(value)) return 0;
  const double truncated = std::trunc(static_cast<double>(value));
  if (truncated <= static_cast<double>(kIntMin)) return static_cast<int>(kIntMin);
  if (truncated >= static_cast<double>(kIntMax)) return static_cast<int>(kIntMax);
  return static_cast<int>(truncated);
}

}  // namespace game
