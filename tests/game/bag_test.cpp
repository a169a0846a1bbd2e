/*
 * Checks the bag window and the item rules behind it: what each tab lists, which item is selected,
 * when the use button is offered, and what a use does to heroes, bag and map. Most tests fill the
 * bag through PartyGame, open the window on a tab, press parts by name and then compare the save,
 * the selection in BagSys and the drawn texts. The bag is filled before the window opens, because
 * the list and the selection are read straight after. One test calls BagSys directly, to reach
 * cases that the window does not offer.
 */
#include <gtest/gtest.h>

#include <vector>

#include "game/map/map_sys.h"
#include "game/story/story_sys.h"
#include "party_fixture.h"

namespace game {
namespace {

using testing_support::PartyGame;

TEST(BagTest, TabsListTheItemsHeldInBagOrderAndSelectTheFirst) {
  PartyGame game;
  // 157 and 60 have dropped to 0; they keep their bag entries and are listed nowhere.
  game.setBag({{152, 2}, {60, 0}, {61, 1}, {157, 0}, {151, 3}, {62, 1}});
  game.openBag(0);
  // 152 comes first in the bag but belongs to the other tab. Each tab filters the bag and keeps
  // its order, so 61 stays ahead of 62.
  EXPECT_EQ(game.listed("BagWnd"), (std::vector<int>{61, 62}));
  EXPECT_EQ(BagSys::Instance->m_curSelectBagObjId, 61);
  EXPECT_EQ(game.text("Text_BtnUse", "BagWnd"), "Equip");
  game.openBag(1);
  EXPECT_EQ(game.listed("BagWnd"), (std::vector<int>{152, 151}));
  EXPECT_EQ(BagSys::Instance->m_curSelectBagObjId, 152);
  EXPECT_EQ(game.text("Text_BtnUse", "BagWnd"), "Use");
  EXPECT_EQ(game.text("Text_Price", "BagWnd"), "Price: 20");
  EXPECT_EQ(game.text("Text_Num", "BagWnd"), "Count: 2");
  EXPECT_TRUE(game.shown("Img_Page02FrameUp", "BagWnd"));
  EXPECT_FALSE(game.shown("Img_Page01FrameUp", "BagWnd"));

  // A tapped cell is the one marked; the others are not.
  game.press("BagItem[1]", "BagWnd");
  EXPECT_EQ(BagSys::Instance->m_curSelectBagObjId, 151);
  // Cells count from 0, so the tap on BagItem[1] chose 151, the second of {152, 151}, and the mark
  // must have moved off cell 0.
  EXPECT_FALSE(game.shown("Img_Select[0]", "BagWnd"));
  EXPECT_TRUE(game.shown("Img_Select[1]", "BagWnd"));
  EXPECT_EQ(game.save().getBagObjNum(157), 0);
  EXPECT_EQ(game.save().m_BagDic.size(), 6u);
}

TEST(BagTest, ThePageAlwaysOpensOnTheEquipmentTab) {
  PartyGame game;
  game.setBag({{151, 1}});
  // Opened on tab 1 first, so a page remembered from the last visit would show up as 1 below.
  game.openBag(1);
  game.press("m_btnArray[0]");
  game.press("m_btnArray[1]");
  EXPECT_EQ(game.bagWnd().getCurBagPage(), 0);
  // Nothing to wear: no panel and no button.
  EXPECT_EQ(BagSys::Instance->m_curSelectBagObjId, -1);
  EXPECT_FALSE(game.shown("Go_ItemInfoLayer", "BagWnd"));
  EXPECT_FALSE(game.shown("Btn_Use", "BagWnd"));
}

TEST(BagTest, UsingTheLastUnitSelectsTheFirstItemLeftAndAnEmptyTabHidesThePanel) {
  PartyGame game;
  game.setBag({{151, 2}, {152, 1}, {181, 1}});
  game.hero(0).m_curHp = 10;
  game.openBag(1);
  game.press("BagItem[1]", "BagWnd");  // the potion, the last of its kind
  game.press("Btn_Use", "BagWnd");
  EXPECT_EQ(game.notice(), "Used!");
  EXPECT_EQ(game.save().getBagObjNum(152), 0);
  EXPECT_EQ(game.listed("BagWnd"), (std::vector<int>{151, 181}));
  // The selection returns to the head of the tab, not to the item next to the one used.
  EXPECT_EQ(BagSys::Instance->m_curSelectBagObjId, 151);
  EXPECT_TRUE(game.shown("Go_ItemInfoLayer", "BagWnd"));

  // Two units of 151 and one of 181 are left. The first two presses use up 151, the selection then
  // moves to 181 by itself, and the third press empties the tab.
  for (int use = 0; use < 3; ++use) game.press("Btn_Use", "BagWnd");
  EXPECT_TRUE(game.listed("BagWnd").empty());
  EXPECT_EQ(BagSys::Instance->m_curSelectBagObjId, -1);
  EXPECT_FALSE(game.shown("Go_ItemInfoLayer", "BagWnd"));
  EXPECT_FALSE(game.shown("Btn_Use", "BagWnd"));
  EXPECT_EQ(game.save().getBagObjNum(151), 0);
  EXPECT_EQ(game.save().getBagObjNum(181), 0);
}

TEST(BagTest, TheButtonOffersOnlyWhatCanBeUsedFromTheBag) {
  struct Case {
    int item;
    bool offered;
  } cases[] = {
      {151, true}, {156, false} /* battles only */, {157, false} /* not a usable type */, {216, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.item);
    // A new game for each item keeps the bag and selection of one case out of the next.
    PartyGame game;
    game.setBag({{c.item, 1}});
    game.openBag(1);
    // The description shows for an item that cannot be used too; only the button depends on
    // c.offered.
    EXPECT_TRUE(game.shown("Go_ItemInfoLayer", "BagWnd"));
    EXPECT_EQ(game.shown("Btn_Use", "BagWnd"), c.offered);
  }
}

// One item used on the hero chosen in the sheet (hero 1 here), from the state given.
TEST(BagTest, ItemUseRestoresWithinTheMaximaAndAddsPermanentGains) {
  // Item 152 lifts HP from 95 to the cap of 100 and MP from 10 to 14. Item 154 takes 30 HP down to
  // 0 and not below. Item 153 raises the maximum to 110 and m_at to 2, while current HP stays at
  // 20.
  struct Case {
    const char* what;
    int item;
    int hp, mp;  // hero 1's current values before, of 100 and 50
    int wantHp, wantMp, wantMaxHp, wantAt;
  } cases[] = {
      {"a potion at 95 of 100 stops at 100", 152, 95, 10, 100, 14, 100, 0},
      {"item 181 fills HP only", 181, 20, 10, 100, 10, 100, 0},
      {"item 164 fills MP only", 164, 20, 10, 20, 50, 100, 0},
      {"a harmful brew stops at 0", 154, 30, 10, 0, 10, 100, 0},
      {"a tonic raises the maxima for good and restores nothing", 153, 20, 10, 20, 10, 110, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    PartyGame game;
    // Hero 1 has to be in the party before the window opens, as the second argument of openBag
    // chooses him.
    game.save().m_fri01 = 1;
    game.hero(1).m_curHp = c.hp;
    game.hero(1).m_curMp = c.mp;
    // Two are held, so the count of 1 afterwards shows that exactly one was spent.
    game.setBag({{c.item, 2}});
    game.openBag(1, 1);
    game.press("Btn_Use", "BagWnd");
    const HeroInfo& hero = game.hero(1);
    EXPECT_EQ(hero.m_curHp, c.wantHp);
    EXPECT_EQ(hero.m_curMp, c.wantMp);
    EXPECT_EQ(hero.m_maxHp, c.wantMaxHp);
    EXPECT_EQ(hero.m_at, c.wantAt);
    EXPECT_EQ(game.save().getBagObjNum(c.item), 1);
    EXPECT_EQ(game.hero(0).m_curHp, 100) << "another hero changed";
    EXPECT_EQ(game.text("text_HpNum"), std::to_string(c.wantHp) + "/" + std::to_string(c.wantMaxHp));
  }
}

TEST(BagTest, APartyRestoreReachesEveryPresentHeroFallenOnesToo) {
  PartyGame game;
  game.save().m_fri01 = 1;
  game.hero(0).m_curHp = 90;
  game.hero(1).m_curHp = 0;
  game.hero(1).m_curMp = 0;
  game.hero(2).m_curHp = 0;  // not in the party
  game.setBag({{155, 1}});
  game.openBag(1);
  game.press("Btn_Use", "BagWnd");
  // The item gives 40 HP, as hero 1 shows by going from 0 to 40. Hero 0 would reach 130 from 90
  // and stops at the maximum of 100.
  EXPECT_EQ(game.hero(0).m_curHp, 100);
  EXPECT_EQ(game.hero(1).m_curHp, 40);
  EXPECT_EQ(game.hero(1).m_curMp, 10);
  EXPECT_EQ(game.hero(2).m_curHp, 0);
}

TEST(BagTest, UsePropChangesNothingForItemsItCannotUse) {
  PartyGame game;
  game.setBag({{157, 2}, {151, 0}});
  game.hero(0).m_curHp = 10;
  // A copy of the whole record, so a change to any compared field is noticed, not just one to HP.
  const HeroInfo before = game.hero(0);
  BagSys& bag = *BagSys::Instance;
  bag.useProp(0, 157);  // not a usable type
  bag.useProp(0, 151);  // none held
  bag.useProp(3, 151);  // no such hero
  EXPECT_EQ(game.hero(0), before);
  EXPECT_EQ(game.save().getBagObjNum(157), 2);
  EXPECT_EQ(game.save().getBagObjNum(151), 0);
}

TEST(BagTest, TheWarpItemTakesThePartyHomeFromItsPlacesAndIsNeverUsedUp) {
  // On map 121 story switch 184 decides: 0 refuses and 1 leads to map 119. Map 111 leads to 109
  // with the switch at 0, and map 2 refuses even with it at 1.
  struct Case {
    int fromMap;
    int switch184;
    int toMap;  // 0: no warp
    engine::Vec2 heroPos;
  } cases[] = {{121, 0, 0, {}}, {121, 1, 119, {-3.47f, 0.1f}}, {111, 0, 109, {7.48f, 2.02f}}, {2, 1, 0, {}}};
  for (const Case& c : cases) {
    // Packs map and switch into one number for the failure message: map 121 with the switch at 1
    // reads 1211.
    SCOPED_TRACE(c.fromMap * 10 + c.switch184);
    PartyGame game;
    MapSys& map = *MapSys::Instance;
    map.m_curMapId = c.fromMap;
    StorySys::Instance->setStoryDate(184, c.switch184);
    game.setBag({{216, 1}});
    game.openBag(1);
    game.press("Btn_Use", "BagWnd");
    EXPECT_EQ(game.save().getBagObjNum(216), 1);
    if (c.toMap == 0) {
      EXPECT_EQ(game.notice(), "Not here");
      EXPECT_EQ(map.m_curMapId, c.fromMap);
      // A refusal leaves the window open for another choice, while a warp closes it.
      EXPECT_TRUE(game.bagWnd().object().activeSelf());
    } else {
      EXPECT_EQ(map.m_curMapId, c.toMap);
      EXPECT_FLOAT_EQ(map.m_heroPos.x, c.heroPos.x);
      EXPECT_FLOAT_EQ(map.m_heroPos.y, c.heroPos.y);
      EXPECT_FALSE(game.bagWnd().object().activeSelf());
    }
  }
}

}  // namespace
}  // namespace game
