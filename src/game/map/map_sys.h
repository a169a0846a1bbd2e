// MapSys: which map the hero is on and where the hero stands there, kept across scene loads; every arrival
// on a map goes through EnterMap or WarpMap.
#pragma once

#include "engine/object.h"
#include "engine/vec2.h"
#include "game/core/registry.h"

namespace game {

class MapWnd;

class MapSys : public engine::Component, public Registered<MapSys> {
 public:
  // Map 1 at (7, -2): a new game's start.
  void InitSys();

  // Resets the encounter distance and reloads the "Map" scene, building mapId once it is active. A map
  // without a row or whose template is missing is refused before anything changes.
  void EnterMap(int mapId);
  // Sets the map and the hero's position, then enters the map.
  void WarpMap(int mapId, engine::Vec2 heroPos);
  // Builds the current map into the map window, if there is one.
  void loadMap();
  // The map has a row and its template exists (logged when not).
  bool canEnter(int mapId) const;

  int GetCurMapId() const { return m_curMapId; }
  void setCurMapId(int mapId) { m_curMapId = mapId; }
  engine::Vec2 HeroPos() const { return m_heroPos; }
  void setHeroPos(engine::Vec2 heroPos) { m_heroPos = heroPos; }

  int m_curMapId = 1;
  // In the map layer's local coordinates.
  engine::Vec2 m_heroPos{7, -2};
  // The map scene's window; empty before the first load and once the scene is gone.
  engine::Weak<MapWnd> m_mapWnd;

 private:
  void onMapLoaded();
};

}  // namespace game
