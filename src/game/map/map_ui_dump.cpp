/*
 * Writes one MapUISys object from the hub's live fields, and not even the key when there is no
 * hub.
 */
#include "game/map/map_ui_dump.h"

#include "game/map/map_ui_sys.h"

namespace game {

void dumpMapUISys(engine::JsonWriter& json) {
  const MapUISys* ui = MapUISys::Instance;
  if (!ui) return;
  json.key("MapUISys")
      .beginObject()
      .key("m_curHeadIndex")
      .value(ui->m_curHeadIndex)
      .key("m_curPageIndex")
      .value(ui->m_curPageIndex)
      .key("m_showAdTimer")
      .value(ui->m_showAdTimer)
      .endObject();
}

}  // namespace game
