// A booted game with the tables the choice, hint and item-gain windows read: choices with captions, a few
// hint rows, two items, and a one-line story group for every group those windows can play.
#pragma once

#include <string>

#include "engine/input.h"
#include "game/map/map_ui_sys.h"
#include "game/save/save_sys.h"
#include "game/story/story_sys.h"
#include "support/game_fixture.h"

namespace testing_support {

inline std::string oneLineGroups(std::initializer_list<int> ids) {
  std::string rows;
  for (int id : ids) rows += "<row id=\"" + std::to_string(id) + "\"><min>1</min><max>1</max></row>\n";
  return rows;
}

inline std::map<std::string, std::string> storyWindowTables() {
  return {
      {"LanguageText", table("<skipped/>\n<row id=\"1821\"><en>You got</en></row>\n"
                             "<row id=\"2417\"><en>Coins</en></row>\n<row id=\"2351\"><en>Herb</en></row>\n"
                             "<row id=\"601\"><en>Pay</en></row>\n<row id=\"602\"><en>Leave</en></row>\n"
                             "<row id=\"700\"><en>The ferry waits.</en></row>\n")},
      {"BagObj", table("<row id=\"217\"><name>2417</name><res>Img/Icon/Item/item_217</res></row>\n"
                       "<row id=\"151\"><name>2351</name><res>Img/Icon/Item/item_151</res></row>\n")},
      {"MapSelect", table("<row id=\"4\"><select_01>601</select_01><select_02>602</select_02></row>\n"
                          "<row id=\"20\"><storyGroupId01>50</storyGroupId01>"
                          "<storyGroupId02>51</storyGroupId02></row>\n"
                          "<row id=\"21\"><storyGroupId02>51</storyGroupId02></row>\n")},
      {"TiShi", table("<row id=\"24\"><content>700</content></row>\n"
                      "<row id=\"2\"><storyGroupId>50</storyGroupId><getObjId>217</getObjId>"
                      "<getObjNum>50</getObjNum></row>\n"
                      "<row id=\"40\"><getObjId>151</getObjId><getObjNum>2</getObjNum></row>\n")},
      {"Story", table("<row id=\"1\"><strWords>700</strWords></row>\n")},
      {"StoryGroup", table(oneLineGroups({50, 51, 92, 193, 222, 226, 244, 245, 246, 268, 269, 270, 302, 303,
                                          304, 305, 318, 319}))},
      {"Monster", table("<row id=\"64\"><hp>120</hp></row>\n<row id=\"65\"><hp>90</hp></row>\n"
                        "<row id=\"66\"><hp>70</hp></row>\n")},
  };
}

// The game on the title screen, with the story windows' tables.
struct StoryWindowsGame {
  GameFixture game{storyWindowTables()};

  StoryWindowsGame() {
    game.boot();
    game.frames(2);  // the lobby has started
  }
  game::MapUISys& ui() { return *game::MapUISys::Instance; }
  game::SaveSys& save() { return *game::SaveSys::Instance; }
  game::StorySys& story() { return *game::StorySys::Instance; }
  game::SelectWnd& choice() { return *ui().m_selectWnd.get(); }
  game::ImportantTiShiWnd& hint() { return *ui().m_ImpTiShiWnd.get(); }
  game::GetObjWnd& popup() { return *ui().m_getObjWnd.get(); }
  bool dialogueShown() { return story().m_StoryWnd->object().activeSelf(); }
  // The group now showing in the dialogue, or 0.
  int playingGroup() { return dialogueShown() ? story().m_curStoryGroupId : 0; }
  void frames(int count) { game.frames(count); }
  void pressKey(engine::Key key) {
    auto& input = game.engine().service<engine::Input>();
    input.keyDown(key);
    frames(1);
    input.keyUp(key);
  }
  // Waits out the hint's half-second guard and taps it.
  void tapHintLater() {
    frames(30);
    hint().onWndClicked();
  }
  std::string text(const char* window, const char* name) {
    engine::Object* holder = game.engine().find(window);
    engine::Object* o = holder ? holder->findDescendant(name) : nullptr;
    auto* t = o ? o->getComponent<engine::Text>() : nullptr;
    return t ? t->text : "<none>";
  }
};

}  // namespace testing_support
