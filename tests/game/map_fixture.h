// A booted game whose asset root holds a small map template, "Prefabs/Map/Test" (10x6 tiles), with one
// element of each kind, and the tables that rule them. Switch 10 enables most elements; switch 1 (the
// opening) is set so map 1 enters quietly.
#pragma once

#include <memory>
#include <string>

#include "engine/input.h"
#include "engine/sprite.h"
#include "game/map/map_sys.h"
#include "game/map/map_wnd.h"
#include "game/story/story_sys.h"
#include "support/game_fixture.h"

namespace testing_support {

// Tiled pixels, y down; world y = -pixels / 16. The hero starts at (7, -2), facing down at the well.
inline constexpr const char* kTestMap = R"(<?xml version="1.0" encoding="UTF-8"?>
<map version="1.8" orientation="orthogonal" renderorder="right-down" width="10" height="6" tilewidth="16" tileheight="16" infinite="0">
 <tileset firstgid="1" name="ground" tilewidth="16" tileheight="16" tilecount="1" columns="1">
  <image source="ground.png" width="16" height="16"/>
 </tileset>
 <layer id="1" name="Ground" width="10" height="6">
  <data encoding="csv">1,1,1,1,1,1,1,1,1,1,
1,1,1,1,1,1,1,1,1,1,
1,1,1,1,1,1,1,1,1,1,
1,1,1,1,1,1,1,1,1,1,
1,1,1,1,1,1,1,1,1,1,
1,1,1,1,1,1,1,1,1,1</data>
 </layer>
 <objectgroup id="2" name="MapStory">
  <object id="1" name="7" x="16" y="16" width="16" height="16"/>
 </objectgroup>
 <objectgroup id="3" name="HideObj">
  <object id="2" name="Chest" x="32" y="64" width="16" height="16"><properties><property name="hideObjId" type="int" value="1"/></properties></object>
  <object id="3" name="Herb" x="48" y="64" width="16" height="16"><properties><property name="hideObjId" type="int" value="2"/></properties></object>
  <object id="4" name="Gone" x="64" y="64" width="16" height="16"><properties><property name="hideObjId" type="int" value="3"/></properties></object>
 </objectgroup>
 <objectgroup id="4" name="LiveObj">
  <object id="5" name="Well" x="104" y="40" width="16" height="16"><properties><property name="liveObjId" type="int" value="5"/></properties></object>
 </objectgroup>
 <objectgroup id="5" name="WarpPoint">
  <object id="6" name="31" x="0" y="0" width="16" height="16"/>
  <object id="7" name="166" x="136" y="16" width="16" height="32"/>
 </objectgroup>
 <objectgroup id="6" name="Text">
  <object id="8" name="Text_01" x="16" y="80" width="64" height="16"/>
 </objectgroup>
 <objectgroup id="7" name="Boundary" visible="0">
  <object id="9" name="Edge" x="0" y="0"><polygon points="0,0 160,0 160,96 0,96"/></object>
 </objectgroup>
</map>)";

