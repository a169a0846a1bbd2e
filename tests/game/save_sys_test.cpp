/*
 * Checks the game state kept by SaveSys without scenes or windows: new-game values, equipment and
 * its bonuses, the bag, hidden objects, party flags and the snapshot made for a save. The fixture
 * puts small Monster and Equipment tables under a root object, adds SaveSys and runs InitSys,
 * which fills the three heroes from the tables. Tests then change state through the setters, or
 * directly through the public fields where a setter would clamp or have side effects, and compare
 * whole HeroInfo values and the bag in order. The last tests cover the saturating arithmetic,
 * which holds results at the 32-bit limits.
 */
#include "game/save/save_sys.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <map>
#include <string>
#include <vector>

#include "engine/audio.h"
#include "engine/engine.h"
#include "engine/platform.h"
#include "engine/resources.h"
#include "game/core/res_svc.h"
#include "game/core/saturating.h"
#include "game/frontend/sound_sys.h"
#include "support/tables.h"
#include "support/temp_dir.h"

namespace game {
namespace {

constexpr int kMax = std::numeric_limits<int>::max();
constexpr int kMin = std::numeric_limits<int>::min();

using testing_support::addTables;
using testing_support::TableTexts;
// A reference to the function, which gives it a shorter name for the tables below.
const auto& rows = testing_support::table;

// The three heroes' rows; item 89 has bonuses here so that its never-added bonuses show when it comes off.
const TableTexts kTables = {
    {"Monster",
     rows("<row id=\"64\"><lv>1</lv><hp>120</hp><mp>30</mp><at>15</at><df>8</df><shenFa>10</shenFa>"
          "<lingLi>6</lingLi><xingYun>3</xingYun><mianYi>11111</mianYi></row>\n"
          "<row id=\"65\"><lv>2</lv><hp>90</hp><mp>60</mp><at>9</at><df>5</df><shenFa>14</shenFa>"
          "<lingLi>12</lingLi><xingYun>7</xingYun></row>\n"
          "<row id=\"66\"><lv>3</lv><hp>70</hp><mp>80</mp><at>6</at><df>4</df><shenFa>18</shenFa>"
          "<lingLi>20</lingLi><xingYun>9</xingYun></row>\n")},
    {"Equipment",
     rows("<row "
          "id=\"89\"><type>4</type><maxHp>10</maxHp><maxMp>5</maxMp><at>7</at><df>1</df><shenFa>2</shenFa>"
          "<lingLi>3</lingLi><jiYun>4</jiYun></row>\n"
          "<row id=\"5\"><type>2</type><maxHp>50</maxHp><maxMp>20</maxMp><at>3</at><df>4</df></row>\n"
          "<row id=\"6\"><type>2</type><maxHp>5</maxHp><at>11</at><jiYun>2</jiYun></row>\n"
          "<row id=\"11\"><mianYi>11000</mianYi></row>\n<row id=\"12\"><mianYi>10001</mianYi></row>\n"
          "<row id=\"13\"><mianYi>10200</mianYi></row>\n<row id=\"14\"><mianYi>-11111</mianYi></row>\n"
          "<row id=\"15\"><mianYi>10110</mianYi></row>\n<row id=\"16\"><mianYi>10010</mianYi></row>\n"
          "<row id=\"17\"><mianYi>1</mianYi></row>\n"
          "<row id=\"20\"><maxHp>2147483647</maxHp><at>2147483647</at></row>\n")},
    {"Sound", rows("<row id=\"128\"><res>Sound/Effect/128</res></row>\n")},
};

// A game root holding the tables and the game state, without scenes or windows.
struct SaveSysTest : ::testing::Test {
  // Declared before the root so that it is destroyed after it: the root and its components keep
  // using the engine they were given through setEngine.
  engine::Engine engine;
  engine::Object root{"GameRoot"};
  SaveSys* save = nullptr;

