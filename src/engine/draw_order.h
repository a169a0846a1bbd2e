// The order in which objects are drawn, shared by the renderers and by taps (the topmost is drawn last).
#pragma once

#include <vector>

#include "engine/engine.h"
#include "engine/widgets.h"

namespace engine {

struct DrawLayer {
  // Null for the world layer (objects outside every canvas, drawn through the camera).
  Canvas* canvas = nullptr;
  // Active objects of the layer in draw order: depth-first, but for the world's YSort objects.
  std::vector<Object*> objects;
};

// World objects first (the active scene, then the persistent roots; YSort objects together, by their feet),
// then each canvas in ascending sort order (ties keep tree order). A canvas nested in another canvas draws
// with its parent.
std::vector<DrawLayer> drawLayers(const Engine& engine);

}  // namespace engine
