/*
 * Plays the advertisement store, its cooldown, the rewards and the revive against a local ad
 * service whose showings the test itself finishes or closes. The fixture boots a game on small
 * text tables and steps frames until the point advertisement exists. Tests then tap buttons
 * through the input service, act as the viewer of the showing, and run a few more frames so that
 * its events reach the game. Results are read from the save singleton, the texts under AdWnd and
 * the engine log. The save is shared by the cases of a loop, so a case either sets the values it
 * needs or starts from what the one before left.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <thread>

#include "engine/input.h"
#include "engine/local_ads.h"
#include "engine/widgets.h"
#include "game/core/res_svc.h"
#include "game/map/map_ui_sys.h"
#include "game/party/bag_sys.h"
#include "game/save/save_sys.h"
#include "game/shop/ads_svc.h"
#include "support/game_fixture.h"

using testing_support::GameFixture;
using testing_support::table;

namespace game {
namespace {

// Store rows 1 and 2 sell money under the purse's and the chest's names; row 3 sells the charm itself.
// Hero 0 has 120 HP and 30 MP at most, hero 1 (who joins) 90 and 61, hero 2 (who does not) 80 and 40.
const std::map<std::string, std::string> kTables = {
    {"LanguageText",
     table("<first/>\n<row id=\"29\"><en>Price</en></row>\n<row id=\"1879\"><en>Ready in</en></row>\n"
           "<row id=\"1882\"><en> Points</en></row>\n<row id=\"1883\"><en>Watch</en></row>\n"
           "<row id=\"2430\"><en>Coin Purse</en></row>\n<row id=\"2418\"><en>Ward Charm</en></row>\n"
           "<row id=\"7803\"><en>Keeps the wild away.</en></row>\n"
           "<row id=\"7800\"><en>Not a real advertisement.</en></row>\n")},
    {"BagObj", table("<row id=\"230\"><name>2430</name></row>\n<row id=\"231\"><name>2431</name></row>\n"
                     "<row id=\"218\"><name>2418</name></row>\n")},
    {"AdStore", table("<row id=\"1\"><objId>230</objId><price>1</price><desc>7801</desc></row>\n"
                      "<row id=\"2\"><objId>231</objId><price>4</price><desc>7802</desc></row>\n"
                      "<row id=\"3\"><objId>218</objId><price>3</price><desc>7803</desc></row>\n")},
    {"Monster", table("<row id=\"64\"><lv>1</lv><hp>120</hp><mp>30</mp></row>\n"
                      "<row id=\"65\"><lv>1</lv><hp>90</hp><mp>61</mp></row>\n"
                      "<row id=\"66\"><lv>1</lv><hp>80</hp><mp>40</mp></row>\n")},
};

// The helpers go through the Instance singletons, so none of them may be used before SetUp has
// booted the game.
struct AdsTest : ::testing::Test {
  GameFixture game{kTables};

  void SetUp() override {
    game.boot();
    // The scene is registered with an empty builder because the windows under test hang below
    // GameRoot and need nothing from the map.
    game.engine().registerScene("Map", [](engine::Engine&, engine::Object&) {});
    ResSvc::Instance->LoadScene("Map");
    // The service reports being ready one frame after the boot; the advertisements are requested the next.
    game.frames(3);
    // A fatal failure in SetUp makes the test framework skip the test body, which would otherwise
    // use this advertisement through a null pointer.
    ASSERT_NE(ads().rewardedAd_FreeGold, nullptr);
  }

  AdsSvc& ads() { return *AdsSvc::Instance; }
  SaveSys& save() { return *SaveSys::Instance; }
  engine::LocalAdService& service() { return game.engine().service<engine::LocalAdService>(); }
  // The search starts at AdWnd because names repeat between windows: the map bar has a Btn_Ad of
  // its own.
  engine::Object& part(std::string_view name) {
    engine::Object* found = game.engine().find("GameRoot")->findDescendant("AdWnd")->findDescendant(name);
    EXPECT_NE(found, nullptr) << name;
    return *found;
  }
  std::string text(std::string_view name) { return part(name).getComponent<engine::Text>()->text; }
  engine::Button& button(std::string_view name) { return *part(name).getComponent<engine::Button>(); }
  // A tap as the player makes it: a button that is not interactable does nothing.
  void tap(std::string_view name) {
    game.engine().service<engine::Input>().pressButton(button(name));
    game.frames(1);
  }
  void openStore() {
    ads().showAdWnd(true);
    game.frames(1);
  }
  // The store sells whatever BagSys has selected, so setting the selection stands for tapping an
  // entry. It also lets a test choose an id that the store does not list.
  void buy(int objId) {
    BagSys::Instance->setCurSelectBagObjId(objId);
    tap("Btn_Buy");
  }
  // Counts over the whole log, so a caller that expects one new notice must compare with the count
  // taken before.
  int notices(int textId) {
    const std::string line = "info ui: notice " + std::to_string(textId);
    const auto& lines = game.engine().log().lines();
    return static_cast<int>(std::count(lines.begin(), lines.end(), line));
  }
  // The showing's events reach the game in the frames after the viewer acts.
  void watchToTheEnd() {
    ASSERT_TRUE(service().watchPending());
    game.frames(2);
    ASSERT_TRUE(service().closePending());
    game.frames(2);
  }
  // Closes without watching first, so the showing ends with no reward.
  void closeEarly() {
    ASSERT_TRUE(service().closePending());
    game.frames(2);
  }
};

TEST_F(AdsTest, BuyingPaysMoneyForTheFirstTwoRowsAndTheItemForOthers) {
  struct Case {
    const char* what;
    int objId, points, money;
    // The notice is a text id: 1886 goes with a completed purchase and 1885 with one refused for
    // lack of points.
    int pointsAfter, moneyAfter, itemAfter, notice;
  };
  // The price comes off the points and the row decides the pay. Row 2 costs 4, so 5 points become
  // 1 and 500 money becomes 50500. From 2147480000 the same 50000 would pass 2147483647, the
  // largest 32-bit int, so the sum is held there instead of wrapping round.
  const Case cases[] = {
      {"no points for a price of 1", 230, 0, 500, 0, 500, 0, 1885},
      {"row 1 pays 10000 money only", 230, 1, 500, 0, 10500, 0, 1886},
      {"row 2 pays 50000 money only", 231, 5, 500, 1, 50500, 0, 1886},
      {"row 2 near the limit holds at the limit", 231, 4, 2147480000, 0, 2147483647, 0, 1886},
      {"row 3 puts one charm in the bag", 218, 3, 500, 0, 500, 1, 1886},
      {"three points short of four", 231, 3, 500, 3, 500, 0, 1885},
  };
  openStore();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Each purchase changes the save, so points, money and bag are set anew for every case. With
    // the bag cleared, itemAfter is the full count and not a difference.
    save().m_adNum = c.points;
    save().m_moneyNum = c.money;
    save().m_BagDic.clear();
    const int noticesBefore = notices(c.notice);
    buy(c.objId);
    EXPECT_EQ(save().m_adNum, c.pointsAfter);
    EXPECT_EQ(save().m_moneyNum, c.moneyAfter);
    // For rows 1 and 2 this must be 0: the purse or chest named by the row is paid out as money
    // and does not enter the bag.
    EXPECT_EQ(save().getBagObjNum(c.objId), c.itemAfter);
    EXPECT_EQ(notices(c.notice), noticesBefore + 1);
    if (c.notice == 1886) {  // a refused buy leaves the line as it was
      EXPECT_EQ(text("Text_TotalMoney"), " Points\xEF\xBC\x9A" + std::to_string(c.pointsAfter));
    }
  }
}

// The selection belongs to BagSys and other lists set it too, so the store has to cope with an id
// that is not among its rows.
TEST_F(AdsTest, TheSelectionShowsTheRowAndAnItemTheStoreDoesNotSellBuysNothing) {
  openStore();
  // The store selects its first entry when it opens.
  EXPECT_EQ(BagSys::Instance->m_curSelectBagObjId, 230);
  // The name takes two lookups: item 230 has name 2430 in BagObj, and LanguageText turns 2430 into
  // the words.
  EXPECT_EQ(text("Text_Name"), "Coin Purse");
  BagSys::Instance->setCurSelectBagObjId(218);
  EXPECT_EQ(text("Text_Name"), "Ward Charm");
  // Built from text 29, the row's price and text 1882, whose own leading space separates the
  // number from the word.
  EXPECT_EQ(text("Text_Price"), "Price: 3 Points");
  EXPECT_EQ(text("Text_Desc"), "Keeps the wild away.");

  // Nine points cover the dearest row, which costs 4, so an unchanged total cannot be put down to
  // a lack of points.
  save().m_adNum = 9;
  buy(151);  // another list selected an item the store does not sell
  EXPECT_EQ(save().m_adNum, 9);
  EXPECT_EQ(text("Text_Name"), "");
  // Neither the success nor the refusal notice appears: the tap is ignored, not answered.
  EXPECT_EQ(notices(1885) + notices(1886), 0);
  // Opening the store again selects an entry of its own.
  openStore();
  EXPECT_EQ(BagSys::Instance->m_curSelectBagObjId, 230);
}

TEST_F(AdsTest, TheCooldownReadsWholeSecondsHalvesGoingToTheEvenOne) {
  const std::pair<float, int> cases[] = {{119.5f, 120}, {118.5f, 118}, {119.4f, 119}, {0.5f, 0}, {1.5f, 2}};
  // 119.5 lies halfway between 119 and 120 and goes to the even 120, while 118.5 goes down to 118.
  // Rounding halves upward would give 119 there and 1 for 0.5.
  for (auto [seconds, shown] : cases) EXPECT_EQ(cooldownSeconds(seconds), shown) << seconds;

  openStore();
  MapUISys::Instance->m_showAdTimer = 119.5f + 1.0f / 60;  // one frame runs before the store redraws
  game.frames(1);
  // The literal is split after \x9A because a hex escape takes in every hex digit that follows;
  // joined up, the digits of 120 would become part of it.
  EXPECT_EQ(text("Text_Cd"),
            "Ready in\xEF\xBC\x9A"
            "120s");
  // The other half case, which goes down, shows that the label follows the same rule as
  // cooldownSeconds.
  MapUISys::Instance->m_showAdTimer = 118.5f + 1.0f / 60;
  game.frames(1);
  EXPECT_EQ(text("Text_Cd"),
            "Ready in\xEF\xBC\x9A"
            "118s");
}

TEST_F(AdsTest, ASecondWatchTapInsideTheCooldownDoesNothing) {
  openStore();
  tap("Btn_Ad");
  // The tap starts the timer at 120 s, and the frame that tap() runs has already taken 1/60 s off
  // it.
  EXPECT_FLOAT_EQ(MapUISys::Instance->m_showAdTimer, 120.0f - 1.0f / 60);
  closeEarly();
  EXPECT_EQ(save().m_adNum, 0);  // closed before the end: no point

  // This is the advertisement in place after the first showing closed. The refused tap must
  // neither show it nor replace it.
  const auto firstAd = ads().rewardedAd_FreeGold;
  // 3600 frames of 1/60 s make 60 s, so about half of the 120 s is still to run at the next tap.
  game.frames(60 * 60);
  tap("Btn_Ad");
  EXPECT_FALSE(service().closePending()) << "a second advertisement showed";
  EXPECT_EQ(ads().rewardedAd_FreeGold, firstAd);
  EXPECT_TRUE(part("Text_Cd").activeSelf());

  // Since the cooldown began, 2 + 3600 + 1 + 3600 frames and the tap's own make 7204. That is just
  // past the 7200 frames of 120 s, so the button works again.
  game.frames(60 * 60);
  EXPECT_TRUE(button("Btn_Ad").interactable);
  EXPECT_FALSE(part("Text_Cd").activeSelf());
  tap("Btn_Ad");
  EXPECT_TRUE(service().closePending());
}

TEST_F(AdsTest, KeysGoToTheAdvertisementAloneAndEscapeClosesIt) {
  openStore();
  tap("Btn_Ad");
  auto& input = game.engine().service<engine::Input>();
  // The key stays down for one whole frame, so the game sees the press before the release.
  input.keyDown(engine::Key::Escape);
  game.frames(1);
  input.keyUp(engine::Key::Escape);
  game.frames(2);
  EXPECT_EQ(game.engine().find("AdOverlay"), nullptr);
  EXPECT_TRUE(part("Text_TotalMoney").activeInHierarchy()) << "the key reached the store beneath";
  // Escape counts as closing early, so it pays nothing.
  EXPECT_EQ(save().m_adNum, 0);
}

TEST_F(AdsTest, AWatchedPointAdRedrawsThePointsLineOfTheOpenStoreAndIsReplaced) {
  openStore();
  // Kept from before the showing: the later comparison proves that the line was redrawn in place
  // and not rebuilt as another object.
  engine::Text* line = part("Text_TotalMoney").getComponent<engine::Text>();
  const auto shown = ads().rewardedAd_FreeGold;
  tap("Btn_Ad");
  // The stand-in says what it is, in the player's language.
  engine::Object* caption = game.engine().find("AdOverlay")->findDescendant("AdCaption");
  EXPECT_EQ(caption->getComponent<engine::Text>()->text, "Not a real advertisement.");
  ASSERT_TRUE(service().watchPending());
  game.frames(2);
  EXPECT_EQ(save().m_adNum, 1);
  EXPECT_EQ(line, part("Text_TotalMoney").getComponent<engine::Text>());
  EXPECT_EQ(line->text,
            " Points\xEF\xBC\x9A"
            "1");
  EXPECT_EQ(ads().rewardedAd_FreeGold, shown) << "replaced before it closed";
  ASSERT_TRUE(service().closePending());
  game.frames(2);
  // The point was paid when the reward arrived, and the close must not add a second one.
  EXPECT_EQ(save().m_adNum, 1);
  EXPECT_NE(ads().rewardedAd_FreeGold, shown);
  EXPECT_TRUE(ads().rewardedAd_FreeGold->canShow());
}

TEST_F(AdsTest, ARewardIsPaidOnceForOneShowingHoweverOftenItIsReported) {
  openStore();
  // The game replaces its advertisement when the showing closes, so the old one is kept here to
  // send late events from it.
  const auto shown = ads().rewardedAd_FreeGold;
  tap("Btn_Ad");
  const engine::Reward reward{"reward", 1};
  shown->userEarnedReward.emit(reward);
  shown->userEarnedReward.emit(reward);
  // No frame runs between the emits and this check: an event sent on the main thread is handled at
  // once, and the second report adds nothing.
  EXPECT_EQ(save().m_adNum, 1);
  closeEarly();
  shown->userEarnedReward.emit(reward);  // after its close
  // A repeated close must not pay either, and must leave the advertisement already loaded for the
  // next showing usable.
  shown->closed.emit();
  EXPECT_EQ(save().m_adNum, 1);
  EXPECT_EQ(ads().rewardedAd_FreeGold->canShow(), true);
}

TEST_F(AdsTest, AnEventFromAnotherThreadActsOnTheMainThreadInTheNextFrame) {
  openStore();
  tap("Btn_Ad");
  std::thread network([ad = ads().rewardedAd_FreeGold] { ad->userEarnedReward.emit({"reward", 1}); });
  // Joining first makes sure that the event has been sent. The 0 below then means it is waiting
  // for the main thread, not that it is still to come.
  network.join();
  EXPECT_EQ(save().m_adNum, 0);
  game.frames(1);
  EXPECT_EQ(save().m_adNum, 1);
  EXPECT_EQ(text("Text_TotalMoney"),
            " Points\xEF\xBC\x9A"
            "1");
}

TEST_F(AdsTest, TheReviveGivesAQuarterAtOnceAndFullWhenWatchedToTheEnd) {
  // Puts hero 1 in the party; hero 2 stays out and serves as the one who must not change.
  save().m_fri01 = 1;
  auto& heroes = save().m_heroInfoArray;
  for (HeroInfo& hero : heroes) hero.m_curHp = hero.m_curMp = 0;
  // The early close comes first and leaves the heroes at a quarter, so the second pass starts from
  // there and must arrive at the same quarter before the showing ends.
  for (bool watched : {false, true}) {
    SCOPED_TRACE(watched ? "watched" : "closed early");
    int restarts = 0;
    ASSERT_TRUE(ads().reviveWithAd([&] { ++restarts; }));
    // A quarter of the maximum with the fraction dropped: 120 gives 30, 30 gives 7, 90 gives 22
    // and 61 gives 15.
    EXPECT_EQ(heroes[0].m_curHp, 30);
    EXPECT_EQ(heroes[0].m_curMp, 7);
    EXPECT_EQ(heroes[1].m_curHp, 22);
    EXPECT_EQ(heroes[1].m_curMp, 15);
    EXPECT_EQ(heroes[2].m_curHp, 0) << "absent heroes stay as they were";
    // The heroes are restored at once, but the callback waits for the showing to close and then
    // runs once, watched or not.
    EXPECT_EQ(restarts, 0);
    if (watched)
      watchToTheEnd();
    else
      closeEarly();
    EXPECT_EQ(restarts, 1);
    EXPECT_EQ(heroes[0].m_curHp, watched ? 120 : 30);
    EXPECT_EQ(heroes[1].m_curMp, watched ? 61 : 15);
    EXPECT_EQ(heroes[2].m_curHp, 0);
    EXPECT_EQ(save().m_adNum, 0) << "a revive pays no point";
  }
}

TEST_F(AdsTest, EachRewardHasItsOwnAdUnitAndTheTestDevicesAreSent) {
  EXPECT_EQ(ads().rewardedAd_DeadRelive->unitId(), "local-rewarded-revive");
  EXPECT_EQ(ads().rewardedAd_FreeGold->unitId(), "local-rewarded-point");
  // Read back from the service, so this checks what the game really sent.
  const engine::RequestConfiguration& sent = service().requestConfiguration();
  EXPECT_EQ(sent.childDirectedTreatment, engine::ChildDirectedTreatment::Unset);
  EXPECT_EQ(sent.testDeviceIds, (std::vector<std::string>{"SIMULATOR", "local-test-device"}));
}

// Boots its own game without the AdsTest fixture, whose SetUp runs past the very state examined
// here.
TEST(AdsBootTest, BeforeTheServiceIsReadyTheBarHidesTheAdButtonAndNothingShows) {
  GameFixture game{kTables};
  game.boot();
  AdsSvc& ads = *AdsSvc::Instance;
  EXPECT_EQ(ads.rewardedAd_FreeGold, nullptr);
  // With no advertisement loaded the revive reports false, so the caller knows that no showing
  // will follow.
  EXPECT_FALSE(ads.reviveWithAd([] {}));
  ads.ShowRewardedAd(AdUnitType_FreeGold);
  MapUISys::Instance->showMapUIWnd(true);
  engine::Object& bar = *game.engine().find("GameRoot")->findDescendant("MapUIWnd");
  EXPECT_FALSE(bar.findDescendant("Btn_Ad")->activeSelf());
  // Held by reference, so the second search also finds lines logged by the later frames.
  const auto& lines = game.engine().log().lines();
  EXPECT_NE(std::find(lines.begin(), lines.end(), "info ads: Rewarded ad is not ready yet."), lines.end());

  game.frames(2);
  EXPECT_NE(std::find(lines.begin(), lines.end(), "info ads: Initialization complete"), lines.end());
  MapUISys::Instance->showMapUIWnd(true);
  engine::Object& adButton = *bar.findDescendant("Btn_Ad");
  ASSERT_TRUE(adButton.activeSelf());
  game.engine().service<engine::Input>().pressButton(*adButton.getComponent<engine::Button>());
  game.frames(1);
  EXPECT_TRUE(game.engine().find("GameRoot")->findDescendant("AdWnd")->activeSelf());
}

}  // namespace
}  // namespace game
