/*
 * Writes the map's state for the console's dump and carries out its warp command. Both go through
 * MapSys::Instance: without it the dump leaves out the whole "MapSys" key, while the warp answers
 * with an error.
 */
#include "game/map/map_console.h"

#include <cmath>

#include "engine/parse_number.h"
#include "game/map/hero_controller.h"
#include "game/map/map_sys.h"

namespace game {

void dumpMapSys(engine::JsonWriter& json) {
  const MapSys* map = MapSys::Instance;
  if (!map) return;
  json.key("MapSys").beginObject().key("m_curMapId").value(map->m_curMapId);
  json.key("m_heroPos").beginArray().value(map->m_heroPos.x).value(map->m_heroPos.y).endArray();
  json.key("hero");
  if (const HeroController* hero = HeroController::Instance) {
    const engine::Vec2 p = hero->object().localPosition();
    json.beginArray().value(p.x).value(p.y).endArray();
  } else {
    json.null();
  }
  json.endObject();
}

std::string warpCommand(const std::vector<std::string>& words) {
  int mapId = 0;
  float x = 0, y = 0;
  // words[0] is the command itself, so MAP X Y makes four words. The finite check keeps an
  // infinite or NaN position out of the warp.
  if (words.size() != 4 || !engine::parseNumber(words[1], mapId) || !engine::parseNumber(words[2], x) ||
      !engine::parseNumber(words[3], y) || !std::isfinite(x) || !std::isfinite(y))
    return "warp: expected warp MAP X Y (a map id and two numbers)";
  MapSys* map = MapSys::Instance;
  if (!map) return "warp: the game has not booted";
  // Asked before WarpMap, so that a refused map is reported as an error and no warp is begun.
  if (!map->canEnter(mapId)) return "warp: map " + words[1] + " cannot be entered";
  map->WarpMap(mapId, {x, y});
  return "";
}

}  // namespace game
