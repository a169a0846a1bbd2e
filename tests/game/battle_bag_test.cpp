// The battle's item menu: its pages, the use and throw commands it hands to the battle window, and
// equipment put on in battle without spending the turn.
#include <gtest/gtest.h>

#include <vector>

#include "battle_rules_fixture.h"
#include "battle_scene_fixture.h"
#include "game/battle/battle_bag_wnd.h"
#include "game/party/bag_sys.h"
#include "game/save/save_sys.h"

namespace {

using testing_support::BattleGame;
using testing_support::row;
using testing_support::table;

// Items 10 (heal 30) and 11 (revive) to use, 12 to throw at one enemy, 13 at every enemy, 14 both to use and
// to throw, 15 and 16 to put on in slot 2 (15: +20 maximum HP, for nobody on the map).
testing_support::TableTexts itemTables() {
  // The page argument is the name of the column set to 1, which admits the item to that one page.
  // Item 14 belongs to two pages, so its row is written out below.
  const auto bagObj = [](int id, int type, const char* page) {
    return row(id, {{"type", std::to_string(type)}, {"res", "Img/Icon/Item/item_151"}, {page, "1"}});
  };
  // BagObj decides the pages, while UseObject, Throw and Equipment hold the effects under the same
  // ids. That is why 14 has a row in both UseObject and Throw.
  return {
      {"BagObj",
       table(bagObj(10, 18, "page_use") + bagObj(11, 18, "page_use") + bagObj(12, 5, "page_throw") +
             bagObj(13, 5, "page_throw") + row(14, {{"type", "18"}, {"page_use", "1"}, {"page_throw", "1"}}) +
             bagObj(15, 12, "page_equip") + bagObj(16, 12, "page_equip"))},
      {"UseObject", table(row(10, {{"type", "1"}, {"hp", "30"}}) + row(11, {{"type", "10"}}) +
                          row(14, {{"type", "2"}, {"hp", "1"}}))},
      {"Throw", table(row(12, {{"type", "1"}, {"hpChange", "50"}}) + row(13, {{"type", "2"}}) +
                      row(14, {{"type", "2"}}))},
      {"Equipment", table(row(15, {{"type", "2"}, {"maxHp", "20"}}) + row(16, {{"type", "2"}}))},
      {"LanguageText",
       table("<skipped/>\n<row id=\"1\"><en>Ash</en></row>\n<row id=\"1822\"><en>Count</en></row>\n"
             "<row id=\"1835\"><en> wears it</en></row>\n")},
  };
}

class BattleBagTest : public ::testing::Test {
 protected:
  // The order written in a test becomes the bag order that its page lists are compared with.
  void setBag(std::initializer_list<std::pair<int, int>> counts) {
    for (auto [id, count] : counts) save().setBagObjNum(id, count);
  }
  game::SaveSys& save() { return *game::SaveSys::Instance; }
  game::BattleSys& battle() { return *game::BattleSys::Instance; }
  game::BattleBagWnd& menu() { return *game.part("_daoJuLayer").getComponent<game::BattleBagWnd>(); }
  // Reads the ids from the cells the window has built, so a test sees what the page offers and not
  // what the bag holds.
  std::vector<int> listed() {
    std::vector<int> ids;
    for (const auto& cell : menu().m_curBagObjList) ids.push_back(cell.get()->getItemId());
    return ids;
  }
  // Opens the item menu from the extra menu, as the player does.
  void openItems() {
    // The main menu's button 2 has to come first: it brings up the extra menu, which holds both
    // the item entry and the escape.
    game.menuButton(2).click();
    game.click("Btn_02");
  }
  // The same button uses, throws or equips, depending on the page that is open.
  void confirm() { game.click(game.part("_daoJuLayer", "Btn_Use")); }

