// Named collision layers and which of them meet.
#include <algorithm>
#include <bit>

#include "engine/physics_world.h"

namespace engine {

using namespace box2d;

b2Filter box2d::filterFor(int layer, const std::uint16_t* masks) {
  b2Filter filter;
  // An unassigned layer has no category: nothing accepts it.
  filter.categoryBits = layer < 0 ? 0 : static_cast<std::uint16_t>(1u << layer);
  // With no group set, Box2D lets two fixtures meet only when each one's mask holds the other's
  // category, so the zero mask closes the unassigned layer from its own side too.
  filter.maskBits = layer < 0 ? 0 : masks[layer];
  return filter;
}

int Physics::findLayer(std::string_view name) const {
  auto it = std::find(layers_.begin(), layers_.end(), name);
  return it == layers_.end() ? -1 : static_cast<int>(it - layers_.begin());
}

int Physics::layer(std::string_view name) {
  int found = findLayer(name);
  if (found >= 0) return found;
  // A name's index is its position in this list and also its bit in the 16-bit masks, so names are
  // only ever appended.
  if (layers_.size() < kMaxLayers) {
    layers_.emplace_back(name);
    return static_cast<int>(layers_.size()) - 1;
  }
  if (std::find(refusedLayers_.begin(), refusedLayers_.end(), name) == refusedLayers_.end()) {
    refusedLayers_.emplace_back(name);
    engine_.log().error(
        "physics", "too many collision layers (at most 16), " + std::string(name) + " collides with nothing");
  }
  return -1;
}

void Physics::setCollides(std::string_view a, std::string_view b, bool collides) {
  int ia = layer(a);
  int ib = layer(b);
  if (ia < 0 || ib < 0) return;
  // Used on both layers' masks, because a bit left set in just one of them would not let the pair
  // meet.
  auto set = [collides](std::uint16_t& mask, int bit) {
    mask = collides ? (mask | (1u << bit)) : (mask & ~(1u << bit));
  };
  set(masks_[ia], ib);
  set(masks_[ib], ia);
  // Each fixture holds its own copy of the filter, so those already made must be given the new
  // masks.
  for (b2Body* body = world_->world.GetBodyList(); body; body = body->GetNext())
    for (b2Fixture* f = body->GetFixtureList(); f; f = f->GetNext()) {
      std::uint16_t category = f->GetFilterData().categoryBits;
      // The single category bit gives the layer back: 8 has three trailing zeros, so index 3. Zero
      // would give 16, past the end of masks_.
      if (category != 0) f->SetFilterData(filterFor(std::countr_zero(category), masks_));
    }
}

}  // namespace engine
