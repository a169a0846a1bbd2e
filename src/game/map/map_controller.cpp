/*
 * Turns the element layers of a map into working objects and decides which of them show. awake
 * gives the elements their bodies and controllers once, then calls reflushMap, which can be
 * repeated: it compares table rows, story switches and the pick-up list and sets each element
 * active or inactive. An element finds its row by an id, taken from the object's name for story
 * triggers and warp points and from a Tiled property for hidden objects, live objects and
 * characters. An id that cannot be read becomes 0.
 */
#include "game/map/map_controller.h"

#include <array>
#include <charconv>
#include <cmath>
#include <utility>

#include "engine/engine.h"
#include "engine/physics.h"
#include "engine/tiled_scene.h"
#include "engine/widgets.h"
#include "game/config/language_svc.h"
#include "game/core/path_define.h"
#include "game/core/res_svc.h"
#include "game/map/hide_obj_controller.h"
#include "game/map/live_obj_controller.h"
#include "game/map/map_story.h"
#include "game/map/map_sys.h"
#include "game/map/map_warp_point.h"
#include "game/map/map_wnd.h"
#include "game/map/npc_controller.h"
#include "game/map/switch_condition.h"
#include "game/save/save_sys.h"

namespace game {

namespace {

// The labels a template may carry and their texts.
constexpr std::array<std::pair<const char*, int>, 5> kLabels{
    {{"Text_01", 1849}, {"Text_02", 1852}, {"Text_03", 1850}, {"Text_04", 1851}, {"Text_05", 1853}}};

// A solid (or, for triggers, sensing) box over the element's rectangle; a point gets one tile.
void addElementBody(engine::Object& element, const char* layer, bool sensor) {
  auto& body = element.addComponent<engine::Body>();
  body.type = engine::BodyType::Static;
  body.layer = layer;
  body.sensor = sensor;
  if (element.size().x <= 0 || element.size().y <= 0) body.size = {1, 1};
}

template <class F>
void forEachElement(engine::Object& layer, F&& visit) {
  for (const auto& child : layer.children()) visit(*child);
}

}  // namespace

int elementIdFromName(const engine::Object& element) {
  const std::string& name = element.name();
  int id = 0;
  // The whole name must be a number: "31" gives 31, while "31a", an empty name or a number too
  // large for int gives 0.
  const auto [end, error] = std::from_chars(name.data(), name.data() + name.size(), id);
  return error == std::errc() && end == name.data() + name.size() ? id : 0;
}

int elementIdFromProperty(const engine::Object& element, const char* property) {
  const auto* info = element.getComponent<engine::TiledObject>();
  const double value = info ? info->properties.getNumber(property, 0) : 0;
  // The property arrives as a double, and casting one outside the range of int is undefined, hence
  // the bound before the cast. 12.0 gives 12; 12.5, NaN or a missing property gives 0.
  return std::isfinite(value) && value == std::trunc(value) && std::abs(value) < 2e9 ? int(value) : 0;
}

void MapController::awake() {
  engine::Object& root = object();
  // A template may lack a layer. Its reference is then empty, and the blocks below, like
  // reflushMap later, pass over it.
  m_hideObjLayer = root.child("HideObj");
  m_liveObjLayer = root.child("LiveObj");
  m_NpcLayer = root.child("Npc");
  m_WarpPointLayer = root.child("WarpPoint");
  m_TextLayer = root.child("Text");
  if (engine::Object* layer = m_hideObjLayer.get())
    forEachElement(*layer, [](engine::Object& o) {
      addElementBody(o, "HideObj", false);
      // A chest stands on the ground among the characters.
      o.addComponent<engine::YSort>();
      o.addComponent<HideObjController>().hideObjId = elementIdFromProperty(o, "hideObjId");
    });
  if (engine::Object* layer = m_liveObjLayer.get())
    forEachElement(*layer, [](engine::Object& o) {
      addElementBody(o, "LiveObj", false);
      o.addComponent<LiveObjController>().liveObjId = elementIdFromProperty(o, "liveObjId");
    });
  // A character makes its own moving body and picture when it first shows.
  if (engine::Object* layer = m_NpcLayer.get())
    forEachElement(*layer, [](engine::Object& o) {
      o.addComponent<NpcController>(elementIdFromProperty(o, "mapNpcId"));
    });
  if (engine::Object* layer = root.child("MapStory"))
    forEachElement(*layer, [](engine::Object& o) {
      addElementBody(o, "MapStory", true);
      o.addComponent<MapStory>();
    });
  if (engine::Object* layer = m_WarpPointLayer.get())
    forEachElement(*layer, [](engine::Object& o) {
      addElementBody(o, "WarpPoint", true);
      o.addComponent<MapWarpPoint>();
    });
  if (engine::Object* layer = m_TextLayer.get())
    forEachElement(*layer, [](engine::Object& o) {
      auto& text = o.addComponent<engine::Text>();
      text.align = engine::TextAlign::Center;
    });
  // The map's first physics step comes before start(): a hidden element must have no body in it, or a
  // hero arriving on it would be warped or pushed.
  m_MapStoryLayer = engine()->find("MapStory");
  reflushMap();
  // The labels are written now: the map is drawn once before its first start().
  if (!m_TextLayer || !LanguageSvc::Instance) return;
  for (const auto& [name, textId] : kLabels) {
    engine::Object* label = engine()->find(name);
    // A template need not carry all five labels; one that is absent or has no Text component is
    // passed over.
    engine::Text* text = label ? label->getComponent<engine::Text>() : nullptr;
    if (text) LanguageSvc::Instance->setLanguageText(*text, textId);
  }
}

void MapController::start() {
  // Repeats the refresh made in awake, so that a switch or pick-up changed between the two is
  // taken into account.
  reflushMap();
}

MapController* MapController::current() {
  MapWnd* wnd = MapSys::Instance ? MapSys::Instance->m_mapWnd.get() : nullptr;
  // The current map is the first child of the map window's layer. The result is null while MapSys,
  // its window or the layer is absent, while the layer is empty, or when that child has no
  // MapController.
  engine::Object* layer = wnd ? wnd->m_mapLayer.get() : nullptr;
  if (!layer || layer->children().empty()) return nullptr;
  return layer->children().front()->getComponent<MapController>();
}

void MapController::reflushMap() {
  // ResSvc must exist by now, as it is used unchecked; SaveSys and StorySys are tested further
  // down. Nothing here watches the switches, so code that changes one calls this again to make it
  // show, as HideObjController does after a pick-up.
  const ResSvc& res = *ResSvc::Instance;
  if (engine::Object* layer = m_hideObjLayer.get()) reflushHideObjs(*layer);
  if (engine::Object* layer = m_MapStoryLayer.get())
    forEachElement(*layer, [&res](engine::Object& o) {
      const Cfg_MapStory* row = res.GetCfg_MapStory(elementIdFromName(o));
      // A missing row switches the element off rather than leaving it as it was; the other layers
      // follow the same rule.
      o.setActive(row && switchHolds(row->switch_on, row->switch_off));
    });
  if (engine::Object* layer = m_liveObjLayer.get()) reflushLiveObjs(*layer);
  if (engine::Object* layer = m_NpcLayer.get())
    forEachElement(*layer, [&res](engine::Object& o) {
      const auto* npc = o.getComponent<NpcController>();
      if (!npc) return;
      const Cfg_MapNpc* row = res.GetCfg_MapNpc(npc->mapNpcId);
      o.setActive(row && switchHolds(row->switch_on, row->switch_off));
    });
  if (engine::Object* layer = m_WarpPointLayer.get()) reflushWarpPoints(*layer);
}

void MapController::reflushHideObjs(engine::Object& layer) {
  const ResSvc& res = *ResSvc::Instance;
  const SaveSys* save = SaveSys::Instance;
  forEachElement(layer, [&](engine::Object& o) {
    const int id = elementIdFromProperty(o, "hideObjId");
    const Cfg_HideObj* row = res.GetCfg_HideObj(id);
    // Tested before the pick-up list, so even an opened chest vanishes when its switches no longer
    // hold.
    if (!row || !switchHolds(row->switch_on, row->switch_off)) {
      o.setActive(false);
      return;
    }
    // Without a SaveSys nothing counts as taken: chests are drawn closed and loose objects stay.
    const bool taken = save && save->isHideObjPickup(id);
    if (row->isBox == 1) {
      // An opened chest stays on the map.
      o.setActive(true);
      auto* image = o.getComponent<engine::Image>();
      // awake adds no picture to a chest, so one without an Image gets it at the first refresh
      // that shows it.
      if (!image) image = &o.addComponent<engine::Image>();
      const char* sprite = taken ? PathDefine::ImgUrl_BoxOpen : PathDefine::ImgUrl_BoxClose;
      // Refreshes are frequent, so the sprite is set only when the chest's state calls for a
      // different one.
      if (image->spritePath() != sprite) image->setSprite(sprite);
    } else {
      o.setActive(!taken);
    }
  });
}

void MapController::reflushLiveObjs(engine::Object& layer) {
  const ResSvc& res = *ResSvc::Instance;
  const StorySys* story = StorySys::Instance;
  // Live object 5 leaves once all eight of these switches are set.
  bool allSet = story != nullptr;
  // Without a StorySys allSet starts false and the loop does not run. Otherwise it stops at the
  // first key from 228 to 235 whose value is not 1.
  for (int key = 228; allSet && key <= 235; ++key) allSet = story->getStoryDate(key) == 1;
  forEachElement(layer, [&](engine::Object& o) {
    const int id = elementIdFromProperty(o, "liveObjId");
    const Cfg_MapLiveObj* row = res.GetCfg_MapLiveObj(id);
    const bool shown = row && switchHolds(row->switch_on, row->switch_off);
    // The eight switches can only hide object 5; they do not show it when its own row says no.
    o.setActive(shown && !(id == 5 && allSet));
  });
}

void MapController::reflushWarpPoints(engine::Object& layer) {
  const ResSvc& res = *ResSvc::Instance;
  const StorySys* story = StorySys::Instance;
  forEachElement(layer, [&](engine::Object& o) {
    const int id = elementIdFromName(o);
    const Cfg_MapWarpPoint* row = res.GetCfg_MapWarpPoint(id);
    bool shown = row && switchHolds(row->switch_on, row->switch_off);
    // Two switches override the row of warp point 31: 247 closes it and 3 opens it. Their order
    // matters, since with both set the later test wins and the point is shown, even if its row is
    // missing or its conditions fail.
    if (id == 31 && story) {
      if (story->getStoryDate(247) == 1) shown = false;
      if (story->getStoryDate(3) == 1) shown = true;
    }
    o.setActive(shown);
  });
}

}  // namespace game
