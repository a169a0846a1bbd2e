/*
 * Walks the object trees depth-first, parents before children, and splits the objects into one
 * world layer and a layer for each outermost canvas. The canvases are then sorted and placed after
 * the world layer, which comes first even when it is empty.
 */
#include "engine/draw_order.h"

#include <algorithm>

#include "engine/widgets.h"

namespace engine {

namespace {

void collect(Object& object, std::vector<Object*>& world, std::vector<DrawLayer>& canvases,
             DrawLayer* current) {
  // Returning here skips the children too, so an inactive or destroyed parent hides its whole
  // subtree.
  if (!object.activeSelf() || object.isDestroyed()) return;
  // Once inside a canvas no further one is looked for, so a nested canvas's sortOrder has no
  // effect.
  if (!current) {
    if (auto* canvas = object.getComponent<Canvas>()) {
      canvases.push_back({canvas, {}});
      std::size_t index = canvases.size() - 1;
      canvases[index].objects.push_back(&object);
      // Collect into a local list: push_back on `canvases` below would move the layer being filled.
      DrawLayer local{canvas, {}};
      for (const auto& child : object.children()) collect(*child, world, canvases, &local);
      auto& layer = canvases[index].objects;
      layer.insert(layer.end(), local.objects.begin(), local.objects.end());
      return;
    }
    world.push_back(&object);
  } else {
    current->objects.push_back(&object);
  }
  for (const auto& child : object.children()) collect(*child, world, canvases, current);
}

}  // namespace

std::vector<DrawLayer> drawLayers(const Engine& engine) {
  std::vector<Object*> world;
  std::vector<DrawLayer> canvases;
  for (Object* root : engine.roots()) collect(*root, world, canvases, nullptr);
  std::stable_sort(canvases.begin(), canvases.end(), [](const DrawLayer& a, const DrawLayer& b) {
    return a.canvas->sortOrder < b.canvas->sortOrder;
  });
  std::vector<DrawLayer> layers;
  layers.push_back({nullptr, std::move(world)});
  for (auto& layer : canvases) layers.push_back(std::move(layer));
  return layers;
}

}  // namespace engine
