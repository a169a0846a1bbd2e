// Building a map whose every tile blocks: the objects, pictures and wall bodies of a side x side grid, up to
// the first physics step that registers the bodies.
#include <benchmark/benchmark.h>

#include <string>

#include "engine/engine.h"
#include "engine/tiled.h"
#include "engine/tiled_scene.h"

namespace {

std::string wallMap(int side) {
  std::string cells;
  cells.reserve(std::size_t(side) * std::size_t(side) * 2);
  // Only the first cell goes without a comma, so n cells take 2n - 1 characters: side 2 gives
  // "1,1,1,1", 7 characters within the 8 reserved.
  for (int i = 0; i < side * side; ++i) cells += i == 0 ? "1" : ",1";
  const std::string size = "width=\"" + std::to_string(side) + "\" height=\"" + std::to_string(side) + "\"";
  // Cell value 1 is firstgid 1 plus tile id 0, the tile marked as colliding, so every cell becomes
  // a wall.
  return "<map orientation=\"orthogonal\" " + size +
         " tilewidth=\"16\" tileheight=\"16\">"
         "<tileset firstgid=\"1\" name=\"walls\" tilewidth=\"16\" tileheight=\"16\" tilecount=\"1\" "
         "columns=\"1\">"
         "<tile id=\"0\"><properties><property name=\"collides\" type=\"bool\" "
         "value=\"true\"/></properties></tile>"
         "</tileset><layer name=\"Walls\" " +
         size + "><data encoding=\"csv\">" + cells + "</data></layer></map>";
}

void BM_BuildMapOfWalls(benchmark::State& state) {
  const int side = static_cast<int>(state.range(0));
  // Parsed once outside the loop, so the timing covers building the map but not reading it.
  const engine::tiled::LoadResult loaded = engine::tiled::loadMapFromMemory(wallMap(side), ".");
  if (!loaded.ok()) {
    state.SkipWithError(loaded.error.c_str());
    return;
  }
  for (auto _ : state) {
    // A fresh engine each time keeps earlier walls out of the measurement; its setup and teardown
    // are timed too.
    engine::Engine engine;
    engine.log().setEcho(false);
    // The scene is empty and serves only to give the map a root to hang from.
    engine.registerScene("Map", [](engine::Engine&, engine::Object&) {});
    engine.loadSceneNow("Map");
    std::string error;
    if (!engine::instantiateTiledMap(engine, *loaded.map, "Walls", *engine.activeScene()->root, error)) {
      state.SkipWithError(error.c_str());
      return;
    }
    engine.frame(1.0f / 60);
  }
  state.counters["bodies"] = double(side) * side;
}
// The largest map, side 500, makes 250000 bodies.
BENCHMARK(BM_BuildMapOfWalls)->Arg(100)->Arg(250)->Arg(500)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
