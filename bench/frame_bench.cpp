// One frame of the game on the shipped village map, with the hero walking: the logic only (nothing drawn).
#include <benchmark/benchmark.h>

#include <filesystem>

#include "engine/engine.h"
#include "engine/input.h"
#include "engine/platform.h"
#include "engine/resources.h"
#include "game/game.h"
#include "game/map/map_sys.h"

namespace {

void BM_MapFrameWhileWalking(benchmark::State& state) {
  engine::Engine engine;
  engine.log().setEcho(false);
  std::filesystem::path data = std::filesystem::temp_directory_path() / "rpg-bench-data";
  engine.service<engine::Resources>().setRoot(RPG_ASSETS);
  engine.service<engine::Platform>().setDataFolder(data);
  game::install(engine, game::Settings{});
  engine.loadSceneNow(game::firstSceneName());
  for (int i = 0; i < 3; ++i) engine.frame(1.0f / 60);
  game::MapSys::Instance->WarpMap(1, {20, -15.5f});
  for (int i = 0; i < 10; ++i) engine.frame(1.0f / 60);
  auto& input = engine.service<engine::Input>();
  float direction = 1;
  int frames = 0;
  for (auto _ : state) {
    // Walk back and forth along the village road.
    if (frames++ % 120 == 0) {
      direction = -direction;
      input.setAxisOverride(direction, 0);
    }
    engine.frame(1.0f / 60);
  }
}
BENCHMARK(BM_MapFrameWhileWalking)->Unit(benchmark::kMicrosecond);

}  // namespace
