#include <gtest/gtest.h>

#include <array>
#include <vector>

#include "party_fixture.h"

namespace game {
namespace {

using testing_support::PartyGame;

// Equipping from the bag's equipment tab on hero 0, who wears rings as the case says.
TEST(EquipTest, ARingFromTheBagTakesAFreeRingSlotElseReplacesSlotZero) {
  struct Case {
    const char* what;
    int slot0, slot1;  // worn before
    int want0, want1;
    int ring60InBag;  // after
  } cases[] = {
      {"both free: slot 0", 0, 0, 61, 0, 1},
      {"slot 0 taken: slot 1", 60, 0, 60, 61, 1},
      {"both taken: slot 0 replaced, its ring back in the bag", 60, 60, 61, 60, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    PartyGame game;
    game.setBag({{61, 1}, {60, 1}});
    // Worn through the game state's own rule, so the bonuses are paid for.
    if (c.slot0) game.save().setRoleEquip(0, 0, c.slot0);
    if (c.slot1) game.save().setRoleEquip(0, 1, c.slot1);
    game.setBag({{60, 1}});
    const int hpBefore = game.hero(0).m_maxHp, atBefore = game.hero(0).m_at;
    const int replacedHp = c.slot0 && c.slot1 ? 20 : 0;
    game.openBag(0);
    ASSERT_EQ(BagSys::Instance->m_curSelectBagObjId, 61);
    game.press("Btn_Use", "BagWnd");
    EXPECT_EQ(game.hero(0).m_equipId[0], c.want0);
    EXPECT_EQ(game.hero(0).m_equipId[1], c.want1);
    EXPECT_EQ(game.save().getBagObjNum(61), 0);
    EXPECT_EQ(game.save().getBagObjNum(60), c.ring60InBag);
    EXPECT_EQ(game.hero(0).m_maxHp, hpBefore + 5 - replacedHp);
    EXPECT_EQ(game.hero(0).m_at, atBefore + 1);
    EXPECT_EQ(game.notice(), "Ash wears it");
    EXPECT_EQ(game.listed("BagWnd"), (std::vector<int>(c.ring60InBag ? 1 : 0, 60)));
  }
}

TEST(EquipTest, AnItemTheHeroMayNotWearOrThatNamesNoSlotChangesNothing) {
  for (int item : {63, 64}) {
    SCOPED_TRACE(item);
    PartyGame game;
    game.setBag({{item, 1}});
    const HeroInfo before = game.hero(0);
    game.openBag(0);
    game.press("Btn_Use", "BagWnd");
    EXPECT_EQ(game.hero(0), before);
    EXPECT_EQ(game.save().getBagObjNum(item), 1);
    EXPECT_EQ(game.notice(), "Not for this hero");
    EXPECT_EQ(game.listed("BagWnd"), std::vector<int>{item});
  }
}

TEST(EquipTest, ThePageOpensWithNoSlotSelectedAndShowsTheSelectedItem) {
  PartyGame game;
  EXPECT_FALSE(game.shown("Btn_Change", "HeroEquipWnd"));
  EXPECT_FALSE(game.shown("go_selectEquipInfoLayer", "HeroEquipWnd"));
  // Slot 4 holds item 89: its icon instead of the caption, and the price it sells for.
  EXPECT_TRUE(game.shown("img_EquipIconArray[4]", "HeroEquipWnd"));
  EXPECT_FALSE(game.shown("text_EquipTypeArray[4]", "HeroEquipWnd"));
  EXPECT_TRUE(game.shown("text_EquipTypeArray[0]", "HeroEquipWnd"));
  EXPECT_EQ(game.text("text_EquipTypeArray[0]", "HeroEquipWnd"), "Ring");
  game.press("img_EquipFrameArray[4]", "HeroEquipWnd");
  EXPECT_EQ(game.text("Text_Price", "HeroEquipWnd"), "Price:30");
  EXPECT_EQ(game.find("img_EquipFrameArray[4]", "HeroEquipWnd")->getComponent<engine::Image>()->spritePath(),
            "Img/UI/Map/box_choice_02");
  // An empty slot offers a change but shows no panel.
  game.press("img_EquipFrameArray[0]", "HeroEquipWnd");
  EXPECT_TRUE(game.shown("Btn_Change", "HeroEquipWnd"));
  EXPECT_FALSE(game.shown("go_selectEquipInfoLayer", "HeroEquipWnd"));
}

// The chooser for slot `slot` of hero 0, opened from the equipment page.
void openChooser(PartyGame& game, int slot) {
  game.press("img_EquipFrameArray[" + std::to_string(slot) + "]", "HeroEquipWnd");
  game.press("Btn_Change", "HeroEquipWnd");
}

TEST(EquipTest, TheChooserOffersWhatFitsTheSlotAndTheHeroTheWornItemFirst) {
  struct Case {
    int slot;
    std::vector<int> offered;
  } cases[] = {
      {0, {61, 60}},  // worn 61 heads the list; 62 fits slot 1 only; 64's count is 0
      {1, {60, 62}},  // a ring and the slot-1 band; 61, worn in slot 0 with none spare, is not
      {4, {89}},      // 63 is for hero 1 only
      {2, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.slot);
    PartyGame game;
    game.setBag({{61, 1}});
    game.save().setRoleEquip(0, 0, 61);  // the last one: none left in the bag
    game.setBag({{60, 2}, {62, 1}, {63, 1}, {64, 0}});
    openChooser(game, c.slot);
    EXPECT_TRUE(game.shown("ChooseEquipWnd"));
    EXPECT_EQ(game.listed("ChooseEquipWnd"), c.offered);
    // Nothing is selected on opening, whatever the bag's selection.
    EXPECT_FALSE(game.shown("Btn_Use", "ChooseEquipWnd"));
    EXPECT_FALSE(game.shown("Go_ItemInfoLayer", "ChooseEquipWnd"));
    if (c.slot == 0) {
      EXPECT_EQ(game.text("Text_BtnPage01Up", "ChooseEquipWnd"), "Ring");
      game.press("BagItem", "ChooseEquipWnd");
      EXPECT_EQ(game.text("Text_Num", "ChooseEquipWnd"), "Count: 0");
      EXPECT_TRUE(game.shown("Btn_Use", "ChooseEquipWnd"));
    }
  }
}

TEST(EquipTest, ConfirmingSwapsTheSlotsItemAndClosing) {
  PartyGame game;
  game.setBag({{60, 1}, {61, 1}});
  openChooser(game, 1);
  game.press("BagItem[1]", "ChooseEquipWnd");  // 61
  game.press("Btn_Use", "ChooseEquipWnd");
  EXPECT_FALSE(game.shown("ChooseEquipWnd"));
  EXPECT_EQ(game.hero(0).m_equipId[1], 61);
  EXPECT_EQ(game.save().getBagObjNum(61), 0);
  EXPECT_EQ(game.hero(0).m_maxHp, 105);
  EXPECT_EQ(game.text("text_HpNum"), "100/105");
  EXPECT_TRUE(game.shown("img_EquipIconArray[1]", "HeroEquipWnd"));

  // Closing changes nothing.
  game.press("Btn_Change", "HeroEquipWnd");
  game.press("BagItem[1]", "ChooseEquipWnd");
  game.press("Btn_Close", "ChooseEquipWnd");
  EXPECT_FALSE(game.shown("ChooseEquipWnd"));
  EXPECT_EQ(game.hero(0).m_equipId[1], 61);
}

TEST(EquipTest, ConfirmingTheWornItemAgainKeepsBagAndBonusesButLowersHpAboveTheBareMaximum) {
  PartyGame game;
  game.setBag({{60, 1}});
  game.save().setRoleEquip(0, 0, 60);  // +20 HP, +2 defence, the bag's last one
  game.hero(0).m_curHp = 115;
  const HeroInfo before = game.hero(0);
  openChooser(game, 0);
  game.press("BagItem", "ChooseEquipWnd");
  game.press("Btn_Use", "ChooseEquipWnd");
  EXPECT_EQ(game.hero(0).m_equipId, before.m_equipId);
  EXPECT_EQ(game.save().getBagObjNum(60), 0);
  EXPECT_EQ(game.hero(0).m_maxHp, before.m_maxHp);
  EXPECT_EQ(game.hero(0).m_df, before.m_df);
  // Off for a moment, the maximum was 100.
  EXPECT_EQ(game.hero(0).m_curHp, 100);
}

TEST(EquipTest, EquipmentKeptFromALostBattleMovesBonusesButNotTheBag) {
  PartyGame game;
  game.setBag({{60, 1}});
  game.save().setRoleEquip(0, 0, 60);
  game.hero(0).m_curHp = 120;
  game.setBag({{60, 0}, {61, 0}});
  // In battle ring 60 went from slot 0 to slot 1 and ring 61 went on slot 0 (the battle paid the bag).
  std::array<int, kEquipSlotCount> worn = game.hero(0).m_equipId;
  worn[0] = 61;
  worn[1] = 60;
  EquipSys::Instance->adoptWornEquip(0, worn);
  EXPECT_EQ(game.hero(0).m_equipId, worn);
  EXPECT_EQ(game.hero(0).m_maxHp, 125);
  EXPECT_EQ(game.hero(0).m_at, 11);
  EXPECT_EQ(game.hero(0).m_df, 7);
  // Taking 60 off slot 0 lowered the maximum to 100 for a moment; current HP is never raised.
  EXPECT_EQ(game.hero(0).m_curHp, 100);
  EXPECT_EQ(game.save().getBagObjNum(60), 0);
  EXPECT_EQ(game.save().getBagObjNum(61), 0);
}

}  // namespace
}  // namespace game
