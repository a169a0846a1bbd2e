/*
 * Plays on a small test map to check how windows, random encounters and the hero's keys interact.
 * While a window waits for the player, isMapBusy holds encounters back, and it stays true for the
 * rest of the frame in which the window closes. The tests move the hero through an axis override,
 * set the walked distance directly and recognise a requested battle by its log line.
 */
#include <gtest/gtest.h>

#include <functional>

#include "game/map/map_busy.h"
#include "game/map/map_ui_sys.h"
#include "game/save/save_sys.h"
#include "map_fixture.h"

using testing_support::MapGame;
using testing_support::table;

namespace game {
namespace {

// Map 1 with a certain encounter (battle 4), a group that ends in battle 6 and a well that shows hint 24.
struct WindowsOnTheMapTest : ::testing::Test {
  MapGame game{
      {{"Battle", table("<row id=\"4\"><map_id>1</map_id><switch_on>10</switch_on></row>\n")},
       {"MapLiveObj", table("<row id=\"5\"><switch_on>10</switch_on><tiShiId>24</tiShiId></row>\n")},
       {"Story", table("<row id=\"1\"/>\n")},
       {"StoryGroup", table("<row id=\"60\"><min>1</min><max>1</max><battleId>6</battleId></row>\n")}}};
  engine::Input& input() { return game.engine().service<engine::Input>(); }
  MapUISys& ui() { return *MapUISys::Instance; }
  bool logged(const char* part) { return game.engine().log().contains(part); }

  void SetUp() override {
    // Both switches are set before the map is entered; the battle row and the well's row each name
    // switch 10.
    game.setSwitch(1, 1);
    game.setSwitch(10, 1);
    game.enter(1);
    // A fatal failure here keeps the test body from running, so the tests can use the hero without
    // checking it.
    ASSERT_NE(game.hero(), nullptr);
  }
};

TEST_F(WindowsOnTheMapTest, NoEncounterStartsWhileAWindowWaitsForThePlayer) {
  struct Case {
    const char* what;
    std::function<void(MapUISys&)> open, close;
  };
  const Case cases[] = {
      {"choice", [](MapUISys& ui) { ui.addMapSelect(4); }, [](MapUISys& ui) { ui.showSelectWnd(false); }},
      {"hint", [](MapUISys& ui) { ui.addTiShi(24); }, [](MapUISys& ui) { ui.showImportantTiShiWnd(false); }},
      {"item pop-up", [](MapUISys& ui) { ui.setGetObjDate(151, 1); },
       [](MapUISys& ui) { ui.showGetObjWnd(false); }},
      // The last hint of the chain still reads 44 after its window is gone.
      {"hint chain",
       [](MapUISys& ui) {
         // Hint 44 is already closed when this step returns, yet the map must stay busy through
         // the frames that follow; only showing and closing 47 ends the chain.
         ui.addTiShi(44);
         ui.showImportantTiShiWnd(false);
       },
       [](MapUISys& ui) {
         ui.addTiShi(47);
         ui.showImportantTiShiWnd(false);
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    c.open(ui());
    EXPECT_TRUE(isMapBusy());
    // Far enough for an encounter on the first free frame. It is set again for each case because
    // that encounter resets it to 0.
    SaveSys::Instance->m_heroMoveDistance = 250;
    input().setAxisOverride(-1, 0);
    game.frames(5);
    EXPECT_GT(SaveSys::Instance->m_heroMoveDistance, 250);  // walking still counts
    c.close(ui());
    EXPECT_TRUE(isMapBusy());  // for the rest of the frame in which it closed
    game.frames(1);
    EXPECT_FALSE(isMapBusy());
    EXPECT_EQ(SaveSys::Instance->m_heroMoveDistance, 0);  // the first free frame rolled
    // Stops the hero and lets one frame pass, so the next case does not start with him walking.
    input().clearAxisOverride();
    game.frames(1);
  }
  // The log covers all the cases together; the reset distance is what proves the roll for each
  // one.
  EXPECT_TRUE(logged("battle 4 refused"));
}

TEST_F(WindowsOnTheMapTest, TheKeyThatClosesAPopupNeverReachesTheWellInFrontOfTheHero) {
  ui().setGetObjDate(151, 1);
  game.press(engine::Key::Space);
  EXPECT_FALSE(ui().m_getObjWnd->isShown());
  ui().addTiShi(24);
  game.frames(31);
  game.press(engine::Key::Return);
  // Had the same Return press also reached the well, hint 24 would be open again here.
  EXPECT_FALSE(ui().m_ImpTiShiWnd->isShown());
  // With no window open, a fresh press does reach the well, which shows that the hero was standing
  // in front of it.
  game.press(engine::Key::Space);
  EXPECT_TRUE(ui().m_ImpTiShiWnd->isShown());
}

TEST_F(WindowsOnTheMapTest, AGroupEndingInABattleRecordsTheReturnPointAndResetsTheDistance) {
  input().setAxisOverride(1, 0);
  game.frames(12);
  input().clearAxisOverride();
  // Set after the walk, since walking adds to the distance.
  SaveSys::Instance->m_heroMoveDistance = 150;
  const engine::Vec2 spot = game.hero()->localPosition();
  // If the hero had not moved, the later check of the return point would pass without anything
  // being recorded.
  ASSERT_NE(spot, MapSys::Instance->m_heroPos);
  StorySys::Instance->setCurSoryGroupId(60);
  StorySys::Instance->StoryGroupEnd();
  EXPECT_EQ(MapSys::Instance->m_heroPos, spot);
  EXPECT_EQ(SaveSys::Instance->m_heroMoveDistance, 0);
  EXPECT_TRUE(logged("battle 6 refused"));
}

}  // namespace
}  // namespace game