// The constructor merges the tables, writes the assets, boots the game and runs one frame, so a
// test can go straight on to setSwitch() and enter(). The lookups below follow a chain from MapSys
// to the map window, its layer, the built template and a single element. They search afresh on
// each call and give null where the chain breaks off, so a pointer should be fetched again after
// another map is entered.
class MapGame {
 public:
  // `mapTemplate` replaces the small map above as "Prefabs/Map/Test".
  explicit MapGame(TableTexts extra = {}, const char* mapTemplate = kTestMap) {
    // Maps 1 and 2 share one template, so warp point 166 can lead to map 2 at (3, -2) without a
    // second file. Map 3 names a template that is not among the assets. Hidden object 3 hangs on
    // switch 11, so setting switch 10 alone does not enable it.
    TableTexts tables{
        {"Map", table("<row id=\"1\"><res>Prefabs/Map/Test</res><name>1849</name><soundId>1</soundId></row>\n"
                      "<row id=\"2\"><res>Prefabs/Map/Test</res><soundId>0</soundId></row>\n"
                      "<row id=\"3\"><res>Prefabs/Map/Nowhere</res></row>\n")},
        {"Sound", table("<row id=\"1\"><res>Sound/Music/village</res></row>\n")},
        // The text table's first row is never read.
        {"LanguageText", table("<skipped/>\n<row id=\"1849\"><en>Millbrook</en></row>\n")},
        {"HideObj", table("<row id=\"1\"><switch_on>10</switch_on><isBox>1</isBox></row>\n"
                          "<row id=\"2\"><switch_on>10</switch_on><isBox>0</isBox></row>\n"
                          "<row id=\"3\"><switch_on>11</switch_on></row>\n")},
        {"MapLiveObj", table("<row id=\"5\"><switch_on>10</switch_on></row>\n")},
        {"MapStory", table("<row id=\"7\"><switch_on>10</switch_on><switch_off>12</switch_off></row>\n")},
        {"MapWarpPoint", table("<row id=\"31\"><switch_on>10</switch_on></row>\n"
                               "<row id=\"166\"><tar_map_id>2</tar_map_id><tar_hero_pos_x>3</tar_hero_pos_x>"
                               "<tar_hero_pos_y>-2</tar_hero_pos_y><switch_on>10</switch_on></row>\n")}};
    // Replaces whole tables, not rows: passing a "HideObj" text drops all three rows above. A name
    // not listed above is added.
    for (auto& [name, text] : extra) tables[name] = text;
    game_ = std::make_unique<GameFixture>(std::map<std::string, std::string>(tables.begin(), tables.end()));
    // The path must match the res of maps 1 and 2, with the file extension added.
    game_->useOwnAssets({{"Prefabs/Map/Test.tmx", mapTemplate}, {"Sound/Music/village.wav", "RIFF"}});
    std::string error;
    // Four bytes for each of 16 x 16 pixels, 1024 in all, each at 255: a plain opaque tile.
    std::vector<std::uint8_t> green(16 * 16 * 4, 255);
    // Saved beside Test.tmx because the tilesets name their picture as "ground.png" without a
    // folder, and before the boot so that it is there when a map is built. EXPECT is used because
    // a fatal ASSERT returns from the function, which a constructor does not allow.
    EXPECT_TRUE(engine::Sprite(16, 16, green, "ground")
                    .savePng((game_->dir().path() / "assets/Prefabs/Map/ground.png").string(), error));
    game_->boot();
    game_->frames(1);
  }

  GameFixture& fixture() { return *game_; }
  engine::Engine& engine() { return game_->engine(); }
  void frames(int count) { game_->frames(count); }

  // Enters a map as the game does and lets the scene load finish.
  void enter(int mapId) {
    game::MapSys::Instance->EnterMap(mapId);
    frames(3);
  }
  // Switches are entries of the story data: setSwitch(10, 1) stores 1 under key 10.
  void setSwitch(int key, int value) { game::StorySys::Instance->setStoryDate(key, value); }

  // Null while no map window exists.
  game::MapWnd* mapWnd() { return game::MapSys::Instance->m_mapWnd.get(); }
  // The built template, or null.
  engine::Object* map() {
    game::MapWnd* wnd = mapWnd();
    engine::Object* layer = wnd ? wnd->m_mapLayer.get() : nullptr;
    // The template is taken to be the first child of the map layer. An empty layer gives null, as
    // when no template was built.
    return layer && !layer->children().empty() ? layer->children().front().get() : nullptr;
  }
  // Looks up the object group first and then the object in it, by the names in the Tiled map:
  // element("HideObj", "Chest"). Null if the map, the group or the object is absent.
  engine::Object* element(const char* layer, const char* name) {
    engine::Object* holder = map() ? map()->child(layer) : nullptr;
    return holder ? holder->child(name) : nullptr;
  }
  engine::Object* hero() { return mapWnd() ? mapWnd()->m_hero.get() : nullptr; }

  // The key goes down for one frame.
  void press(engine::Key key) {
    // A press takes two frames. The second one lets the game see the key released, so that the
    // next press of the same key counts as new.
    auto& input = engine().service<engine::Input>();
    input.keyDown(key);
    frames(1);
    input.keyUp(key);
    frames(1);
  }

 private:
  // Held by pointer because the fixture can be made only once the constructor has merged its
  // tables.
  std::unique_ptr<GameFixture> game_;
};

}  // namespace testing_support
