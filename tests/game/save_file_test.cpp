/*
 * Tests saving and loading from the text of the save document up to the slot files on disk. The
 * document tests build a SaveDate, write it with writeSaveDocument or read it with
 * parseSaveDocument, and need no running game. The fixture tests boot a game, put a snapshot into
 * its live systems, save or load through SaveSys and compare the live state with the snapshot
 * afterwards. Outcomes are also read from the log, where each notice leaves a line with its text
 * id. A refused load must leave the live state as it was, and a failed save must leave the old
 * file.
 */
#include "game/save/save_file.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <fstream>
#include <limits>
#include <sstream>

#include "engine/platform.h"
#include "game/map/map_sys.h"
#include "game/party/skill_sys.h"
#include "game/save/save_sys.h"
#include "game/story/story_sys.h"
#include "map_fixture.h"

namespace game {
namespace {

using testing_support::MapGame;

// Binary mode keeps the bytes as they are on disk. A file that cannot be opened gives an empty
// string, the same as an empty file.
std::string readFile(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::ostringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

// getline drops the line breaks, so a text with a final line break and one without it give the
// same lines.
std::vector<std::string> linesOf(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

// One of every kind of entry: a bag count of 0 and a negative one, hidden objects taken out of id order,
// three skill lists, switches set out of key order, a negative and fractional position on the 10x6 test map.
SaveDate richState() {
  SaveDate d;
  d.m_fri01 = 1;
  d.m_fri02 = 0;
  d.m_moneyNum = 4321;
  d.m_adNum = -7;
  d.m_curMapId = 2;
  d.m_heroPosX = 3.25f;
  d.m_heroPosY = -2.5f;
  // Values shift with k so that heroes swapped on the way would show: hero 0 has level 3 and 90
  // HP, hero 2 has level 5 and 88 HP. Current HP and MP stay within their maximum, because the
  // reader clamps them and a round trip would otherwise change them.
  for (int k = 0; k < kHeroCount; ++k) {
    HeroInfo& h = d.m_heroInfoArray[k];
    h.m_Lv = 3 + k;
    h.m_Exp = 40 * k;
    h.m_curHp = 90 - k;
    h.m_maxHp = 120;
    h.m_curMp = 5;
    h.m_maxMp = 30 + k;
    h.m_at = 15;
    h.m_df = -8;
    h.m_shenFa = 10;
    h.m_lingLi = 6;
    h.m_xingYun = 3;
    h.m_mianYi = {k, 0, 1, 0};
    h.m_equipId = {0, 0, 0, 0, 89, 0, 0, 7 + k};
  }
  d.m_BagDic.set(89, 3);
  d.m_BagDic.set(5, 0);
  d.m_BagDic.set(2, -1);
  d.m_GetHideObjList = {3, 1};
  d._hero01SkillVec = {1, 9};
  d._hero02SkillVec = {4};
  d._hero03SkillVec = {8, 6, 7};
  d._heroStoryDate.set(77, 1);
  d._heroStoryDate.set(1, 1);
  d._heroStoryDate.set(10, -3);
  return d;
}

// A booted game whose live state can be set from and read as a snapshot.
struct SaveFileTest : ::testing::Test {
  MapGame game;

  SaveSys& save() { return *SaveSys::Instance; }
  std::filesystem::path slotFile(int n) { return save().saveFilePath(n); }

  // Replaces the live state directly, without a file, so a test can start from a known snapshot.
  void setLive(const SaveDate& d) { save().readSaveDate(d); }
  // The live state in snapshot form; the time of saving stays 0, as a load leaves it.
  SaveDate live() {
    // Gathers the fields from the four systems that own them. A field added to SaveDate must be
    // copied here as well, or the comparisons with live() cannot see whether it was restored.
    SaveDate d;
    const SaveSys& s = save();
    d.m_fri01 = s.m_fri01;
    d.m_fri02 = s.m_fri02;
    d.m_moneyNum = s.m_moneyNum;
    d.m_adNum = s.m_adNum;
    d.m_curMapId = MapSys::Instance->m_curMapId;
    // This is the place stored for building the map, not the position of the hero object, which
    // can have moved since.
    d.m_heroPosX = MapSys::Instance->m_heroPos.x;
    d.m_heroPosY = MapSys::Instance->m_heroPos.y;
    d.m_heroInfoArray = s.m_heroInfoArray;
    d.m_BagDic = s.m_BagDic;
    d.m_GetHideObjList = s.m_GetHideObjList;
    d._hero01SkillVec = SkillSys::Instance->_hero01SkillVec;
    d._hero02SkillVec = SkillSys::Instance->_hero02SkillVec;
    d._hero03SkillVec = SkillSys::Instance->_hero03SkillVec;
    d._heroStoryDate = StorySys::Instance->_heroStoryDate;
    return d;
  }
  // Counts the whole log since the game booted. Tests that cause the same notice more than once
  // therefore take the count before the step and compare the difference.
  int notices(int textId) {
    const std::string line = "info ui: notice " + std::to_string(textId);
    const auto& lines = game.engine().log().lines();
    return static_cast<int>(std::count(lines.begin(), lines.end(), line));
  }
};

TEST_F(SaveFileTest, RoundTripKeepsEveryEntryAndItsOrder) {
  const SaveDate state = richState();
  setLive(state);
  ASSERT_TRUE(save().SaveByXml(3));
  EXPECT_EQ(notices(1846), 1);

  // Resets the live state before the load. The check after it makes sure that the reset changed
  // something, since otherwise a load that did nothing would pass.
  initGameState();
  ASSERT_NE(live(), state);
  ASSERT_TRUE(save().LoadByXml(3));
  EXPECT_EQ(notices(1847), 1);
  EXPECT_EQ(live(), state);

  // The saved map is entered with the hero at the saved place.
  game.frames(3);
  ASSERT_NE(game.hero(), nullptr);
  EXPECT_EQ(game.hero()->localPosition(), (engine::Vec2{3.25f, -2.5f}));
  EXPECT_EQ(MapSys::Instance->m_curMapId, 2);
}

TEST_F(SaveFileTest, LiveHeroPlaceIsSavedRatherThanTheBuildPlace) {
  game.setSwitch(1, 1);
  game.enter(1);
  ASSERT_NE(game.hero(), nullptr);
  // Moves only the hero object; MapSys keeps 7, -2 as the stored place. The file must therefore
  // hold the object's position.
  game.hero()->setLocalPosition({4.5f, -3.75f});
  ASSERT_TRUE(save().SaveByXml(1));
  std::string error;
  // Parses the file directly, since LoadByXml would overwrite the live state that is checked last.
  const std::optional<SaveDate> saved = parseSaveDocument(readFile(slotFile(1)), error);
  ASSERT_TRUE(saved) << error;
  EXPECT_EQ(saved->m_heroPosX, 4.5f);
  EXPECT_EQ(saved->m_heroPosY, -3.75f);
  // Saving must not write the hero's position back into the stored place.
  EXPECT_EQ(MapSys::Instance->m_heroPos, (engine::Vec2{7, -2}));
}

TEST(SaveDocument, WritesTheElementsInOrderWithTabsAndNumberText) {
  SaveDate d;
  d.m_fri02 = 1;
  d.m_moneyNum = -5;
  d.m_curMapId = 12;
  d.m_heroPosX = 3.51f;
  // Negative zero must come out as a plain 0, without a sign.
  d.m_heroPosY = -0.0f;
  d.setSavedAt({2026, 12, 3, 4, 5, 6});
  // Each hero gets a different change, so the three blocks expected below also fix the order of
  // the heroes.
  d.m_heroInfoArray[0].m_Lv = 2;
  d.m_heroInfoArray[1].m_mianYi = {1, 2, 3, 4};
  d.m_heroInfoArray[2].m_equipId[7] = 89;
  // An entry with count 0 is still written.
  d.m_BagDic.set(9, 0);
  d.m_GetHideObjList = {4};
  d._hero01SkillVec = {1};
  d._hero02SkillVec = {2};
  d._hero03SkillVec = {3};
  d._heroStoryDate.set(77, 2);

  // Builds the block of one hero. Each character of mianYi becomes one immunity element, so "1234"
  // gives four of them, and equip fills the last of the eight equipment slots. The level, the ten
  // zero fields and the two arrays make 13 children.
  auto hero = [](int lv, const std::string& mianYi, const std::string& equip) {
    std::string text = "\t<m_heroInfoArray>\n\t\t<m_Lv>" + std::to_string(lv) + "</m_Lv>\n";
    for (const char* name : {"m_Exp", "m_curHp", "m_maxHp", "m_curMp", "m_maxMp", "m_at", "m_df", "m_shenFa",
                             "m_lingLi", "m_xingYun"})
      text += "\t\t<" + std::string(name) + ">0</" + name + ">\n";
    text += "\t\t<m_mianYiArr>\n";
    for (char v : mianYi) text += "\t\t\t<m_mianYi>" + std::string(1, v) + "</m_mianYi>\n";
    text += "\t\t</m_mianYiArr>\n\t\t<m_equipIdArr>\n";
    for (std::size_t i = 0; i < 8; ++i)
      text += "\t\t\t<m_equipId>" + std::string(i == 7 ? equip : "0") + "</m_equipId>\n";
    return text + "\t\t</m_equipIdArr>\n\t</m_heroInfoArray>\n";
  };
  const std::string expected =
      "<save name=\"saveFile1\">\n"
      "\t<m_fri01>0</m_fri01>\n\t<m_fri02>1</m_fri02>\n\t<m_moneyNum>-5</m_moneyNum>\n\t<m_adNum>0</"
      "m_adNum>\n"
      "\t<m_curMapId>12</m_curMapId>\n\t<m_heroPosX>3.51</m_heroPosX>\n\t<m_heroPosY>0</m_heroPosY>\n"
      "\t<m_year>2026</m_year>\n\t<m_month>12</m_month>\n\t<m_day>3</m_day>\n\t<m_hour>4</m_hour>\n"
      "\t<m_minute>5</m_minute>\n\t<m_second>6</m_second>\n" +
      hero(2, "0000", "0") + hero(0, "1234", "0") + hero(0, "0000", "89") +
      "\t<bagDate>\n\t\t<objId>9</objId>\n\t\t<objNum>0</objNum>\n\t</bagDate>\n"
      "\t<getHideObjList>\n\t\t<hideObjId>4</hideObjId>\n\t</getHideObjList>\n"
      "\t<_hero01SkillVec>\n\t\t<Hero01SkillId>1</Hero01SkillId>\n\t</_hero01SkillVec>\n"
      "\t<_hero02SkillVec>\n\t\t<Hero02SkillId>2</Hero02SkillId>\n\t</_hero02SkillVec>\n"
      "\t<_hero03SkillVec>\n\t\t<Hero03SkillId>3</Hero03SkillId>\n\t</_hero03SkillVec>\n"
      "\t<storyDate>\n\t\t<storyId>77</storyId>\n\t\t<storyValue>2</storyValue>\n\t</storyDate>\n"
      "</save>\n";
  const std::string written = writeSaveDocument(d);
  // Comparing by lines first makes a failure point at the line that differs.
  EXPECT_EQ(linesOf(written), linesOf(expected));
  EXPECT_EQ(written, expected);  // also the final line break and no stray bytes
}

TEST(SaveDocument, FloatTextHasSevenDigitsAtMostAndNoExponent) {
  // Digits past the seventh are rounded: 12345678 becomes 12345680 and 123.45678 becomes 123.4568.
  // Small values stop at seven decimals, so 0.00012345678 gives 0.0001235 and 1e-8 gives 0. Values
  // that round to zero lose their sign, and NaN and infinity are written as 0, so the text is a
  // plain decimal number in each case.
  const struct {
    float value;
    const char* text;
  } cases[] = {
      {7, "7"},
      {-2, "-2"},
      {3.51f, "3.51"},
      {-0.0f, "0"},
      {0.1f, "0.1"},
      {-12.375f, "-12.375"},
      {1234567, "1234567"},
      {12345678, "12345680"},
      {1e20f, "100000000000000000000"},
      {123.45678f, "123.4568"},
      {0.00012345678f, "0.0001235"},
      {1e-8f, "0"},
      {-1e-8f, "0"},
      {1.9999999f, "2"},
      {0.099999994f, "0.1"},
      {std::numeric_limits<float>::quiet_NaN(), "0"},
      {std::numeric_limits<float>::infinity(), "0"},
  };
  for (const auto& c : cases) EXPECT_EQ(formatSaveFloat(c.value), c.text) << c.value;
}

// A save whose last switch holds elements nested `depth` deep.
std::string nestedSave(const std::string& good, int depth) {
  std::string nesting;
  for (int i = 0; i < depth; ++i) nesting += "<n>";
  for (int i = 0; i < depth; ++i) nesting += "</n>";
  // The nesting goes in right before the last closing save tag, behind the last storyDate block.
  // It is well-formed, so only its depth is unusual; a reader that recursed once per level could
  // run out of stack on it.
  std::string text = good;
  return text.insert(text.rfind("</save>"), nesting);
}

// Every refused file is damaged in the slot list too, except where only the map or the place on it is at
// fault: those still summarise.
TEST_F(SaveFileTest, DamagedFilesAreRefusedWithTheLiveStateUntouched) {
  const std::string good = writeSaveDocument(richState());
  // Changes the first match only, in a fresh copy of the good document. A pattern that is not
  // found fails the test, because the case would otherwise run on an undamaged file.
  auto replaced = [&good](const std::string& from, const std::string& to) {
    std::string text = good;
    const std::size_t at = text.find(from);
    EXPECT_NE(at, std::string::npos) << from;
    return at == std::string::npos ? text : text.replace(at, from.size(), to);
  };
  // Cuts out the first hero's block, from its start tag up to the next hero's. Doubling it in the
  // good document gives four heroes and removing it gives two.
  const std::size_t heroStart = good.find("\t<m_heroInfoArray>");
  const std::size_t heroEnd = good.find("\t<m_heroInfoArray>", heroStart + 1);
  const std::string heroBlock = good.substr(heroStart, heroEnd - heroStart);
  // This block and the next must match the writer's output character for character, with the
  // values that richState sets for switch 77 and bag item 5.
  const std::string storyBlock =
      "\t<storyDate>\n\t\t<storyId>77</storyId>\n\t\t<storyValue>1</storyValue>\n\t</storyDate>\n";
  const std::string bagBlock = "\t<bagDate>\n\t\t<objId>5</objId>\n\t\t<objNum>0</objNum>\n\t</bagDate>\n";

  // Cases that name no summary expect Damaged. The last four hold numbers that read well and fail
  // only against the map data, which the slot summary does not check.
  const struct {
    const char* name;
    std::string text;
    SlotState summary = SlotState::Damaged;
  } cases[] = {
      {"letters in money", replaced("<m_moneyNum>4321<", "<m_moneyNum>43x1<")},
      {"missing date field", replaced("\t<m_year>0</m_year>\n", "")},
      {"letters in a date field", replaced("<m_month>0<", "<m_month>May<")},
      {"nested 100,000 deep", nestedSave(good, 100000)},
      {"empty number", replaced("<m_curMapId>2<", "<m_curMapId><")},
      {"fraction in an int", replaced("<m_adNum>-7<", "<m_adNum>-7.5<")},
      {"missing scalar", replaced("\t<m_heroPosY>-2.5</m_heroPosY>\n", "")},
      {"four heroes", replaced(heroBlock, heroBlock + heroBlock)},
      {"two heroes", replaced(heroBlock, "")},
      {"hero with 12 children", replaced("\t\t<m_xingYun>3</m_xingYun>\n", "")},
      {"five immunities", replaced("<m_mianYi>0</m_mianYi>", "<m_mianYi>0</m_mianYi><m_mianYi>0</m_mianYi>")},
      {"nine equipment slots",
       replaced("<m_equipId>89</m_equipId>", "<m_equipId>89</m_equipId><m_equipId>1</m_equipId>")},
      {"duplicated switch", replaced(storyBlock, storyBlock + storyBlock)},
      {"duplicated bag item", replaced(bagBlock, bagBlock + bagBlock)},
      {"bag entry without its count", replaced("\t\t<objNum>0</objNum>\n", "")},
      {"skill entry without its id", replaced("<Hero02SkillId>4</Hero02SkillId>", "")},
      {"truncated", good.substr(0, good.size() / 2)},
      {"not XML", "this is not a save file"},
      {"empty file", ""},
      {"map without a template", replaced("<m_curMapId>2<", "<m_curMapId>3<"), SlotState::Saved},
      {"map without a row", replaced("<m_curMapId>2<", "<m_curMapId>99<"), SlotState::Saved},
      {"place far off the map", replaced("<m_heroPosX>3.25<", "<m_heroPosX>1e30<"), SlotState::Saved},
      {"place just past the margin", replaced("<m_heroPosY>-2.5<", "<m_heroPosY>-7.01<"), SlotState::Saved},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Set again for each case, so that one wrongly accepted file does not spoil the cases after
    // it.
    setLive(richState());
    // The temporary stream closes at the end of the statement, so all bytes are in the file before
    // it is loaded.
    std::ofstream(slotFile(5), std::ios::binary) << c.text;
    const int refused = notices(1902);
    const int loaded = notices(1847);
    EXPECT_FALSE(save().LoadByXml(5));
    EXPECT_EQ(notices(1902), refused + 1);
    // A refused load must not report success as well.
    EXPECT_EQ(notices(1847), loaded);
    EXPECT_EQ(live(), richState());
    EXPECT_EQ(save().loadBaseInfo(5).state, c.summary);
  }
}

TEST(SaveDocument, ReaderLeniencies) {
  std::string text = writeSaveDocument(richState());
  // The edits add up in one text, each changing the first match. ASSERT_NE leaves only the lambda,
  // so the test runs on after an edit that finds nothing, though it is marked as failed.
  auto edit = [&text](const std::string& from, const std::string& to) {
    const std::size_t at = text.find(from);
    ASSERT_NE(at, std::string::npos) << from;
    text.replace(at, from.size(), to);
  };
  // A repeated hidden object or skill is kept once, at its first place; an exponent reads; children of a hero
  // after the 13th and of a list entry after the ones it reads are ignored, even empty ones; the document
  // element may have any name.
  edit("<hideObjId>1</hideObjId>", "<hideObjId>3</hideObjId>");
  // Turns the list 8, 6, 7 into 8, 6, 8, which must read as 8, 6.
  edit("<Hero03SkillId>7</Hero03SkillId>", "<Hero03SkillId>8</Hero03SkillId>");
  // The exponent form is still -2.5, so the expected position stays that of richState.
  edit("<m_heroPosY>-2.5<", "<m_heroPosY>-0.25e1<");
  // The first hero has 13 children already, so this one is the fourteenth.
  edit("\t</m_heroInfoArray>", "\t\t<extra>x</extra>\n\t</m_heroInfoArray>");
  edit("<objNum>3</objNum>", "<objNum>3</objNum><objNote>x</objNote>");
  edit("<storyValue>-3</storyValue>", "<storyValue>-3</storyValue><more/>");
  edit("<hideObjId>3</hideObjId>", "<hideObjId>3</hideObjId><hideObjId/>");
  edit("<Hero02SkillId>4</Hero02SkillId>", "<Hero02SkillId>4</Hero02SkillId><again></again>");
  edit("<save name=\"saveFile1\">", "<other>");
  edit("</save>", "</other>");
  // Current HP and MP are held to 0 .. their maximum.
  edit("<m_curHp>90</m_curHp>", "<m_curHp>500</m_curHp>");
  // The first match belongs to hero 0. Its MP of -4 is raised to 0, and its HP of 500 above is
  // lowered to its maximum of 120.
  edit("<m_curMp>5</m_curMp>", "<m_curMp>-4</m_curMp>");
  std::string error;
  const std::optional<SaveDate> read = parseSaveDocument(text, error);
  ASSERT_TRUE(read) << error;
  SaveDate expected = richState();
  expected.m_GetHideObjList = {3};
  expected._hero03SkillVec = {8, 6};
  expected.m_heroInfoArray[0].m_curHp = 120;
  expected.m_heroInfoArray[0].m_curMp = 0;
  EXPECT_EQ(*read, expected);
}

TEST_F(SaveFileTest, SlotTenFileAndOverwriting) {
  // A fixed clock makes the time of saving known, so whole snapshots can be compared.
  game.engine().service<engine::Platform>().setClockOverride(engine::LocalTime{2026, 12, 23, 1, 2, 3});
  EXPECT_EQ(saveFileName(10), "byXML10.txt");
  EXPECT_EQ(slotFile(10), game.engine().service<engine::Platform>().dataFolder() / "byXML10.txt");
  SaveDate first = richState();
  setLive(first);
  ASSERT_TRUE(save().SaveByXml(10));
  SaveDate second = first;
  second.m_moneyNum = 12;
  second._heroStoryDate.set(5, 5);
  setLive(second);
  ASSERT_TRUE(save().SaveByXml(10));
  // The time is added only now because the save takes it from the clock and not from the live
  // state.
  second.setSavedAt({2026, 12, 23, 1, 2, 3});
  std::string error;
  // Compares an optional with a snapshot: a document that fails to parse gives an empty optional,
  // which is unequal and fails here too.
  EXPECT_EQ(parseSaveDocument(readFile(slotFile(10)), error), second);
  // The temporary file used for writing must be gone after a successful save.
  EXPECT_FALSE(std::filesystem::exists(slotFile(10).string() + ".tmp"));
}

TEST_F(SaveFileTest, FailedWriteKeepsTheOldFileAndReportsIt) {
  setLive(richState());
  ASSERT_TRUE(save().SaveByXml(3));
  const std::string old = readFile(slotFile(3));
  // The temporary file cannot be created where a non-empty folder of its name stands (root ignores modes).
  std::filesystem::create_directories(slotFile(3).string() + ".tmp/blocked");
  // Changes the live state after the first save, so an old file that was overwritten would differ
  // in its money.
  save().m_moneyNum = 1;
  EXPECT_FALSE(save().SaveByXml(3));
  EXPECT_EQ(readFile(slotFile(3)), old);
  // The count of 1 comes from the first save; the failed one must add only its own notice, 1903.
  EXPECT_EQ(notices(1846), 1);
  EXPECT_EQ(notices(1903), 1);
  const auto& lines = game.engine().log().lines();
  // Only the start of the line is compared, since the rest may depend on the system's error.
  EXPECT_TRUE(std::any_of(lines.begin(), lines.end(), [](const std::string& l) {
    return l.starts_with("error save: slot 3 not saved");
  }));
}

TEST_F(SaveFileTest, LoadingAnEmptySlotChangesNothing) {
  setLive(richState());
  EXPECT_FALSE(save().LoadByXml(4));
  EXPECT_EQ(notices(1848), 1);
  EXPECT_EQ(live(), richState());
}

TEST_F(SaveFileTest, SlotSummaries) {
  game.engine().service<engine::Platform>().setClockOverride(engine::LocalTime{2026, 12, 23, 1, 2, 3});
  setLive(richState());
  ASSERT_TRUE(save().SaveByXml(2));
  const SlotSummary saved = save().loadBaseInfo(2);
  ASSERT_EQ(saved.state, SlotState::Saved);
  // A summary carries just the fields the slot list shows. Money, heroes and the other entries of
  // richState must stay at their defaults, although the file holds them.
  SaveDate expected;
  expected.m_fri01 = 1;
  expected.m_curMapId = 2;
  expected.setSavedAt({2026, 12, 23, 1, 2, 3});
  EXPECT_EQ(saved.date, expected);
  EXPECT_EQ(save().loadBaseInfo(7).state, SlotState::Empty);
}

TEST_F(SaveFileTest, SomethingOtherThanAFileInASlotIsDamaged) {
  std::filesystem::create_directories(slotFile(8));
  ASSERT_EQ(::mkfifo(slotFile(9).c_str(), 0600), 0);  // opened, it would block the game
  setLive(richState());
  // Slot 8 is a folder and slot 9 a named pipe. Neither can be loaded, but the save to slot 9
  // succeeds and leaves a regular file in place of the pipe.
  const struct {
    int slot;
    bool writable;  // a rename replaces a pipe but not a folder
  } cases[] = {{8, false}, {9, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.slot);
    EXPECT_EQ(save().loadBaseInfo(c.slot).state, SlotState::Damaged);
    const int refused = notices(1902);
    EXPECT_FALSE(save().LoadByXml(c.slot));
    EXPECT_EQ(notices(1902), refused + 1);
    EXPECT_EQ(live(), richState());
    const int failed = notices(1903);
    // Saving over the folder must fail and give notice 1903 once; saving over the pipe must not
    // give it.
    EXPECT_EQ(save().SaveByXml(c.slot), c.writable);
    EXPECT_EQ(notices(1903), failed + (c.writable ? 0 : 1));
    EXPECT_EQ(save().loadBaseInfo(c.slot).state, c.writable ? SlotState::Saved : SlotState::Damaged);
  }
}

}  // namespace
}  // namespace game
