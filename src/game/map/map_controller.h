// MapController: on the root of each map template built by MapWnd. It gives the template's elements their
// bodies and labels and shows each element exactly while the story switches enable its row.
#pragma once

#include "engine/object.h"

namespace game {

class MapController : public engine::Component {
 public:
  // Finds the element layers (the template's object layers "HideObj", "LiveObj", "Npc", "WarpPoint",
  // "Text") and the scene's "MapStory" layer, dresses the elements and applies the switches.
  void awake() override;
  // Applies the switches again (a story may have set some since) and writes the labels.
  void start() override;

  // Re-applies every switch condition to the map's elements.
  void reflushMap();
  // The controller of the map on show (child 0 of the map window's layer); null while there is none.
  static MapController* current();

  engine::Weak<engine::Object> m_MapStoryLayer;
  engine::Weak<engine::Object> m_hideObjLayer;
  engine::Weak<engine::Object> m_liveObjLayer;
  engine::Weak<engine::Object> m_NpcLayer;
  engine::Weak<engine::Object> m_WarpPointLayer;
  engine::Weak<engine::Object> m_TextLayer;

 private:
  void reflushHideObjs(engine::Object& layer);
  void reflushLiveObjs(engine::Object& layer);
  void reflushWarpPoints(engine::Object& layer);
};

// The row id an element names: its object name in decimal (story triggers, warp points), or its integer
// property (hideObjId, liveObjId, mapNpcId). 0, which no row has, when it names none.
int elementIdFromName(const engine::Object& element);
int elementIdFromProperty(const engine::Object& element, const char* property);

}  // namespace game
