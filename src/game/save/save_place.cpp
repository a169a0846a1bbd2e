/*
 * Tells whether a saved map and position can take the hero, giving the reason when they cannot.
 * The checks build on each other: the map must be enterable, its template must be found and must
 * load, and only then is the position compared with the box areaOf derives from it.
 */
#include "game/save/save_place.h"

#include <algorithm>

#include "engine/engine.h"
#include "engine/resources.h"
#include "engine/tiled.h"
#include "game/core/res_svc.h"
#include "game/map/map_sys.h"
#include "game/save/save_file.h"

namespace game {

namespace {

// A saved place may lie this far outside the map's area: the hero's centre can stand a little past its edge.
constexpr float kMarginTiles = 1;

struct Box {
  engine::Vec2 low;
  engine::Vec2 high;
};

// Uses the first Boundary polygon with at least three points and ignores later ones; without one
// it falls back to the tile area.
Box areaOf(const engine::tiled::Map& map) {
  if (const engine::tiled::ObjectGroup* boundary = map.findObjectGroup("Boundary"))
    for (const engine::tiled::MapObject& object : boundary->objects) {
      if (object.shape != engine::tiled::ObjectShape::Polygon || object.points.size() < 3) continue;
      const std::vector<engine::Vec2> points = engine::tiled::objectPoints(map, object);
      // Starts from a real point, since starting from zero would stretch the box to the origin: x
      // values 5 to 9 would give 0 to 9.
      Box box{points.front(), points.front()};
      for (engine::Vec2 p : points) {
        box.low = {std::min(box.low.x, p.x), std::min(box.low.y, p.y)};
        box.high = {std::max(box.high.x, p.x), std::max(box.high.y, p.y)};
      }
      return box;
    }
  // y falls downwards from 0 at the top. A map of 40 by 30 tiles spans x 0 to 40 and y -30 to 0,
  // so with the margin x from -1 to 41 and y from -31 to 1 pass.
  return {{0, -float(map.height)}, {float(map.width), 0}};
}

}  // namespace

std::optional<std::string> whyNotPlaceable(engine::Engine& engine, int mapId, engine::Vec2 heroPos) {
  if (!MapSys::Instance->canEnter(mapId)) return "map " + std::to_string(mapId) + " cannot be entered";
  // The row is used without a null test, so this must stay behind the canEnter check.
  const std::string res = ResSvc::Instance->GetCfg_Map(mapId)->res.value_or("");
  auto& resources = engine.service<engine::Resources>();
  const std::optional<std::filesystem::path> file = resources.locate(res, "tmx");
  if (!file) return "map " + std::to_string(mapId) + " has no template";
  const engine::tiled::LoadResult loaded = engine::tiled::loadMap(*file, resources.root());
  if (!loaded.ok()) return loaded.error;
  const Box box = areaOf(*loaded.map);
  // Written so that NaN, which compares false, is off the map too.
  const bool onMap = heroPos.x >= box.low.x - kMarginTiles && heroPos.x <= box.high.x + kMarginTiles &&
                     heroPos.y >= box.low.y - kMarginTiles && heroPos.y <= box.high.y + kMarginTiles;
  if (onMap) return std::nullopt;
  return "the place (" + formatSaveFloat(heroPos.x) + ", " + formatSaveFloat(heroPos.y) + ") lies off map " +
         std::to_string(mapId);
}

}  // namespace game
