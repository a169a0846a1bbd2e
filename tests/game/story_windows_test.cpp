/*
 * Drives the choice, hint and item-gain windows on a booted game and checks what they leave
 * behind. A test opens a window by id through MapUISys, presses a button, taps or sends a key,
 * then reads the save, the skills, the dialogue and whichever window is shown next. Ids present in
 * the fixture tables supply captions, groups and items, while the other ids exercise rules that do
 * not come from those tables. A hint ignores input for its first half second, so frames must pass
 * between opening it and closing it.
 */
#include <gtest/gtest.h>

#include <climits>

#include "engine/layout.h"
#include "game/core/path_define.h"
#include "game/core/window_root.h"
#include "game/party/skill_sys.h"
#include "game/story/get_obj_item.h"
#include "story_windows_fixture.h"

using testing_support::StoryWindowsGame;

namespace game {
namespace {

// For choices 4 and 6 a held count of 0 or less means the item is missing: choice 4 opens hint 24
// at 0, choice 6 does the same at -1. With one held, choice 4 plays group 268 instead.
TEST(ChoiceWindowTest, TheSecondButtonOfAChoiceWithoutAGroupChecksTheBag) {
  struct Case {
    int selectId;
    int item, held;  // put into the bag first
    int group;       // played, or 0
    int hint;        // shown, or 0
  };
  const Case cases[] = {
      {4, 204, 0, 0, 24},
      {4, 204, 1, 268, 0},
      {5, 204, 1, 269, 0},
      {6, 204, -1, 0, 24},
      {7, 204, 2, 193, 0},
      {3, 206, 0, 0, 24},
      {3, 206, 1, 92, 0},
      {10, 209, 1, 305, 0},
      {10, 209, 0, 244, 0},
      {11, 209, 3, 245, 0},
      {11, 209, 0, 246, 0},
      // A row naming its second group plays it and skips the rule.
      {21, 204, 0, 51, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("choice " + std::to_string(c.selectId) + " holding " + std::to_string(c.held));
    StoryWindowsGame g;
    g.save().setBagObjNum(c.item, c.held);
    g.ui().addMapSelect(c.selectId);
    ASSERT_TRUE(g.choice().isShown());
    g.choice().onBtnSelect02Clicked();
    EXPECT_FALSE(g.choice().isShown());
    EXPECT_EQ(g.playingGroup(), c.group);
    // The hint keeps its last id after closing, so the id counts only while the window is shown.
    EXPECT_EQ(g.hint().isShown() ? g.hint().getTiShiId() : 0, c.hint);
    // The item is paid later, by the group's end.
    EXPECT_EQ(g.save().getBagObjNum(c.item), c.held);
  }
}

TEST(ChoiceWindowTest, CaptionsFirstButtonAndTheItemsHandedOver) {
  StoryWindowsGame g;
  g.ui().addMapSelect(4);
  EXPECT_EQ(g.text("SelectWnd", "Text_Select01"), "Pay");
  EXPECT_EQ(g.text("SelectWnd", "Text_Select02"), "Leave");
  g.choice().onBtnWndClicked();  // a tap beside the buttons
  EXPECT_TRUE(g.choice().isShown());
  g.choice().onBtnSelect01Clicked();  // no first group: the window just closes
  EXPECT_FALSE(g.choice().isShown());
  EXPECT_EQ(g.playingGroup(), 0);

  g.ui().addMapSelect(20);
  g.choice().onBtnSelect01Clicked();
  EXPECT_EQ(g.playingGroup(), 50);

  // The second button of choices 13 to 16 leaves none of the 3 held items. The array pairs them by
  // offset: choice 13 takes item 211, choice 14 takes 210.
  for (int selectId = 13; selectId <= 16; ++selectId) {
    const int item = std::array{211, 210, 212, 213}[static_cast<std::size_t>(selectId - 13)];
    g.save().setBagObjNum(item, 3);
    g.ui().addMapSelect(selectId);
    g.choice().onBtnSelect02Clicked();
    EXPECT_EQ(g.save().getBagObjNum(item), 0) << selectId;
  }
}

TEST(HintWindowTest, TapsAndKeysWaitHalfASecondThenTheRowsItemIsBooked) {
  StoryWindowsGame g;
  g.ui().addTiShi(40);
  EXPECT_EQ(g.hint().m_clickCd, 0);
  // 28 frames plus the one inside pressKey() make 29/60, about 0.483 seconds, so neither the tap
  // nor the key may close the hint or book its item.
  g.frames(28);
  g.hint().onWndClicked();
  g.pressKey(engine::Key::Space);  // 29 frames: still under half a second
  EXPECT_TRUE(g.hint().isShown());
  EXPECT_EQ(g.save().getBagObjNum(151), 0);
  g.frames(1);
  g.pressKey(engine::Key::Return);
  EXPECT_FALSE(g.hint().isShown());
  EXPECT_EQ(g.save().getBagObjNum(151), 2);
  EXPECT_EQ(g.hint().getTiShiId(), 40);  // kept after closing

  // A backdrop tap closes it as well; the message comes from the row.
  g.ui().addTiShi(24);
  EXPECT_EQ(g.text("ImportantTiShiWnd", "Text_Msg"), "The ferry waits.");
  g.frames(31);
  g.game.engine().service<engine::Input>().tapAt({640, 60});
  g.frames(1);
  EXPECT_FALSE(g.hint().isShown());
}

TEST(HintWindowTest, ADialoguePlayedOverTheHintTakesTheKeyFirst) {
  StoryWindowsGame g;
  g.ui().addTiShi(40);
  // The hint's own half second is already over here, so only the dialogue on top can be what keeps
  // the first Space from closing it.
  g.frames(31);
  g.story().setCurSoryGroupId(50);
  g.pressKey(engine::Key::Space);
  EXPECT_TRUE(g.hint().isShown());
  g.frames(30);
  g.pressKey(engine::Key::Space);  // ends the one-line group
  EXPECT_FALSE(g.dialogueShown());
  EXPECT_TRUE(g.hint().isShown());
  g.frames(1);
  g.pressKey(engine::Key::Space);
  EXPECT_FALSE(g.hint().isShown());
}

TEST(HintWindowTest, AHintWithItsOwnGroupPlaysItAndStillAppliesItsSecondRule) {
  StoryWindowsGame g;
  g.ui().addTiShi(2);
  g.tapHintLater();
  EXPECT_EQ(g.playingGroup(), 50);
  EXPECT_EQ(g.save().m_fri01, 1);
  // A hint's coins go into the bag as an item; only the item pop-up turns them into money.
  EXPECT_EQ(g.save().getBagObjNum(217), 50);
  // 500 is the untouched starting balance; the item pop-up test adds 50 coins to it and gets 550.
  EXPECT_EQ(g.save().getMoneyNum(), 500);
}

TEST(HintWindowTest, SecondRulesOnMoneyCompanionsItemsAndSkills) {
  struct Case {
    int hint, moneyBefore, moneyAfter;
  };
  // Hint 26 takes 8000 and stops at 0: 9000 leaves 1000, 8001 leaves 1 and 5000 leaves 0. INT_MIN
  // checks a balance from which 8000 cannot be subtracted in an int. Hint 28 leaves nothing of
  // 9000.
  for (const Case c : {Case{26, 5000, 0}, Case{26, 9000, 1000}, Case{26, 8000, 0}, Case{26, 8001, 1},
                       Case{26, INT_MIN, 0}, Case{28, 9000, 0}}) {
    StoryWindowsGame g;
    g.save().setMoneyNum(c.moneyBefore);
    g.ui().addTiShi(c.hint);
    g.tapHintLater();
    EXPECT_EQ(g.save().getMoneyNum(), c.moneyAfter) << c.hint << " with " << c.moneyBefore;
  }

  StoryWindowsGame g;
  g.ui().addTiShi(28);  // item 207 not held: it stays at 0
  g.tapHintLater();
  EXPECT_EQ(g.save().getBagObjNum(33), 1);
  EXPECT_EQ(g.save().getBagObjNum(207), 0);
  struct Flag {
    int hint, SaveSys::*flag, value;
  };
  // The order matters: hint 2 sets m_fri01 before hint 1 clears it, and hint 3 sets m_fri02 before
  // hint 6 clears that, so the zeros prove a change. Hint 2 also starts group 50, but
  // tapHintLater() calls the hint directly, so the dialogue cannot take the tap.
  for (const Flag f : {Flag{2, &SaveSys::m_fri01, 1}, Flag{1, &SaveSys::m_fri01, 0},
                       Flag{3, &SaveSys::m_fri02, 1}, Flag{6, &SaveSys::m_fri02, 0}}) {
    g.ui().addTiShi(f.hint);
    g.tapHintLater();
    EXPECT_EQ(g.save().*f.flag, f.value) << f.hint;
  }
  const SkillSys& skills = *SkillSys::Instance;
  for (const auto& [hint, skill] : {std::pair{12, 107}, std::pair{25, 96}, std::pair{27, 11}}) {
    g.ui().addTiShi(hint);
    g.tapHintLater();
    EXPECT_EQ(skills.getRoleSkillValue(0, skill), 1) << hint;
  }
}

TEST(HintWindowTest, FirstRulesFollowSwitchesAndChainHints) {
  struct Case {
    int hint;
    std::vector<std::pair<int, int>> switches;
    int group, nextHint;
  };
  // Hint 15 plays group 302 once switch 249 is 1, but no longer when switch 222 is set too. Hints
  // 16 to 18 each wait for the switch numbered like the group before: 302 gives 303, 303 gives
  // 304, 304 gives 222. Hints 32 and 33 open the next hint instead, and 48 does neither.
  const Case cases[] = {
      {15, {{249, 1}}, 302, 0}, {15, {{249, 1}, {222, 1}}, 0, 0},
      {15, {}, 0, 0},           {16, {{302, 1}}, 303, 0},
      {17, {{303, 1}}, 304, 0}, {18, {{304, 1}}, 222, 0},
      {32, {}, 0, 33},          {33, {}, 0, 34},
      {23, {}, 226, 0},         {47, {}, 319, 0},
      {48, {}, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("hint " + std::to_string(c.hint));
    StoryWindowsGame g;
    for (auto [key, value] : c.switches) g.story().setStoryDate(key, value);
    g.ui().addTiShi(c.hint);
    g.tapHintLater();
    EXPECT_EQ(g.playingGroup(), c.group);
    EXPECT_EQ(g.hint().isShown() ? g.hint().getTiShiId() : 0, c.nextHint);
  }
}

TEST(HintWindowTest, TheChainFrom43HoldsTheMapUntil47AndEndsWithGroup319) {
  StoryWindowsGame g;
  g.ui().addTiShi(43);
  // Each tap closes one hint and opens the next with its guard back at zero, so four taps, each
  // after its own 30 frames, lead from 43 to 47.
  for (int next = 44; next <= 47; ++next) {
    g.tapHintLater();
    ASSERT_TRUE(g.hint().isShown());
    EXPECT_EQ(g.hint().getTiShiId(), next);  // shown at once
    EXPECT_EQ(g.hint().m_clickCd, 0);
  }
  g.frames(10);
  g.hint().onWndClicked();  // 47 guards its half second too
  EXPECT_TRUE(g.hint().isShown());
  g.tapHintLater();
  EXPECT_FALSE(g.hint().isShown());
  EXPECT_EQ(g.playingGroup(), 319);
}

TEST(HintWindowTest, TheEndingHintsReturnToTheTitleWithNoMapWindowLeft) {
  StoryWindowsGame g;
  g.ui().showMapUIWnd(true);
  g.ui().addTiShi(29);
  g.tapHintLater();
  g.frames(2);
  EXPECT_EQ(g.game.engine().activeSceneName(), "Lobby");
  EXPECT_EQ(shownWindows(g.game.engine()), std::vector<std::string>{"LobbyWnd"});
}

TEST(HintWindowTest, TheTradeOfGroup318TeachesTwoSkillsAndOpensTheChain) {
  StoryWindowsGame g;
  for (int objId : {207, 208, 209}) g.save().setBagObjNum(objId, 1);
  g.story().setCurSoryGroupId(318);
  // Ending the group directly skips its line on screen; the id has to be set first, since the end
  // rule depends on the current group.
  g.story().StoryGroupEnd();
  EXPECT_EQ(SkillSys::Instance->_hero01SkillVec.back(), 11);
  EXPECT_EQ(SkillSys::Instance->getRoleSkillValue(0, 96), 1);
  for (int objId : {207, 208, 209}) EXPECT_EQ(g.save().getBagObjNum(objId), 0);
  for (int objId : {33, 119, 218}) EXPECT_EQ(g.save().getBagObjNum(objId), 1);
  EXPECT_TRUE(g.hint().isShown());
  EXPECT_EQ(g.hint().getTiShiId(), 43);
}

TEST(ItemPopupTest, CoinsAreMoneyAndEveryOtherItemGoesIntoTheBag) {
  StoryWindowsGame g;
  g.ui().setGetObjDate(217, 50);
  EXPECT_TRUE(g.popup().isShown());
  g.frames(1);
  EXPECT_EQ(g.text("GetObjWnd", "Text_Tittle"), "You got");
  EXPECT_EQ(g.text("GetObjWnd", "Text_Name"), "Coinsx50");
  EXPECT_EQ(g.save().getMoneyNum(), 550);
  EXPECT_FALSE(g.save().m_BagDic.contains(217));
  const auto* icon = g.game.engine().find("Img_ObjIcon")->getComponent<engine::Image>();
  EXPECT_EQ(icon->spritePath(), "Img/Icon/Item/item_217");

  // The pop-up has no half-second guard like the hint's: it closes one frame after opening.
  g.popup().onWndClicked();
  EXPECT_FALSE(g.popup().isShown());
  g.ui().setGetObjDate(151, 3);
  EXPECT_EQ(g.text("GetObjWnd", "Text_Name"), "Herbx3");
  EXPECT_EQ(g.save().getBagObjNum(151), 3);

  // Money and counts stop at the integer limit; item 0 is no item.
  g.popup().onWndClicked();
  g.save().setMoneyNum(INT_MAX - 10);
  g.ui().setGetObjDate(217, 50);
  EXPECT_EQ(g.save().getMoneyNum(), INT_MAX);
  g.popup().onWndClicked();
  g.ui().setGetObjDate(0, 5);
  EXPECT_FALSE(g.popup().isShown());
  EXPECT_FALSE(g.save().m_BagDic.contains(0));
}

TEST(ItemPopupTest, ARewardListEntryShowsIconNameAndCount) {
  StoryWindowsGame g;
  engine::Object holder("List");
  holder.setEngine(&g.game.engine());
  engine::Object* entry =
      g.game.engine().service<engine::Layouts>().instantiate(PathDefine::PrebUrl_GetObjItem, holder);
  ASSERT_NE(entry, nullptr);
  entry->getComponent<GetObjItem>()->initItem(151, 2);
  EXPECT_EQ(entry->findDescendant("Text_Name")->getComponent<engine::Text>()->text, "Herbx2");
  EXPECT_EQ(entry->findDescendant("Img_Icon")->getComponent<engine::Image>()->spritePath(),
            "Img/Icon/Item/item_151");
}

}  // namespace
}  // namespace game
