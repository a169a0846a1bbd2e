// What the monkey run reads of the game: the rules of its state that no input may break, checked after every
// frame, and where the party is.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "engine/engine.h"
#include "game/config/config_tables.h"
#include "game/save/hero_info.h"

namespace app {

// The first broken rule, described; empty when all hold: a known scene, every hero's and battler's HP and MP
// within 0 .. maximum (a hero in battle above it only by what equipment changed there can leave), money and
// every bag count at least 0.
std::string brokenInvariant(const engine::Engine& engine);
// The first broken rule of how play may change hero `index` from one frame to the next, described; empty when
// all hold: the level never falls and rises no higher than the game's top level, and an item put on is
// equipment, in a slot that takes its type (in battle any hero may put on any item).
std::string brokenHeroChange(int index, const game::HeroInfo& before, const game::HeroInfo& after,
                             const game::ConfigTables& tables);

// Watches the heroes from frame to frame. A new game (in the title scenes) or a save loaded from the save
// screen replaces them at will (a save edited by hand may hold anything), so the watch then starts again from
// the state that play goes on with.
class HeroWatch {
 public:
  std::string brokenChange(const engine::Engine& engine);

 private:
  std::optional<std::array<game::HeroInfo, game::kHeroCount>> last_;
};

// The id of the map being played, 0 outside the map scene.
int mapInPlay(const engine::Engine& engine);
// Where the hero stands, none outside the map scene.
std::optional<engine::Vec2> heroPosition(const engine::Engine& engine);
struct MapPlace {
  engine::Vec2 at;
  bool warp = false;  // a warp point, the way to another map
};
// The world places of what the hero may walk to on the map: warp points, characters, objects, story spots.
std::vector<MapPlace> placesToVisit(engine::Engine& engine);

}  // namespace app
