// The game's one seedable random generator.
#pragma once

#include <cstdint>
#include <random>

#include "engine/engine.h"

namespace engine {

class Random : public Service {
 public:
  explicit Random(Engine&) : generator_(std::random_device{}()) {}

  void seed(std::uint64_t value) { generator_.seed(value); }
  // A uniform whole number in [low, high] (both included); low when the range is empty.
  int range(int low, int high) {
    if (high <= low) return low;
    return std::uniform_int_distribution<int>(low, high)(generator_);
  }
  // A uniform real number in [low, high); low when the range is empty.
  float uniform(float low, float high) {
    if (!(high > low)) return low;
    return std::uniform_real_distribution<float>(low, high)(generator_);
  }

 private:
  std::mt19937_64 generator_;
};

}  // namespace engine
