#include "engine/draw_order.h"

#include <algorithm>
#include <typeinfo>

#include "engine/widgets.h"

namespace engine {

namespace {

// Every world object is asked, each frame: the exact type is compared, a good deal cheaper than a cast.
bool hasYSort(const Object& object) {
  for (const auto& component : object.components())
    if (typeid(*component) == typeid(YSort)) return true;
  return false;
}

class LayerCollector {
 public:
  void collectRoot(Object& root) { collect(root, nullptr); }

  std::vector<DrawLayer> finish() {
    drawStandingTogether();
    std::stable_sort(canvases_.begin(), canvases_.end(), [](const DrawLayer& a, const DrawLayer& b) {
      return a.canvas->sortOrder < b.canvas->sortOrder;
    });
    std::vector<DrawLayer> layers;
    layers.push_back({nullptr, std::move(world_)});
    for (auto& layer : canvases_) layers.push_back(std::move(layer));
    return layers;
  }

 private:
  // A YSort object and its subtree: world_[begin, end).
  struct Standing {
    float feet;
    std::size_t begin, end;
  };

  void collect(Object& object, DrawLayer* current) {
    if (!object.activeSelf() || object.isDestroyed()) return;
    if (current) {
      current->objects.push_back(&object);
      for (const auto& child : object.children()) collect(*child, current);
      return;
    }
    if (auto* canvas = object.getComponent<Canvas>()) {
      canvases_.push_back({canvas, {}});
      std::size_t index = canvases_.size() - 1;
      canvases_[index].objects.push_back(&object);
      // Collect into a local list: push_back on `canvases_` below would move the layer being filled.
      DrawLayer local{canvas, {}};
      for (const auto& child : object.children()) collect(*child, &local);
      auto& layer = canvases_[index].objects;
      layer.insert(layer.end(), local.objects.begin(), local.objects.end());
      return;
    }
    const bool standing = !inStanding_ && hasYSort(object);
    const std::size_t begin = world_.size();
    world_.push_back(&object);
    if (standing) inStanding_ = true;
    for (const auto& child : object.children()) collect(*child, nullptr);
    if (!standing) return;
    inStanding_ = false;
    standing_.push_back({rectOf(object).y, begin, world_.size()});
  }

  // Moves every standing object's span to where the first of them stands, highest feet first.
  void drawStandingTogether() {
    if (standing_.empty()) return;
    std::vector<Object*> ordered;
    ordered.reserve(world_.size());
    auto copy = [&](std::size_t begin, std::size_t end) {
      ordered.insert(ordered.end(), world_.begin() + begin, world_.begin() + end);
    };
    copy(0, standing_.front().begin);
    std::vector<Standing> byFeet = standing_;
    std::stable_sort(byFeet.begin(), byFeet.end(),
                     [](const Standing& a, const Standing& b) { return a.feet > b.feet; });
    for (const Standing& s : byFeet) copy(s.begin, s.end);
    for (std::size_t i = 0; i < standing_.size(); ++i)
      copy(standing_[i].end, i + 1 < standing_.size() ? standing_[i + 1].begin : world_.size());
    world_ = std::move(ordered);
  }

  std::vector<Object*> world_;
  std::vector<DrawLayer> canvases_;
  std::vector<Standing> standing_;  // in tree order
  bool inStanding_ = false;         // collecting a standing object's subtree
};

}  // namespace

std::vector<DrawLayer> drawLayers(const Engine& engine) {
  LayerCollector collector;
  for (Object* root : engine.roots()) collector.collectRoot(*root);
  return collector.finish();
}

}  // namespace engine