  void SetUp() override { start(kTables); }
  // The engine and the tables have to be in place before InitSys, which looks up the heroes' rows
  // and logs the ones it misses. Kept apart from SetUp so that another fixture can pass other
  // tables.
  void start(const TableTexts& texts) {
    engine.log().setEcho(false);
    root.setEngine(&engine);
    addTables(root, texts);
    save = &root.addComponent<SaveSys>();
    save->InitSys();
  }
  // A reference into the live array, so a test can plant values that the setters would clamp or
  // refuse.
  HeroInfo& hero(int index) { return save->m_heroInfoArray[index]; }
  // Copies the entries in the bag's own order, so comparing with a vector checks the order as well
  // as the counts.
  std::vector<IntDic::Entry> bag() const { return {save->m_BagDic.begin(), save->m_BagDic.end()}; }
};

// The fixture without its tables: every lookup misses.
struct SaveSysWithoutRowsTest : SaveSysTest {
  // Replaces the base SetUp rather than extending it, so InitSys runs once and finds no tables.
  void SetUp() override { start({}); }
};

// Current HP and MP are set equal to their maxima; experience, equipment and immunities keep their
// defaults. Comparing against the result therefore also shows that none of the unnamed fields
// changed.
HeroInfo heroWith(int lv, int hp, int mp, int at, int df, int shenFa, int lingLi, int xingYun) {
  HeroInfo info;
  info.m_Lv = lv;
  info.m_curHp = info.m_maxHp = hp;
  info.m_curMp = info.m_maxMp = mp;
  info.m_at = at;
  info.m_df = df;
  info.m_shenFa = shenFa;
  info.m_lingLi = lingLi;
  info.m_xingYun = xingYun;
  return info;
}

TEST_F(SaveSysTest, InitSysResetsToTheNewGame) {
  // SetUp has already run InitSys once, so the state is first moved away from the new-game values.
  // Otherwise a second InitSys that did nothing would pass.
  save->m_fri01 = 1;
  save->m_fri02 = 1;
  save->m_moneyNum = 12;
  save->m_adNum = 3;
  save->m_heroMoveDistance = 150;
  save->setBagObjNum(4, 2);
  save->hideObjPickup(7);
  hero(1).m_Exp = 40;
  hero(1).m_mianYi = {1, 1, 1, 1};
  save->setRoleEquip(2, 0, 5);

  save->InitSys();
  EXPECT_EQ(SaveSys::Instance, save);
  EXPECT_EQ(save->getMoneyNum(), 500);
  EXPECT_EQ(save->getAdNum(), 0);
  EXPECT_EQ(save->m_fri01, 0);
  EXPECT_EQ(save->m_fri02, 0);
  EXPECT_EQ(save->m_heroMoveDistance, 0);
  EXPECT_TRUE(save->m_BagDic.empty());
  // Zero rather than -1: the starting item is put on without being taken from the bag.
  EXPECT_EQ(save->getBagObjNum(89), 0);
  EXPECT_TRUE(save->m_GetHideObjList.empty());
  // The stats of rows 64 to 66, bare of item 89's bonuses; the rows' immunities are not the heroes'.
  HeroInfo lead = heroWith(1, 120, 30, 15, 8, 10, 6, 3);
  // The item sits in the slot but its bonuses are not in the stats: attack is row 64's 15, not 15
  // + 7 = 22.
  lead.m_equipId[EquipIndex_05] = 89;
  EXPECT_EQ(hero(0), lead);
  EXPECT_EQ(hero(1), heroWith(2, 90, 60, 9, 5, 14, 12, 7));
  EXPECT_EQ(hero(2), heroWith(3, 70, 80, 6, 4, 18, 20, 9));
}

TEST_F(SaveSysTest, InitRoleDateKeepsTheImmunityRecord) {
  // initRoleDate resets experience, stats and all eight slots but leaves this array alone.
  // Clearing it is up to InitSys, as the test above shows with hero 1.
  hero(0).m_mianYi = {0, 1, 0, 1};
  hero(0).m_Exp = 99;
  hero(0).m_at = 1;
  hero(0).m_equipId = {1, 2, 3, 4, 5, 6, 7, 8};
  save->initRoleDate(0);
  HeroInfo expected = heroWith(1, 120, 30, 15, 8, 10, 6, 3);
  expected.m_equipId[EquipIndex_05] = 89;
  expected.m_mianYi = {0, 1, 0, 1};
  EXPECT_EQ(hero(0), expected);
}

TEST_F(SaveSysWithoutRowsTest, MissingHeroRowsGiveAllZeroHeroesAndAreLogged) {
  // The starting item is given to hero 0 whether or not the Monster row was found.
  HeroInfo lead;
  lead.m_equipId[EquipIndex_05] = 89;
  EXPECT_EQ(hero(0), lead);
  EXPECT_EQ(hero(1), HeroInfo{});
  EXPECT_EQ(hero(2), HeroInfo{});
  for (const char* line :
       {"warning content: Monster has no row 64", "warning content: Monster has no row 66"})
    EXPECT_TRUE(engine.log().contains(line)) << line;
}

TEST_F(SaveSysTest, TakingOffTheStartingItemSubtractsBonusesNeverAdded) {
  save->setRoleEquip(0, EquipIndex_05, 0);
  EXPECT_EQ(save->getRoleEquip(0, EquipIndex_05), 0);
  EXPECT_EQ(bag(), (std::vector<IntDic::Entry>{{89, 1}}));
  // Row 64 less item 89: HP 120 - 10, MP 30 - 5, attack 15 - 7, defence 8 - 1, then 10 - 2, 6 - 3
  // and 3 - 4. The last one, where jiYun comes off xingYun, shows that a stat may go below 0.
  // Current HP and MP were full and are cut to the new maxima.
  HeroInfo expected = heroWith(1, 110, 25, 8, 7, 8, 3, -1);
  EXPECT_EQ(hero(0), expected);
}

TEST_F(SaveSysTest, WearingRaisesTheMaximumOnlyAndTakingOffLowersCurrentToIt) {
  save->setBagObjNum(5, 1);
  hero(1).m_curHp = 80;
  // Item 5 lifts the maxima from 90 to 140 and from 60 to 80, and adds 3 attack and 4 defence.
  // Current HP stays at 80, so wearing an item does not heal.
  save->setRoleEquip(1, EquipIndex_03, 5);
  EXPECT_EQ(save->getBagObjNum(5), 0);
  EXPECT_EQ(hero(1).m_maxHp, 140);
  EXPECT_EQ(hero(1).m_curHp, 80);
  EXPECT_EQ(hero(1).m_maxMp, 80);
  EXPECT_EQ(hero(1).m_curMp, 60);
  EXPECT_EQ(hero(1).m_at, 12);
  EXPECT_EQ(hero(1).m_df, 9);

  save->setRoleCurHp(1, 130);  // above the bare maximum of 90
  save->setRoleCurMp(1, 70);   // above the bare 60
  save->setRoleEquip(1, EquipIndex_03, 0);
  EXPECT_EQ(save->getBagObjNum(5), 1);
  // The expected hero has current equal to maximum, so this covers the cut from 130 to 90 HP and
  // from 70 to 60 MP along with the removed bonuses.
  EXPECT_EQ(hero(1), heroWith(2, 90, 60, 9, 5, 14, 12, 7));

  // Below the new maximum the current values stay.
  save->setRoleEquip(1, EquipIndex_03, 5);
  save->setRoleCurHp(1, 40);
  save->setRoleEquip(1, EquipIndex_03, 0);
  EXPECT_EQ(hero(1).m_curHp, 40);
}

TEST_F(SaveSysTest, ASwapReturnsTheOldItemBeforeTakingTheNew) {
  save->setRoleEquip(1, EquipIndex_03, 5);
  // Putting on item 5 without holding one left its count at -1. The bag is emptied so that the
  // swap alone decides the entries and their order.
  save->m_BagDic.clear();
  save->setRoleCurHp(1, 140);
  save->setRoleEquip(1, EquipIndex_03, 6);
  // Item 5 came back before item 6 left: it entered the bag first, and HP fell to the bare maximum of 90
  // before item 6's 5 were added.
  EXPECT_EQ(bag(), (std::vector<IntDic::Entry>{{5, 1}, {6, -1}}));
  // Item 6 gives no MP or defence, so these are back at row 65's 60 and 5 once item 5's 20 and 4
  // are gone.
  HeroInfo expected = heroWith(2, 95, 60, 9 + 11, 5, 14, 12, 7 + 2);
  expected.m_curHp = 90;
  expected.m_equipId[EquipIndex_03] = 6;
  EXPECT_EQ(hero(1), expected);
}

TEST_F(SaveSysTest, AnItemWithoutARowMovesThroughTheBagWithoutBonuses) {
  save->setRoleEquip(1, EquipIndex_08, 77);
  EXPECT_EQ(save->getRoleEquip(1, EquipIndex_08), 77);
  // Wearing takes one from the bag without asking whether any is held, so the count goes from 0 to
  // -1.
  EXPECT_EQ(save->getBagObjNum(77), -1);
  HeroInfo expected = heroWith(2, 90, 60, 9, 5, 14, 12, 7);
  expected.m_equipId[EquipIndex_08] = 77;
  EXPECT_EQ(hero(1), expected);
  EXPECT_TRUE(engine.log().contains("warning content: Equipment has no row 77"));
}

TEST_F(SaveSysTest, ASlotOutsideTheEightIsRefused) {
  save->setBagObjNum(5, 1);
  const auto before = save->m_heroInfoArray;
  // 8 is the first index past the end. A refusal has to come before anything moves, which is why
  // all heroes and the bag are compared afterwards.
  for (int slot : {8, 9, -1}) {
    save->setRoleEquip(0, slot, 5);
    EXPECT_TRUE(engine.log().contains("item 5 not worn: slot " + std::to_string(slot) + " is outside 0 to 7"))
        << slot;
  }
  EXPECT_EQ(save->m_heroInfoArray, before);
  EXPECT_EQ(bag(), (std::vector<IntDic::Entry>{{5, 1}}));
}

TEST_F(SaveSysTest, EquipmentArithmeticSaturates) {
  save->setBagObjNum(89, kMax);
  // The swap adds item 89 to a bag count already at the limit, which stays there. Then HP 120 - 10
  // = 110 and attack 15 - 7 = 8 each get 2147483647 added and stop at the maximum.
  save->setRoleEquip(0, EquipIndex_05, 20);
  EXPECT_EQ(save->getBagObjNum(89), kMax);
  EXPECT_EQ(hero(0).m_maxHp, kMax);
  EXPECT_EQ(hero(0).m_at, kMax);
  hero(1).m_at = kMin + 1;
  // Written straight into the slot, so the item's bonus was not added to attack. Taking it off
  // subtracts 2147483647 from a value one above the minimum, which has to stop at the minimum.
  hero(1).m_equipId[EquipIndex_01] = 20;
  save->setRoleEquip(1, EquipIndex_01, 0);
  EXPECT_EQ(hero(1).m_at, kMin);
  save->setBagObjNum(6, kMin);
  save->setRoleEquip(2, EquipIndex_01, 6);
  EXPECT_EQ(save->getBagObjNum(6), kMin);
}

TEST_F(SaveSysTest, ImmunityCodeFromWornItems) {
  struct Case {
    std::vector<int> items;
    int code;
  };
  // The last four digits are separate flags merged over the worn items, behind a leading 1 that is
  // there even with nothing worn. Items 11 (11000) and 12 (10001) give 11001, and two of item 11
  // still give 11000, so digits are not summed. A digit of 2 (10200) and a negative code count as
  // no immunity, while a bare 1 sets the last flag without needing the leading digit.
  const Case cases[] = {
      {{}, 10000},   {{11, 12}, 11001}, {{13}, 10000},     {{14}, 10000},         {{15, 16}, 10110},
      {{17}, 10001}, {{11, 11}, 11000}, {{89, 77}, 10000}, {{12, 13, 15}, 10111},
  };
  for (const Case& c : cases) {
    hero(2).m_equipId.fill(0);
    // Filled directly from slot 3 on, which leaves the bag and stats alone and shows that items
    // are found beyond the first slots.
    for (std::size_t slot = 0; slot < c.items.size(); ++slot) hero(2).m_equipId[slot + 3] = c.items[slot];
    EXPECT_EQ(save->getMianYiNum(2), c.code) << ::testing::PrintToString(c.items);
  }
}

TEST_F(SaveSysTest, CurrentHpAndMpAreClampedToTheirRange) {
  struct Case {
    int value;
    int stored;
  };
  for (const Case& c :
       {Case{-5, 0}, Case{130, 120}, Case{kMax, 120}, Case{kMin, 0}, Case{64, 64}, Case{0, 0}}) {
    save->setRoleCurHp(0, c.value);
    EXPECT_EQ(hero(0).m_curHp, c.stored) << c.value;
  }
  for (const Case& c : {Case{-1, 0}, Case{31, 30}, Case{12, 12}}) {
    save->setRoleCurMp(0, c.value);
    EXPECT_EQ(hero(0).m_curMp, c.stored) << c.value;
  }
  // A maximum below 0 (content) still never gives a negative current value.
  hero(1).m_maxHp = -4;
  // Limiting 10 to the maximum alone would store -4, so the floor of 0 has to win over the upper
  // limit.
  save->setRoleCurHp(1, 10);
  EXPECT_EQ(hero(1).m_curHp, 0);
}

TEST_F(SaveSysTest, TheBagKeepsEntriesInFirstEntryOrder) {
  EXPECT_EQ(save->getBagObjNum(3), 0);
  EXPECT_TRUE(save->m_BagDic.empty());  // reading makes no entry
  save->setBagObjNum(9, 2);
  save->setBagObjNum(5, 0);
  save->setBagObjNum(7, -3);
  // A count of 0 keeps the entry and its place. The ids first came in as 9, 5, 7, and the later
  // writes change the counts where they stand.
  save->setBagObjNum(9, 0);
  save->setBagObjNum(5, 4);
  EXPECT_EQ(bag(), (std::vector<IntDic::Entry>{{9, 0}, {5, 4}, {7, -3}}));
  EXPECT_EQ(save->getBagObjNum(7), -3);
}

TEST_F(SaveSysTest, HiddenObjectsAreTakenOnceInOrder) {
  EXPECT_FALSE(save->isHideObjPickup(4));
  // The second 4 and the second 2 are dropped, which leaves 4, 2, 9.
  for (int id : {4, 2, 4, 9, 2}) save->hideObjPickup(id);
  EXPECT_EQ(save->m_GetHideObjList, (std::vector<int>{4, 2, 9}));
  EXPECT_TRUE(save->isHideObjPickup(9));
  EXPECT_FALSE(save->isHideObjPickup(3));
}

TEST_F(SaveSysTest, HeroPresence) {
  struct Case {
    int fri01, fri02;
    bool present[3];
  };
  // Any value other than 0 means present, hence the -2 and the 7. Hero 0 is there whatever the
  // flags say.
  for (const Case& c : {Case{0, 0, {true, false, false}}, Case{1, 0, {true, true, false}},
                        Case{0, -2, {true, false, true}}, Case{7, 1, {true, true, true}}}) {
    save->m_fri01 = c.fri01;
    save->m_fri02 = c.fri02;
    for (int i = 0; i < kHeroCount; ++i)
      EXPECT_EQ(save->isHeroPresent(i), c.present[i]) << c.fri01 << c.fri02 << i;
  }
}

TEST_F(SaveSysTest, TheSnapshotTakesTheScalarStateAndTheClock) {
  engine.service<engine::Platform>().setClockOverride(engine::LocalTime{2024, 2, 29, 23, 59, 58});
  save->m_fri01 = 1;
  save->setMoneyNum(-40);
  save->setAdNum(6);
  // The bag and the hidden list are filled so that their being empty in the snapshot, checked at
  // the end, means they were left out rather than had nothing to copy.
  save->setBagObjNum(5, 2);
  save->hideObjPickup(3);
  // The map id and the position are handed in by the caller, so this works without a map. Both
  // coordinates are exact in binary, which lets the checks use plain equality.
  const SaveDate date = save->CreateSaveDate(12, {3.5f, -2.25f});
  EXPECT_EQ(date.m_fri01, 1);
  EXPECT_EQ(date.m_fri02, 0);
  EXPECT_EQ(date.m_moneyNum, -40);
  EXPECT_EQ(date.m_adNum, 6);
  EXPECT_EQ(date.m_curMapId, 12);
  EXPECT_EQ(date.m_heroPosX, 3.5f);
  EXPECT_EQ(date.m_heroPosY, -2.25f);
  EXPECT_EQ(
      (engine::LocalTime{date.m_year, date.m_month, date.m_day, date.m_hour, date.m_minute, date.m_second}),
      (engine::LocalTime{2024, 2, 29, 23, 59, 58}));
  // The save writer reads these from their holders.
  EXPECT_TRUE(date.m_BagDic.empty());
  EXPECT_TRUE(date.m_GetHideObjList.empty());
  for (const HeroInfo& info : date.m_heroInfoArray) EXPECT_EQ(info, HeroInfo{});
}

TEST_F(SaveSysTest, EquippingPlaysSound128AndARefusalPlaysNothing) {
  testing_support::TempDir assets;
  assets.write("Sound/Effect/128.wav", "RIFF");
  engine.service<engine::Resources>().setRoot(assets.path());
  auto& audio = engine.service<engine::Audio>();
  audio.open(false);
  // The other tests equip items with no SoundSys on the root, so setRoleEquip has to work without
  // one too.
  root.addComponent<SoundSys>().InitSys();
  save->setRoleEquip(0, EquipIndex_05, 0);
  EXPECT_EQ(audio.effectsPlayed(), 1);
  // Slot 8 is refused before the sound is requested, so the count stays at 1.
  save->setRoleEquip(0, 8, 5);
  EXPECT_EQ(audio.effectsPlayed(), 1);
}

#ifndef NDEBUG
// Built only where assert is active, since NDEBUG removes it. These indexes come from code, so
// they stop the program, whereas a bad slot given to setRoleEquip is logged and refused. The
// threadsafe style runs each statement in a freshly started test process.
TEST_F(SaveSysTest, IndexFaultsFromCodeAreAsserted) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_DEATH(save->getRoleEquip(3, 0), "");
  EXPECT_DEATH(save->getRoleEquip(0, 8), "");
  EXPECT_DEATH(save->setRoleEquip(-1, 0, 5), "");
  EXPECT_DEATH(save->setRoleCurHp(3, 1), "");
  EXPECT_DEATH(save->getMianYiNum(5), "");
}
#endif

TEST(Saturating, HoldsAtThe32BitLimits) {
  EXPECT_EQ(satAdd(kMax, 1), kMax);
  EXPECT_EQ(satAdd(kMax - 1, 1), kMax);
  EXPECT_EQ(satAdd(kMin, -1), kMin);
  EXPECT_EQ(satAdd(-5, 3), -2);
  EXPECT_EQ(satSub(kMin, 1), kMin);
  // 0 - kMin is 2147483648, one more than an int holds, so the subtraction cannot be done by
  // negating the operand in 32 bits.
  EXPECT_EQ(satSub(0, kMin), kMax);
  EXPECT_EQ(satSub(kMax, -1), kMax);
  EXPECT_EQ(satMul(1000000, 3000), kMax);
  EXPECT_EQ(satMul(-1000000, 3000), kMin);
  EXPECT_EQ(satMul(kMin, -1), kMax);
  // 46341 is the smallest whole number whose square, 2147488281, exceeds the 32-bit maximum.
  EXPECT_EQ(satMul(46341, -46341), kMin);
  EXPECT_EQ(satMul(-7, 6), -42);
  EXPECT_EQ(saturate(std::int64_t{kMax} + 2147483000LL), kMax);
}

TEST(Saturating, FloatsTruncateTowardZeroAndStayInRange) {
  struct Case {
    float value;
    int result;
  };
  const float inf = std::numeric_limits<float>::infinity();
  // Infinities and NaN give 0, while finite values out of range stop at the nearer limit.
  // 2147483520 is the largest float below 2^31 and must come through unchanged, and -2147483648 is
  // exactly the lower limit.
  const Case cases[] = {
      {2.9f, 2}, {-2.9f, -2},  {-0.5f, 0},    {std::nanf(""), 0},          {inf, 0},
      {-inf, 0}, {3e9f, kMax}, {-3e9f, kMin}, {2147483520.0f, 2147483520}, {-2147483648.0f, kMin}};
  for (const Case& c : cases) EXPECT_EQ(truncToInt(c.value), c.result) << c.value;
}

}  // namespace
}  // namespace game
