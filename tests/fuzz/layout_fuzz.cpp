// Arbitrary bytes as a layout file, built as the game builds its scenes: with the game's components and
// templates found in the shipped asset folder. Building must give objects or a fault, never crash or hang,
// and what was built must live through a frame.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "engine/engine.h"
#include "engine/layout.h"
#include "engine/resources.h"
#include "game/game.h"

namespace {

engine::Engine& fuzzEngine() {
  static engine::Engine* engine = [] {
    auto* e = new engine::Engine;
    e->log().setEcho(false);
    e->service<engine::Resources>().setRoot(RPG_ASSETS);
    game::install(*e, game::Settings{});
    e->registerScene("Fuzz", [](engine::Engine&, engine::Object&) {});
    return e;
  }();
  return *engine;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  engine::Engine& engine = fuzzEngine();
  // A fresh scene each time: the objects of the last input go with the old one.
  if (!engine.loadSceneNow("Fuzz")) __builtin_trap();
  auto& layouts = engine.service<engine::Layouts>();
  const std::string_view xml(reinterpret_cast<const char*>(data), size);
  if (!layouts.buildFromText(xml, "Scenes/Fuzz.xml", *engine.activeScene()->root) &&
      layouts.lastError().empty())
    __builtin_trap();
  engine.frame(1.0f / 60);
  return 0;
}
