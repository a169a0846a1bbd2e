/*
 * Tests the story system from starting a group to the effects of its end. Setting a group id shows
 * its first line, taps on the window move through the lines, and the end of the last one sets the
 * switch with the group's id, has the map re-filtered and then runs the outcome. Tests that care
 * about the lines use dismissLine; those that care about the outcome call StoryGroupEnd directly
 * through endGroup. Some outcomes start another group, so the current id after an end may differ
 * from the one that was ended.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "engine/json.h"
#include "game/map/map_ui_sys.h"
#include "game/save/save_sys.h"
#include "game/story/story_console.h"
#include "game/story/story_sys.h"
#include "map_fixture.h"
#include "support/game_fixture.h"

using testing_support::GameFixture;
using testing_support::table;

namespace game {
namespace {

// A group of one line; its outcome fields as given.
std::string group(int id, int first, int last, const std::string& outcome = "") {
  return "<row id=\"" + std::to_string(id) + "\"><min>" + std::to_string(first) + "</min><max>" +
         std::to_string(last) + "</max>" + outcome + "</row>\n";
}

// Id 297 is passed over in the list and appended last, and 283 to 289 come from their own loop, so
// each id gets one row.
std::string storyGroups() {
  std::string rows = group(10, 1, 3) + group(11, 4, 5) +
                     group(30, 1, 1, "<battleId>7</battleId><selectId>8</selectId>") +
                     group(31, 1, 1, "<selectId>8</selectId><tiShiId>9</tiShiId>") +
                     group(193, 1, 1, "<tiShiId>5</tiShiId>") + group(12, 1, 2);
  // The per-group effects, each a one-line group.
  for (int id : {20, 92, 180, 182, 188, 282, 297, 298, 299, 290, 312})
    if (id != 297) rows += group(id, 1, 1);
  for (int id = 283; id <= 289; ++id) rows += group(id, 1, 1);
  return rows + group(297, 1, 1);
}

// Monster rows 64, 65 and 66 supply the maximum HP of heroes 0, 1 and 2.
const std::map<std::string, std::string> kTables = {
    {"Story", table("<row id=\"1\"><speakerId>1</speakerId><strWords>101</strWords></row>\n"
                    "<row id=\"2\"><speakerId>1</speakerId><strWords>101</strWords></row>\n"
                    "<row id=\"3\"><speakerId>1</speakerId><strWords>101</strWords></row>\n"
                    "<row id=\"4\"><speakerId>1</speakerId><strWords>101</strWords></row>\n"
                    "<row id=\"5\"><speakerId>1</speakerId><strWords>101</strWords></row>\n")},
    {"StoryGroup", table(storyGroups())},
    {"StoryNpc", table("<row id=\"1\"><headIcon>Img/Head/hero</headIcon></row>\n")},
    {"LanguageText", table("<row id=\"0\"/>\n<row id=\"101\"><en>Hi</en></row>\n")},
    {"Monster", table("<row id=\"64\"><hp>120</hp></row>\n<row id=\"65\"><hp>90</hp></row>\n"
                      "<row id=\"66\"><hp>70</hp></row>\n")},
};

// The important hint shows with the given id.
bool hintShown(int tiShiId) {
  const ImportantTiShiWnd* hint = MapUISys::Instance->m_ImpTiShiWnd.get();
  // The id alone is not enough, because a closed hint can still hold its last id.
  return hint && hint->isShown() && hint->getTiShiId() == tiShiId;
}

bool choiceShown(int selectId) {
  const SelectWnd* choice = MapUISys::Instance->m_selectWnd.get();
  return choice && choice->isShown() && choice->m_selectId == selectId;
}

// A free function so that the tests which build their own game, outside the StoryTest fixture, can
// search the log too.
bool hasLinePart(GameFixture& game, const std::string& part) {
  const auto& lines = game.engine().log().lines();
  return std::any_of(lines.begin(), lines.end(),
                     [&](const std::string& l) { return l.find(part) != l.npos; });
}

struct StoryTest : ::testing::Test {
  GameFixture game{kTables};
  StorySys* story = nullptr;

  void SetUp() override {
    game.boot();
    game.frames(1);
    story = StorySys::Instance;
    ASSERT_NE(story, nullptr);
    ASSERT_TRUE(story->m_StoryWnd);
  }
  bool windowShown() const { return story->m_StoryWnd->object().activeInHierarchy(); }
  // Completes the current line and lets it go once the tap guard has passed.
  void dismissLine() {
    auto& wnd = *story->m_StoryWnd.get();
    wnd.onWndClicked();
    // A second tap inside the guard would not let the line go.
    game.frames(30);
    wnd.onWndClicked();
  }
  bool loggedPart(const std::string& part) { return hasLinePart(game, part); }
  // Plays a one-line group and ends it at once.
  void endGroup(int groupId) {
    // StoryGroupEnd acts on the current group, so the id has to be set first. Any group still
    // playing is replaced.
    story->setCurSoryGroupId(groupId);
    story->StoryGroupEnd();
  }
};

TEST_F(StoryTest, AGroupPlaysLineByLineAndSetsItsSwitchWhenItEnds) {
  EXPECT_FALSE(windowShown());
  story->setCurSoryGroupId(10);
  EXPECT_TRUE(windowShown());
  for (int line = 1; line <= 3; ++line) {
    EXPECT_EQ(story->m_curStoryId, line);
    EXPECT_TRUE(story->IsStoryPlaying());  // the last line included
    // The switch stays 0 through every line; it becomes 1 only when the last line is dismissed.
    EXPECT_EQ(story->getStoryDate(10), 0);
    dismissLine();
  }
  EXPECT_FALSE(windowShown());
  EXPECT_FALSE(story->IsStoryPlaying());
  EXPECT_EQ(story->getStoryDate(10), 1);
  // The end of a group leaves both ids in place, so they cannot tell whether a story is playing.
  EXPECT_EQ(story->m_curStoryId, 3);
  EXPECT_EQ(story->m_curStoryGroupId, 10);
  // The hide time counts from the end of the group; it is 0 while the window shows.
  game.frames(12);
  // Twelve frames of 1/60 second make 0.2.
  EXPECT_NEAR(story->storyWndHideTime, 0.2f, 1e-4f);
  story->setCurSoryGroupId(11);
  game.frames(1);
  EXPECT_EQ(story->storyWndHideTime, 0);
}

TEST_F(StoryTest, AGroupStartedMidwayReplacesTheFirstWhoseSwitchStaysUnset) {
  story->setCurSoryGroupId(10);
  dismissLine();
  story->setCurSoryGroupId(11);
  EXPECT_EQ(story->m_curStoryId, 4);
  dismissLine();
  dismissLine();
  EXPECT_EQ(story->getStoryDate(11), 1);
  EXPECT_EQ(story->getStoryDate(10), 0);
  EXPECT_FALSE(story->IsStoryPlaying());
}

TEST_F(StoryTest, OnlyTheFirstOfBattleChoiceAndHintRuns) {
  // Group 30 names a battle and a choice, group 31 a choice and a hint. Together they show the
  // order: battle before choice, choice before hint.
  endGroup(30);
  EXPECT_TRUE(loggedPart("battle 7 refused"));
  EXPECT_FALSE(MapUISys::Instance->m_selectWnd->isShown());
  endGroup(31);
  EXPECT_TRUE(choiceShown(8));
  EXPECT_FALSE(MapUISys::Instance->m_ImpTiShiWnd->isShown());
  // The switch is set and the map re-filtered before the outcome.
  EXPECT_EQ(story->getStoryDate(30), 1);
  EXPECT_EQ(story->getStoryDate(31), 1);
}

TEST_F(StoryTest, AHintGroupTakesItsItemNeverBelowZero) {
  SaveSys& save = *SaveSys::Instance;
  save.setBagObjNum(204, 1);
  endGroup(193);
  EXPECT_EQ(save.getBagObjNum(204), 0);
  EXPECT_TRUE(hintShown(5));
  // The count is already 0 here, so the second end has nothing to take and must not reach -1.
  endGroup(193);
  EXPECT_EQ(save.getBagObjNum(204), 0);
  endGroup(92);  // item 206 never held: no entry, no negative count
  EXPECT_EQ(save.getBagObjNum(206), 0);
  EXPECT_FALSE(save.m_BagDic.contains(206));
}

TEST(StoryGroupTest, Group188TakesTwoItemsOrShowsHint9) {
  struct Case {
    int held, left;
    bool hint;
  };
  // With 1 item held nothing is taken and the hint shows; 2 leaves 0 and 3 leaves 1, both without
  // the hint.
  for (const Case c : {Case{1, 1, true}, Case{2, 0, false}, Case{3, 1, false}}) {
    // A new game for each case, so a hint opened by the first cannot be mistaken for one in the
    // next.
    GameFixture game{kTables};
    game.boot();
    SaveSys::Instance->setBagObjNum(187, c.held);
    StorySys::Instance->setCurSoryGroupId(188);
    StorySys::Instance->StoryGroupEnd();
    EXPECT_EQ(SaveSys::Instance->getBagObjNum(187), c.left) << c.held;
    EXPECT_EQ(hintShown(9), c.hint) << c.held;
  }
}

TEST_F(StoryTest, Groups180And182PlayGroup299OnlyOnceBothAreSeen) {
  endGroup(180);
  EXPECT_FALSE(windowShown());
  // Group 180 alone starts nothing further; group 299 also needs the switch of 182.
  EXPECT_EQ(story->m_curStoryGroupId, 180);
  endGroup(182);
  EXPECT_TRUE(windowShown());
  EXPECT_EQ(story->m_curStoryGroupId, 299);
}

TEST_F(StoryTest, TheSecondCompanionJoinsOnlyAfterAllEightPairs) {
  SaveSys& save = *SaveSys::Instance;
  endGroup(282);
  EXPECT_EQ(story->m_curStoryGroupId, 290);  // each pair leads to its partner
  // With 282 set by its own end, this makes seven of the eight switches from 282 to 289, so the
  // next end of 297 must still refuse the companion.
  for (int pair = 283; pair <= 288; ++pair) story->setStoryDate(pair, 1);
  endGroup(297);
  EXPECT_EQ(save.m_fri02, 0);
  EXPECT_EQ(story->m_curStoryGroupId, 297);
  // The eighth and last switch. Ending 297 again now adds the companion and goes straight on to
  // group 298.
  story->setStoryDate(289, 1);
  endGroup(297);
  EXPECT_EQ(save.m_fri02, 1);
  EXPECT_EQ(story->m_curStoryGroupId, 298);
  EXPECT_TRUE(windowShown());
}

TEST_F(StoryTest, FixedEffectsOnTheGameState) {
  SaveSys& save = *SaveSys::Instance;
  // Every hero is lowered to 1 HP first, so that the healing can be seen.
  for (int i = 0; i < kHeroCount; ++i) save.setRoleCurHp(i, 1);
  endGroup(20);  // every slot, joined or not
  for (int i = 0; i < kHeroCount; ++i)
    EXPECT_EQ(save.m_heroInfoArray[static_cast<std::size_t>(i)].m_curHp,
              save.m_heroInfoArray[static_cast<std::size_t>(i)].m_maxHp);
  // Ties the maximum to the table; otherwise the loop above would also pass with wrong but equal
  // values.
  EXPECT_EQ(save.m_heroInfoArray[2].m_maxHp, 70);
  endGroup(312);
  EXPECT_EQ(story->getStoryDate(111), 1);
  // Switches are kept in the order first set.
  const std::vector<IntDic::Entry> expected = {{20, 1}, {312, 1}, {111, 1}};
  EXPECT_EQ(std::vector<IntDic::Entry>(story->_heroStoryDate.begin(), story->_heroStoryDate.end()), expected);
}

TEST_F(StoryTest, MissingRowsNeverStrandThePlayer) {
  story->setCurSoryGroupId(999);
  EXPECT_FALSE(windowShown());
  // An unknown group does not become the current one, so no window is left waiting for a line that
  // does not exist.
  EXPECT_EQ(story->m_curStoryGroupId, 0);
  EXPECT_TRUE(loggedPart("warning content: StoryGroup has no row 999"));
}

TEST(StoryGroupTest, ALineWithoutARowShowsEmptyAndATapMovesOn) {
  GameFixture game{{{"StoryGroup", table(group(12, 1, 2))},
                    {"Story", table("<row id=\"1\"><strWords>0</strWords></row>\n")}}};
  game.boot();
  game.frames(2);  // the lobby has started (it hides any dialogue left open)
  StorySys& story = *StorySys::Instance;
  story.setCurSoryGroupId(12);
  StoryWnd& wnd = *story.m_StoryWnd.get();
  wnd.onWndClicked();
  game.frames(30);
  wnd.onWndClicked();
  ASSERT_EQ(story.m_curStoryId, 2);
  wnd.onWndClicked();
  // Only the indent of four no-break spaces remains when the line has no words.
  EXPECT_EQ(wnd.Text_Words->text, "\u00A0\u00A0\u00A0\u00A0");
  EXPECT_FALSE(wnd.Img_Speaker->visible);
  game.frames(30);
  wnd.onWndClicked();
  // The missing line still counts as the last of its group, so dismissing it ends the group as
  // usual.
  EXPECT_EQ(story.getStoryDate(12), 1);
  EXPECT_FALSE(wnd.object().activeSelf());
  EXPECT_TRUE(hasLinePart(game, "content: Story has no row 2"));
}

TEST(StoryMapTest, TheMapIsReFilteredBeforeTheOutcomeRuns) {
  // Trigger 7 of the test map hides once switch 12 is set.
  testing_support::MapGame game({{"StoryGroup", table(group(12, 1, 1, "<battleId>5</battleId>"))},
                                 {"Story", table("<row id=\"1\"/>\n")}});
  game.setSwitch(1, 1);
  game.setSwitch(10, 1);
  game.enter(1);
  engine::Object* trigger = game.element("MapStory", "7");
  ASSERT_NE(trigger, nullptr);
  // Without this check the test could pass on a trigger that had been hidden from the start.
  ASSERT_TRUE(trigger->activeSelf());
  StorySys::Instance->setCurSoryGroupId(12);
  StorySys::Instance->StoryGroupEnd();
  // The end of group 12 sets switch 12, and the trigger reacts at once, with no frame run in
  // between.
  EXPECT_FALSE(trigger->activeSelf());
  EXPECT_TRUE(hasLinePart(game.fixture(), "battle 5 refused"));
}

TEST_F(StoryTest, InitSysStartsTheStoryAfresh) {
  story->setCurSoryGroupId(10);
  story->setStoryDate(5, 1);
  // Called while group 10 is still playing, so a story under way must be cleared along with the
  // switches.
  story->InitSys();
  EXPECT_TRUE(story->_heroStoryDate.empty());
  EXPECT_EQ(story->getStoryDate(5), 0);
  EXPECT_EQ(story->m_curStoryId, 0);
  EXPECT_EQ(story->m_curStoryGroupId, 0);
  EXPECT_EQ(story->storyWndHideTime, 0);
}

TEST_F(StoryTest, TheConsolePlaysGroupsAndDumpsTheSwitches) {
  // An empty reply means success; any other text is the message for the console.
  EXPECT_EQ(storyCommand({"story", "10"}), "");
  EXPECT_EQ(story->m_curStoryGroupId, 10);
  EXPECT_TRUE(windowShown());
  // Not a number, a number with trailing text, nothing at all, and a value too large for a 32-bit
  // int.
  for (const char* bad : {"x", "10x", "", "99999999999"}) EXPECT_NE(storyCommand({"story", bad}), "") << bad;
  EXPECT_EQ(storyCommand({"story", "999"}), "story: StoryGroup has no row 999");
  EXPECT_EQ(storyCommand({"story"}), "usage: story G");
  story->setStoryDate(7, 2);
  story->setStoryDate(3, 1);
  engine::JsonWriter json;
  json.beginObject();
  // Writes its entry into an object that is already open, so the caller begins and ends that
  // object.
  dumpStory(json);
  json.endObject();
  // Switches appear in the order they were set, 7 before 3, with their raw values. The current
  // group is still 10, so the rejected commands changed nothing.
  EXPECT_EQ(json.str(),
            R"({"StorySys":{"_heroStoryDate":[[7,2],[3,1]],"m_curStoryId":1,"m_curStoryGroupId":10}})");
}

}  // namespace
}  // namespace game
