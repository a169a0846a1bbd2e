/*
 * Drives the save screen as a player would, by clicking its buttons in a running game, and checks
 * the texts and images shown, the slot files and the live state. The fixture enters map 1 and
 * supplies its own words, so each notice or label can be told by its text. The screen's mode
 * decides what a tap on a slot does: write saves into it, read loads from it. Setting the mode
 * also rebuilds the list of ten entries. The last test covers the notice and the timers that hide
 * it.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "engine/widgets.h"
#include "game/map/map_sys.h"
#include "game/map/map_ui_sys.h"
#include "game/save/notice.h"
#include "game/save/save_item.h"
#include "game/save/save_sys.h"
#include "game/story/story_sys.h"
#include "map_fixture.h"

using testing_support::MapGame;
using testing_support::table;

namespace game {
namespace {

// The trailing space in "Slot " is part of the title: with the number added it reads "Slot 1".
// Text 1849 is the name shown for a save made on map 1.
const testing_support::TableTexts kTexts = {
    {"LanguageText",
     table("<skipped/>\n<row id=\"36\"><en>Save</en></row>\n<row id=\"37\"><en>Load</en></row>\n"
           "<row id=\"1843\"><en>Slot </en></row>\n<row id=\"1845\"><en>Empty</en></row>\n"
           "<row id=\"1846\"><en>Saved</en></row>\n<row id=\"1847\"><en>Loaded</en></row>\n"
           "<row id=\"1848\"><en>Nothing to load</en></row>\n<row id=\"1849\"><en>Millbrook</en></row>\n"
           "<row id=\"1901\"><en>Damaged save</en></row>\n<row id=\"1902\"><en>Cannot be "
           "loaded</en></row>\n")}};

// A booted game on map 1 with the save screen at hand.
struct SaveScreenTest : ::testing::Test {
  // The game must be declared before the reference below: members are initialised in this order,
  // and SaveSys::Instance is dereferenced at once.
  MapGame game{kTexts};
  SaveSys& save = *SaveSys::Instance;

  void SetUp() override {
    game.setSwitch(1, 1);
    game.enter(1);
  }
  void open(SaveType mode) {
    save.showSaveWnd(true);
    save.setSaveType(mode);
    game.frames(1);
  }
  engine::Object& screen() { return save.m_saveWnd->object(); }
  engine::Object& list() { return *screen().findDescendant("Go_ScrollViewContent"); }
  // The entry of slot n (1 to 10).
  engine::Object& slot(int n) { return *list().children().at(n - 1); }
  std::string text(engine::Object& holder, const char* name) {
    return holder.findDescendant(name)->getComponent<engine::Text>()->text;
  }
  bool shown(engine::Object& holder, const char* name) { return holder.findDescendant(name)->activeSelf(); }
  // Looks the entry up anew for each tap. References to entries should not be kept, since a change
  // of mode rebuilds the list.
  void tap(int n) {
    slot(n).getComponent<engine::Button>()->click();
    game.frames(1);
  }
  // Writes a document whose root element is never closed: the file exists, so the slot is not
  // empty, but it does not parse. The folder is created first because a test may call this before
  // anything was saved.
  void damage(int n) {
    std::filesystem::create_directories(save.saveFilePath(n).parent_path());
    std::ofstream(save.saveFilePath(n)) << "<root><m_fri01>1</m_fri01>";
  }
  engine::Object& notice() { return MapUISys::Instance->m_tiShiWnd->object(); }
};

TEST_F(SaveScreenTest, TheListShowsTenSlotsWithSummaryEmptyOrDamagedText) {
  // With these two values the slot must show the first two role images and hide the third.
  save.m_fri01 = 1;
  save.m_fri02 = 0;
  ASSERT_TRUE(save.SaveByXml(2));
  damage(5);
  open(SaveType_Read);

  EXPECT_TRUE(screen().activeSelf());
  EXPECT_EQ(text(screen(), "Text_Tittle"), "Load");
  ASSERT_EQ(list().children().size(), 10u);
  for (int n = 1; n <= 10; ++n) EXPECT_EQ(text(slot(n), "Text_Tittle"), "Slot " + std::to_string(n));

  EXPECT_TRUE(shown(slot(2), "Go_infoLayer"));
  EXPECT_FALSE(shown(slot(2), "Text_Null"));
  EXPECT_TRUE(shown(slot(2), "Img_Role01"));
  EXPECT_TRUE(shown(slot(2), "Img_Role02"));
  EXPECT_FALSE(shown(slot(2), "Img_Role03"));
  EXPECT_EQ(text(slot(2), "Text_MapName"), "Millbrook");
  // The clock is not fixed here, so the expected text is made from the time stored in the slot.
  EXPECT_EQ(text(slot(2), "Text_Time"), saveTimeText(save.loadBaseInfo(2).date));

  struct Case {
    int slot;
    const char* words;
  };
  // Covers both ends of the list as well as the damaged slot.
  for (Case c : {Case{1, "Empty"}, Case{5, "Damaged save"}, Case{10, "Empty"}}) {
    EXPECT_FALSE(shown(slot(c.slot), "Go_infoLayer")) << c.slot;
    EXPECT_TRUE(shown(slot(c.slot), "Text_Null")) << c.slot;
    EXPECT_EQ(text(slot(c.slot), "Text_Null"), c.words) << c.slot;
  }

  // Another mode rebuilds the list rather than adding to it.
  save.setSaveType(SaveType_Write);
  EXPECT_EQ(text(screen(), "Text_Tittle"), "Save");
  EXPECT_EQ(list().children().size(), 10u);
}

TEST(SaveTimeText, PadsEachPartWithTwoSpacesBetweenDateAndTimeAndOneAfter) {
  struct Case {
    engine::LocalTime time;
    const char* text;
  };
  // The year is padded to four digits and the other parts to two, so 987 gives 0987 and 7 gives
  // 07. A sign does not count as a digit: -5 becomes -0005 and -3 becomes -03. The lowest int is
  // written as -2147483647 - 1 because its digits alone do not fit an int; it has no positive
  // counterpart either, so padding cannot rely on negating it.
  for (Case c : {Case{{2024, 3, 7, 9, 5, 1}, "2024/03/07  09:05:01 "},
                 Case{{987, 12, 31, 23, 59, 59}, "0987/12/31  23:59:59 "},
                 Case{{0, 0, 0, 0, 0, 0}, "0000/00/00  00:00:00 "},
                 // Hand-edited files: the sign goes before the padding, wide values keep every digit.
                 Case{{-5, -3, 100, -12, 0, -2147483647 - 1}, "-0005/-03/100  -12:00:-2147483648 "},
                 Case{{12345, 0, 1, 0, -59, 7}, "12345/00/01  00:-59:07 "}}) {
    SaveDate date;
    date.setSavedAt(c.time);
    EXPECT_EQ(saveTimeText(date), c.text);
  }
}

TEST_F(SaveScreenTest, AWriteTapSavesIntoTheSlotAndOverwritesWithoutAsking) {
  open(SaveType_Write);
  save.m_fri02 = 0;
  tap(3);
  ASSERT_EQ(save.loadBaseInfo(3).state, SlotState::Saved);
  EXPECT_TRUE(shown(slot(3), "Go_infoLayer"));
  EXPECT_FALSE(shown(slot(3), "Img_Role03"));

  // The same slot is written again with a changed value, so that both the file and the entry on
  // the screen must follow the second save.
  save.m_fri02 = 1;
  tap(3);
  EXPECT_EQ(save.loadBaseInfo(3).date.m_fri02, 1);
  EXPECT_TRUE(shown(slot(3), "Img_Role03"));  // the new summary at once
  EXPECT_TRUE(screen().activeSelf());
  EXPECT_EQ(text(notice(), "Text_Msg"), "Saved");
}

TEST_F(SaveScreenTest, AWriteTapOverADamagedSlotReplacesIt) {
  damage(6);
  open(SaveType_Write);
  EXPECT_EQ(text(slot(6), "Text_Null"), "Damaged save");
  tap(6);
  EXPECT_EQ(save.loadBaseInfo(6).state, SlotState::Saved);
  EXPECT_TRUE(shown(slot(6), "Go_infoLayer"));
}

TEST_F(SaveScreenTest, AReadTapOnAnEmptyOrDamagedSlotChangesNothing) {
  damage(5);
  // These three values differ from a new game, so a load that reset the state before it refused
  // the slot would be noticed.
  save.m_moneyNum = 4321;
  save.m_heroMoveDistance = 12;
  game.setSwitch(77, 1);
  open(SaveType_Read);

  struct Case {
    int slot;
    const char* notice;
  };
  for (Case c : {Case{1, "Nothing to load"}, Case{5, "Cannot be loaded"}}) {
    tap(c.slot);
    EXPECT_EQ(text(notice(), "Text_Msg"), c.notice) << c.slot;
    EXPECT_TRUE(notice().activeSelf()) << c.slot;
    EXPECT_EQ(save.m_moneyNum, 4321) << c.slot;
    EXPECT_EQ(save.m_heroMoveDistance, 12) << c.slot;  // no InitSys ran
    EXPECT_EQ(StorySys::Instance->getStoryDate(77), 1) << c.slot;
    EXPECT_EQ(MapSys::Instance->m_curMapId, 1) << c.slot;
    EXPECT_TRUE(screen().activeSelf()) << c.slot;
  }
  // A map or scene change would take effect in later frames, so the game runs on before the scene
  // and hero are checked.
  game.frames(3);
  EXPECT_EQ(game.engine().activeSceneName(), "Map");
  EXPECT_NE(game.hero(), nullptr);
}

TEST_F(SaveScreenTest, AReadTapOnAGoodSlotLoadsItAndEntersItsMap) {
  // Only the stored map id is changed, so the file names map 2 without the game going there.
  // Entering map 1 afterwards makes the load change the map.
  MapSys::Instance->m_curMapId = 2;
  save.m_moneyNum = 777;
  ASSERT_TRUE(save.SaveByXml(4));
  game.enter(1);
  // Values that the load must replace: the money comes from the file, while the move distance and
  // switch 77 must fall back to 0.
  save.m_moneyNum = 1;
  save.m_heroMoveDistance = 12;
  game.setSwitch(77, 1);
  open(SaveType_Read);

  tap(4);
  EXPECT_EQ(save.m_moneyNum, 777);
  EXPECT_EQ(save.m_heroMoveDistance, 0);               // the new-game state was the base
  EXPECT_EQ(StorySys::Instance->getStoryDate(77), 0);  // switches come from the file alone
  EXPECT_FALSE(screen().activeSelf());
  EXPECT_EQ(text(notice(), "Text_Msg"), "Loaded");
  // The loaded state is there right after the tap, but the map is entered only in the frames that
  // follow.
  game.frames(3);
  EXPECT_EQ(MapSys::Instance->m_curMapId, 2);
  EXPECT_EQ(game.engine().activeSceneName(), "Map");
  EXPECT_NE(game.hero(), nullptr);
}

TEST_F(SaveScreenTest, TheCloseButtonHidesTheScreenAndItKeepsItsEntries) {
  open(SaveType_Read);
  screen().findDescendant("Btn_Close")->getComponent<engine::Button>()->click();
  EXPECT_FALSE(screen().activeSelf());
  EXPECT_EQ(list().children().size(), 10u);
}

TEST_F(SaveScreenTest, TheSettingsButtonsOpenTheScreenInTheirModes) {
  engine::Object& settings = *game.engine().find("SettingWnd");
  settings.setActive(true);
  game.frames(1);  // the window starts and wires its buttons
  struct Case {
    const char* button;
    SaveType mode;
    const char* title;
  };
  for (Case c : {Case{"Btn_Save", SaveType_Write, "Save"}, Case{"Btn_Read", SaveType_Read, "Load"}}) {
    settings.findDescendant(c.button)->getComponent<engine::Button>()->click();
    EXPECT_TRUE(screen().activeSelf()) << c.button;
    EXPECT_EQ(save.getSaveType(), c.mode) << c.button;
    EXPECT_EQ(text(screen(), "Text_Tittle"), c.title) << c.button;
    EXPECT_EQ(list().children().size(), 10u) << c.button;
    // Hides the screen again, so that the second button has to open it by itself.
    save.showSaveWnd(false);
  }
}

// Uses its own fixture, because SaveScreenTest enters a map before each test and this one needs
// the lobby.
TEST(SaveScreenFromTheLobby, ContinueOpensTheScreenInReadMode) {
  testing_support::GameFixture game;
  game.boot();
  game.frames(2);  // the lobby loads, then starts
  ASSERT_EQ(game.engine().activeSceneName(), "Lobby");
  // The opposite mode is set first, so finding read mode afterwards proves that the button set it.
  SaveSys::Instance->setSaveType(SaveType_Write);
  game.engine().find("Btn_Old")->getComponent<engine::Button>()->click();
  EXPECT_TRUE(SaveSys::Instance->m_saveWnd->object().activeSelf());
  EXPECT_EQ(SaveSys::Instance->getSaveType(), SaveType_Read);
}

TEST_F(SaveScreenTest, TheNoticeHidesOneSecondAfterItAppearedAndTakesNoTaps) {
  showNotice(game.engine(), 1846);
  EXPECT_TRUE(notice().activeSelf());
  EXPECT_EQ(text(notice(), "Text_Msg"), "Saved");
  // Frames are counted from the first notice, and a second is about 60 of them. The first timer is
  // due near frame 60 and the second notice, shown at frame 30, starts one due near frame 90.
  game.frames(30);
  // A second notice within the second changes the words but not the timer.
  showNotice(game.engine(), 1847);
  EXPECT_EQ(text(notice(), "Text_Msg"), "Loaded");
  // Frame 57 is just before the first timer and frame 63, after the next step, just past it. The
  // second notice is thus hidden after about half a second.
  game.frames(27);
  EXPECT_TRUE(notice().activeSelf());
  game.frames(6);
  EXPECT_FALSE(notice().activeSelf());

  // The second notice's own timer still runs: it hides a notice shown before it fires.
  game.frames(7);
  // This is frame 70. The notice is still there at frame 88 and gone at frame 92, hidden by the
  // second timer; its own is due only near frame 130.
  showNotice(game.engine(), 1846);
  game.frames(18);
  EXPECT_TRUE(notice().activeSelf());
  game.frames(4);
  EXPECT_FALSE(notice().activeSelf());

  // Once every timer has fired (the last one's too), a new notice gets a whole second.
  game.frames(40);
  // By now it is frame 132 and no timer is left, so the notice stays through 57 frames and is gone
  // after 63.
  showNotice(game.engine(), 1848);
  game.frames(57);
  EXPECT_TRUE(notice().activeSelf());
  game.frames(6);
  EXPECT_FALSE(notice().activeSelf());

  // Walks the notice and the objects below it; one button anywhere among them would set the flag
  // and could catch a tap meant for the screen behind.
  bool takesTaps = false;
  notice().walk(
      [&takesTaps](engine::Object& o) { takesTaps |= o.getComponent<engine::Button>() != nullptr; });
  EXPECT_FALSE(takesTaps);
}

}  // namespace
}  // namespace game