  BattleGame game{itemTables()};
};

TEST_F(BattleBagTest, EachPageListsTheHeldItemsItAdmitsInBagOrder) {
  setBag({{16, 1}, {10, 2}, {12, 1}, {11, 0}, {14, 1}, {13, 1}});
  game.fight(1);
  openItems();
  ASSERT_TRUE(game.shown("_daoJuLayer"));
  // Of 16, 10, 12, 11, 14, 13 the use page admits 10, 11 and 14, and 11 drops out with a count of
  // 0.
  EXPECT_EQ(listed(), (std::vector<int>{10, 14})) << "the use page; an item none of is held is not listed";
  EXPECT_EQ(game::BagSys::Instance->m_curSelectBagObjId, 10);
  EXPECT_EQ(game.text("_daoJuLayer", "Text_Num"), "Count: 2");
  game.click(game.part("_daoJuLayer", "Btn_Page02"));
  // 14 appears here as well as on the use page, since its row sets both columns.
  EXPECT_EQ(listed(), (std::vector<int>{12, 14, 13}));
  EXPECT_TRUE(game.shown("Img_Page02FrameUp"));
  EXPECT_FALSE(game.shown("Img_Page01FrameUp"));
  game.click(game.part("_daoJuLayer", "Btn_Page03"));
  EXPECT_EQ(listed(), (std::vector<int>{16}));
  game.click("_daoJuLayer");  // the backdrop
  EXPECT_FALSE(game.shown("_daoJuLayer"));
  EXPECT_TRUE(battle()._friendsOrderVec.empty()) << "closing places nothing";
}

TEST_F(BattleBagTest, AHealOnTheOnlyHeroIsPlacedAtOnceAndRestoresWhenItsTurnComes) {
  setBag({{10, 2}});
  game.fight(4);  // a slow monster whose skill does nothing
  // Set after the fight has begun, because the battle keeps its own current HP. From 40 the heal
  // of 30 ends at 70, provided the monster does no harm.
  battle().setRoleCurHp(0, 40);
  openItems();
  confirm();
  EXPECT_FALSE(game.shown("_daoJuLayer"));
  // The unit leaves the bag with the command, before any HP is restored, so it cannot be promised
  // to a second command.
  EXPECT_EQ(save().getBagObjNum(10), 1) << "paid when placed";
  game.seconds(3);
  EXPECT_EQ(battle().getRoleCurHp(0), 70);
  EXPECT_TRUE(game.menuButton(0).interactable) << "the next round asks again";
}

TEST_F(BattleBagTest, WithTwoHeroesTheHealWaitsForALivingHeroTapped) {
  // A second hero in the party gives the heal two possible targets, so confirming can no longer
  // place it by itself.
  save().m_fri01 = 1;
  setBag({{10, 1}});
  game.fight(1);
  openItems();
  confirm();
  EXPECT_TRUE(battle()._friendsOrderVec.empty());
  // While a target is awaited the command menu is locked and a finger marks the heroes who may be
  // tapped.
  EXPECT_FALSE(game.menuButton(0).interactable);
  EXPECT_TRUE(game.actor(1).object().findDescendant("Go_Finger")->activeSelf());
  game.wnd().clickedRole(3);  // a monster is no target for a heal
  EXPECT_TRUE(battle()._friendsOrderVec.empty());
  game.wnd().clickedRole(1);
  // An ASSERT, because the next line indexes the list and must not run on an empty one.
  ASSERT_EQ(battle()._friendsOrderVec.size(), 1u);
  const game::OrderDate& order = battle()._friendsOrderVec[0];
  EXPECT_EQ(order._selfPosIndex, 0);
  EXPECT_EQ(order._targetPosIndex, 1);
  EXPECT_EQ(order._orderType, game::Order_Type_09);
  EXPECT_EQ(order._orderId, 10);
  // Paid on the tap that placed the command, not when the item was confirmed.
  EXPECT_EQ(save().getBagObjNum(10), 0);
  EXPECT_EQ(game.wnd().orderIndex(), 1) << "hero 1 is asked next";
}

TEST_F(BattleBagTest, AThrowableAtOneEnemyGoesToTheTappedMonster) {
  setBag({{12, 1}});
  game.fight(3);  // monsters at 3 and 5
  openItems();
  game.click(game.part("_daoJuLayer", "Btn_Page02"));
  confirm();
  EXPECT_FALSE(game.shown("_daoJuLayer"));
  EXPECT_EQ(save().getBagObjNum(12), 1) << "nothing is spent before the target is chosen";
  game.wnd().clickedRole(0);
  EXPECT_TRUE(battle()._friendsOrderVec.empty()) << "a hero is no target for a throwable";
  // The refused tap on the hero did not cancel the choice, so tapping the monster at 5 still
  // completes it.
  game.wnd().clickedRole(5);
  ASSERT_EQ(battle()._friendsOrderVec.size(), 1u);
  EXPECT_EQ(battle()._friendsOrderVec[0]._targetPosIndex, 5);
  EXPECT_EQ(battle()._friendsOrderVec[0]._orderType, game::Order_Type_07);
  EXPECT_EQ(save().getBagObjNum(12), 0);
  // Long enough for the throw to land; the monster at 3 must still stand afterwards, which shows
  // that only the target was hit.
  game.seconds(1.5f);
  EXPECT_FALSE(game.actor(5).object().activeSelf()) << "50 damage fells the 10 HP monster";
  EXPECT_TRUE(game.actor(3).object().activeSelf());
}

TEST_F(BattleBagTest, AThrowableAtEveryEnemyIsPlacedAtOnce) {
  setBag({{13, 1}});
  game.fight(3);
  openItems();
  game.click(game.part("_daoJuLayer", "Btn_Page02"));
  confirm();
  ASSERT_EQ(battle()._friendsOrderVec.size(), 1u);
  // This fight has monsters at 3 and 5 and none at 4, so here 4 does not name a single monster.
  // The order type also differs from the 07 of a throw at one enemy.
  EXPECT_EQ(battle()._friendsOrderVec[0]._targetPosIndex, 4);
  EXPECT_EQ(battle()._friendsOrderVec[0]._orderType, game::Order_Type_06);
  EXPECT_EQ(save().getBagObjNum(13), 0);
}

// Hero 0 puts on the +20 item no hero may wear on the map, then swaps it for one without, at full HP; the
// escape keeps what it wore and the bag as the battle left it.
TEST_F(BattleBagTest, EquippingKeepsTheTurnAndTheEscapeKeepsTheEquipment) {
  setBag({{15, 1}, {16, 1}});
  // A copy and not a reference, as the end of the battle writes to this same record.
  const game::HeroInfo before = save().m_heroInfoArray[0];
  game.fight(1);
  // Measured before anything is worn, so the checks below compare with the hero's own maximum and
  // need no fixed number.
  const int maxHp = battle().getRoleInfo(0)._maxHp;
  openItems();
  game.click(game.part("_daoJuLayer", "Btn_Page03"));
  ASSERT_EQ(listed(), (std::vector<int>{15, 16}));
  confirm();
  EXPECT_FALSE(game.shown("_daoJuLayer"));
  EXPECT_EQ(battle().getRoleEquip(0, 2), 15);
  EXPECT_EQ(battle().getRoleInfo(0)._maxHp, maxHp + 20);
  EXPECT_EQ(game.text("TiShiWnd", "Text_Msg"), "Ash wears it");
  EXPECT_TRUE(battle()._friendsOrderVec.empty()) << "no command: the hero still chooses";
  EXPECT_EQ(game.wnd().orderIndex(), 0);
  EXPECT_TRUE(game.menuButton(0).interactable);

  // Filled to the raised maximum on purpose: taking off the +20 item must then leave current HP
  // above the new maximum.
  battle().setRoleCurHp(0, maxHp + 20);
  openItems();
  EXPECT_TRUE(listed().empty()) << "the menu reopens on the use page";
  EXPECT_FALSE(game.part("_daoJuLayer", "Btn_Use").activeSelf()) << "an empty page offers nothing";
  game.click(game.part("_daoJuLayer", "Btn_Page03"));
  ASSERT_EQ(listed(), (std::vector<int>{16})) << "the worn item is no longer in the bag";
  confirm();
  EXPECT_EQ(battle().getRoleEquip(0, 2), 16);
  EXPECT_EQ(battle().getRoleInfo(0)._maxHp, maxHp);
  EXPECT_EQ(battle().getRoleCurHp(0), maxHp + 20) << "current HP stays above the lowered maximum";
  // The swap returned 15 to the bag and took 16 out of it, so neither item is lost or doubled.
  EXPECT_EQ(save().getBagObjNum(15), 1);
  EXPECT_EQ(save().getBagObjNum(16), 0);

  game.menuButton(2).click();
  game.click("btn_Escape");
  // The change back to the map scene needs a few frames, and the save is read only once that scene
  // is active.
  game.frames(3);
  ASSERT_EQ(game.engine().activeSceneName(), "Map");
  const game::HeroInfo& after = save().m_heroInfoArray[0];
  EXPECT_EQ(after.m_equipId[2], 16);
  // Item 16 gives no bonus, so the maximum is back at its value from before the battle; nothing of
  // the +20 may remain.
  EXPECT_EQ(after.m_maxHp, before.m_maxHp);
  // The surplus of 20 HP allowed during the battle must be gone once the hero is written back.
  EXPECT_LE(after.m_curHp, after.m_maxHp);
  EXPECT_EQ(save().getBagObjNum(15), 1) << "each item once: 15 in the bag, 16 worn";
  EXPECT_EQ(save().getBagObjNum(16), 0);
}

}  // namespace
