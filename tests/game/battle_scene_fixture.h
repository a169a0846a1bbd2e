// A game on the small test map with battle tables: the hero (Monster 64) strikes hard and acts first; the
// monsters never use a skill unless a test says so. Battle 1 is one weak monster, battle 2 a monster that
// cannot be hurt, battle 3 two weak monsters, battle 4 a
// slow monster whose only skill has no effect, battle 5 a slow monster whose strike poisons, confuses and
// seals.
#pragma once

#include <string>

#include "engine/widgets.h"
#include "game/battle/battle_role.h"
#include "game/battle/battle_sys.h"
#include "game/battle/battle_wnd.h"
#include "game/save/save_sys.h"
#include "map_fixture.h"

namespace testing_support {

inline std::string monsterRow(int id, const std::string& res, const std::string& fields) {
  return "<row id=\"" + std::to_string(id) + "\"><res>" + res + "</res>" + fields + "</row>\n";
}

inline TableTexts battleTables(TableTexts extra = {}) {
  TableTexts tables{
      {"Monster",
       table(monsterRow(64, "hero", "<lv>0</lv><hp>100</hp><mp>20</mp><at>100</at><shenFa>10</shenFa>") +
             monsterRow(65, "npc_015", "<lv>0</lv><hp>80</hp><mp>10</mp><at>100</at><shenFa>11</shenFa>") +
             monsterRow(1, "wolf",
                        "<lv>0</lv><hp>10</hp><at>5</at><shenFa>50</shenFa><exp>30</exp><money>7</money>") +
             monsterRow(2, "wolf", "<lv>0</lv><hp>9999</hp><at>1000</at><df>100000</df><shenFa>50</shenFa>") +
             monsterRow(3, "wolf",
                        "<lv>0</lv><hp>10</hp><shenFa>1</shenFa><iq>100</iq><skill_01>5</skill_01>") +
             monsterRow(4, "wolf",
                        "<lv>0</lv><hp>10</hp><at>5</at><shenFa>1</shenFa><xingYun>10000</xingYun>"
                        "<puGongBuff>11110</puGongBuff><buffKeep>12220</buffKeep>"))},
      {"Skill", table("<row id=\"5\"><type>12</type></row>\n")},
      {"Battle",
       table("<row id=\"1\"><type>1</type><monster_01>1</monster_01><is_escape>1</is_escape>"
             "<storyGroupId>0</storyGroupId></row>\n"
             "<row id=\"2\"><type>1</type><monster_01>2</monster_01></row>\n"
             "<row id=\"3\"><type>1</type><monster_01>1</monster_01><monster_03>1</monster_03></row>\n"
             "<row id=\"4\"><type>1</type><monster_01>3</monster_01></row>\n"
             "<row id=\"5\"><type>1</type><monster_01>4</monster_01></row>\n")},
      {"LanguageText",
       table("<skipped/>\n<row id=\"11\"><en>EXP</en></row>\n<row id=\"20\"><en>Money</en></row>\n"
             "<row id=\"1836\"><en>Not enough MP.</en></row>\n")},
  };
  for (auto& [name, text] : extra) tables[name] = text;
  return tables;
}

class BattleGame : public MapGame {
 public:
  explicit BattleGame(TableTexts extra = {}) : MapGame(battleTables(std::move(extra))) {
    game::initGameState();
    enter(1);
  }

  // Starts the battle as the game does and lets the scene start.
  void fight(int battleId) {
    game::BattleSys::Instance->enterBattle(battleId);
    frames(2);
  }
  void seconds(float s) { frames(static_cast<int>(s * 60 + 0.5f)); }
  game::BattleWnd& wnd() { return *game::BattleSys::Instance->_battleWnd.get(); }
  game::BattleRole& actor(int posIndex) { return *wnd().actorAt(posIndex); }
  engine::Object& part(const char* name) {
    engine::Object* found = engine().find(name);
    if (!found) ADD_FAILURE() << "no object " << name;
    return *found;
  }
  // An object inside a window, where other windows use the same name.
  engine::Object& part(const char* window, const char* name) {
    engine::Object* found = part(window).findDescendant(name);
    if (!found) ADD_FAILURE() << "no object " << name << " in " << window;
    return *found;
  }
  void click(engine::Object& target) { target.getComponent<engine::Button>()->click(); }
  void click(const char* name) { click(part(name)); }
  // The k-th main command button (attack, skill, extra menu, combined attack).
  engine::Button& menuButton(int k) {
    int seen = 0;
    engine::Button* found = nullptr;
    part("Go_MenuLayer").walk([&](engine::Object& o) {
      if (o.name() == "btn_Menu" && seen++ == k) found = o.getComponent<engine::Button>();
    });
    return *found;
  }
  bool shown(const char* name) { return part(name).activeInHierarchy(); }
  std::string text(const char* window, const char* name) {
    return part(window).findDescendant(name)->getComponent<engine::Text>()->text;
  }
};

}  // namespace testing_support
