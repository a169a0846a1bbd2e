// A map of 12x8 tiles for the map's characters, hidden objects, live objects and story triggers, with a
// wall down its right-hand column, and the tables that rule its elements (switch 10 enables them).
#pragma once

#include <string>

#include "map_fixture.h"

namespace testing_support {

// Tiled pixels, y down; world y = -pixels / 16. Hidden objects line the top row (examined from below), the
// standing elder is at (1.5, -3.75) and the walker at (9.5, -5.75), a tile and a bit left of the wall.
inline constexpr const char* kElementsMap = R"(<?xml version="1.0" encoding="UTF-8"?>
<map version="1.8" orientation="orthogonal" renderorder="right-down" width="12" height="8" tilewidth="16" tileheight="16" infinite="0">
 <tileset firstgid="1" name="ground" tilewidth="16" tileheight="16" tilecount="1" columns="1">
  <image source="ground.png" width="16" height="16"/>
 </tileset>
 <tileset firstgid="2" name="wall" tilewidth="16" tileheight="16" tilecount="1" columns="1">
  <image source="ground.png" width="16" height="16"/>
  <tile id="0"><properties><property name="collides" type="bool" value="true"/></properties></tile>
 </tileset>
 <layer id="1" name="Ground" width="12" height="8">
  <data encoding="csv">1,1,1,1,1,1,1,1,1,1,1,2,
1,1,1,1,1,1,1,1,1,1,1,2,
1,1,1,1,1,1,1,1,1,1,1,2,
1,1,1,1,1,1,1,1,1,1,1,2,
1,1,1,1,1,1,1,1,1,1,1,2,
1,1,1,1,1,1,1,1,1,1,1,2,
1,1,1,1,1,1,1,1,1,1,1,2,
1,1,1,1,1,1,1,1,1,1,1,2</data>
 </layer>
 <objectgroup id="2" name="MapStory">
  <object id="1" name="7" x="64" y="112" width="16" height="16"/>
 </objectgroup>
 <objectgroup id="3" name="HideObj">
  <object id="2" name="Niche" x="32" y="0" width="16" height="16"><properties><property name="hideObjId" type="int" value="109"/></properties></object>
  <object id="3" name="Chest" x="64" y="0" width="16" height="16"><properties><property name="hideObjId" type="int" value="1"/></properties></object>
  <object id="4" name="Pot" x="96" y="0" width="16" height="16"><properties><property name="hideObjId" type="int" value="2"/></properties></object>
  <object id="5" name="Purse" x="128" y="0" width="16" height="16"><properties><property name="hideObjId" type="int" value="3"/></properties></object>
 </objectgroup>
 <objectgroup id="4" name="LiveObj">
  <object id="6" name="Sign" x="32" y="112" width="16" height="16"><properties><property name="liveObjId" type="int" value="7"/></properties></object>
 </objectgroup>
 <objectgroup id="5" name="Npc">
  <object id="7" name="Elder" x="16" y="48" width="16" height="24"><properties><property name="mapNpcId" type="int" value="1"/></properties></object>
  <object id="8" name="Walker" x="144" y="80" width="16" height="24"><properties><property name="mapNpcId" type="int" value="2"/></properties></object>
  <object id="9" name="Ghost" x="64" y="64" width="16" height="24"><properties><property name="mapNpcId" type="int" value="3"/></properties></object>
 </objectgroup>
</map>)";

// The groups the elements play (each one line long) and the rows of the elements above.
inline TableTexts elementTables(TableTexts extra = {}) {
  std::string groups;
  for (int id : {30, 31, 32, 33, 35, 40, 41, 249})
    groups += "<row id=\"" + std::to_string(id) + "\"><min>1</min><max>1</max></row>\n";
  TableTexts tables{
      {"Story", table("<row id=\"1\"><strWords>1849</strWords></row>\n")},
      {"StoryGroup", table(groups)},
      {"HideObj",
       table("<row id=\"1\"><object_id>151</object_id><object_num>3</object_num>"
             "<switch_on>10</switch_on><isBox>1</isBox></row>\n"
             "<row id=\"2\"><switch_on>10</switch_on></row>\n"
             "<row "
             "id=\"3\"><object_id>217</object_id><object_num>50</object_num><switch_on>10</switch_on></row>\n"
             "<row "
             "id=\"109\"><object_id>205</object_id><object_num>1</object_num><switch_on>10</switch_on></"
             "row>\n")},
      {"MapLiveObj", table("<row id=\"7\"><storyGroupId>31</storyGroupId><switch_on>10</switch_on></row>\n")},
      {"MapStory",
       table("<row id=\"7\"><story_group_id>33</story_group_id><switch_on>10</switch_on></row>\n")},
      {"MapNpc",
       table(
           "<row id=\"1\"><mapId>1</mapId><isMove>0</isMove><storyGroupId>30</storyGroupId>"
           "<switch_on>10</switch_on><res>npc_001</res></row>\n"
           "<row "
           "id=\"2\"><mapId>1</mapId><isMove>1</isMove><zeroPosX>9</zeroPosX><storyGroupId>32</storyGroupId>"
           "<switch_on>10</switch_on><res>npc_002</res></row>\n"
           "<row id=\"3\"><mapId>1</mapId><isMove>1</isMove><switch_on>11</switch_on></row>\n")}};
  for (auto& [name, text] : extra) tables[name] = text;
  return tables;
}

}  // namespace testing_support
