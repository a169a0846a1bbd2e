// The battle on screen: commands given by its buttons, turns played out by their timers, and the ways out.
#include <gtest/gtest.h>

#include "battle_scene_fixture.h"
#include "engine/local_ads.h"
#include "game/core/res_svc.h"
#include "game/map/map_sys.h"
#include "game/map/map_ui_sys.h"
#include "game/party/skill_sys.h"
#include "game/save/save_sys.h"

namespace {

using testing_support::BattleGame;
using testing_support::table;

// Attacks once in battle 2, whose monster fells the lone hero within that round.
void loseBattleTwo(BattleGame& game) {
  // The attack of 100 cannot get through a defence of 100000, while the answer with attack 1000
  // empties the hero's 100 HP. Three seconds leave time for both turns and the end check.
  game.fight(2);
  game.menuButton(0).click();
  game.seconds(3);
}

TEST(BattleScene, AttackWinsAndTheVictoryLeadsBackToTheMap) {
  BattleGame game;
  // Read before the fight, so the reward is checked as a difference and does not depend on the
  // starting money.
  const int money = game::SaveSys::Instance->m_moneyNum;
  game.fight(1);
  ASSERT_EQ(game.engine().activeSceneName(), "Battle");
  game.menuButton(0).click();  // the first one: attack
  game.seconds(0.2f);
  EXPECT_FALSE(game.menuButton(0).interactable) << "no command while the round plays";
  game.seconds(1.5f);
  // Positions 0 to 2 are the party and 3 to 5 the monsters, so monster_01 of a battle row stands
  // at position 3.
  EXPECT_FALSE(game.actor(3).object().activeSelf()) << "a fallen monster vanishes";
  ASSERT_TRUE(game.shown("SuccessWnd"));
  EXPECT_EQ(game.text("SuccessWnd", "Text_Exp"), "EXP：+30");
  EXPECT_EQ(game.text("SuccessWnd", "Text_Gold"), "Money：+7");
  // The money is already paid while the window is still open; the click below only leaves the
  // battle.
  EXPECT_EQ(game::SaveSys::Instance->m_moneyNum, money + 7);
  EXPECT_FALSE(game.shown("Text_GetObj")) << "nothing dropped";
  game.click("SuccessWnd");
  game.frames(3);
  EXPECT_EQ(game.engine().activeSceneName(), "Map");
  EXPECT_FALSE(game.shown("SuccessWnd"));
}

// Sets HP and sleep straight in the battle record, so each picture is checked without playing a
// round.
TEST(BattleScene, HeroPicturesFollowHpAndSleep) {
  BattleGame game;
  game.fight(2);
  game::BattleSys& battle = *game::BattleSys::Instance;
  game::BattleRole& hero = game.actor(0);
  const auto picture = [&] {
    return hero.object().findDescendant("Img_Role")->getComponent<engine::Image>()->spritePath();
  };
  // With a maximum of 100 HP the border lies at a quarter: 25 gives the weak picture, 26 the
  // normal one. The last case has full HP, so only its sleep can explain the weak picture.
  struct Case {
    int hp;
    int sleep;
    const char* picture;
  };
  for (const Case& c : {Case{25, 0, "Img/Monster/hero_06"}, Case{26, 0, "Img/Monster/hero_01"},
                        Case{100, 2, "Img/Monster/hero_06"}}) {
    battle.setRoleCurHp(0, c.hp);
    battle.setRoleBuff(0, game::Buff_Type_9, c.sleep, c.sleep ? 1 : 0);
    // The pose is set after the record has changed, so the picture read next belongs to the new
    // values and not to the previous case.
    hero.setState(game::BRS_Stand);
    EXPECT_EQ(picture(), c.picture) << c.hp << " HP, sleep " << c.sleep;
  }
  hero.setState(game::BRS_Dead);
  EXPECT_EQ(picture(), "Img/Monster/hero_05");
  EXPECT_TRUE(hero.object().activeSelf()) << "a fallen hero stays to be revived";
}

TEST(BattleScene, DefeatOffersReviveAndGivingUpReturnsToTheTitle) {
  BattleGame game;
  loseBattleTwo(game);
  ASSERT_TRUE(game.shown("DeadWnd"));
  EXPECT_TRUE(game.shown("Btn_Relive"));
  EXPECT_FALSE(game.shown("Btn_Wnd"));
  game.click(game.part("DeadWnd", "Btn_Cancle"));
  game.frames(3);
  EXPECT_EQ(game.engine().activeSceneName(), "Lobby");
  EXPECT_FALSE(game.shown("DeadWnd"));
}

// Follows one revival from the button through the advertisement to the restarted battle. The saved
// record is written at the click, and the new battle then starts from it.
TEST(BattleScene, ReviveLeavesAQuarterThenRestartsTheBattleWhenTheAdvertisementCloses) {
  BattleGame game;
  loseBattleTwo(game);
  ASSERT_TRUE(game.shown("DeadWnd"));
  game.click(game.part("DeadWnd", "Btn_Relive"));
  // A reference into the save, so the checks below read what the click wrote there: 100 / 4 = 25
  // HP and 20 / 4 = 5 MP.
  const game::HeroInfo& hero = game::SaveSys::Instance->m_heroInfoArray[0];
  EXPECT_EQ(hero.m_curHp, hero.m_maxHp / 4);
  EXPECT_EQ(hero.m_curMp, hero.m_maxMp / 4);
  game.frames(3);  // the advertisement loads and shows
  // The advertisement does not close by itself within these frames; the test closes it, and the
  // assertion fails if none was open.
  ASSERT_TRUE(game.engine().service<engine::LocalAdService>().closePending());
  game.frames(4);
  EXPECT_EQ(game.engine().activeSceneName(), "Battle");
  EXPECT_FALSE(game.shown("DeadWnd"));
  EXPECT_EQ(game::BattleSys::Instance->getRoleCurHp(0), hero.m_maxHp / 4) << "closed early: a quarter";
}

TEST(BattleScene, EscapeOnlyWhereTheBattleAllowsIt) {
  BattleGame game;
  // Battle 2 has no is_escape element and battle 1 sets it to 1. The second fight starts straight
  // from the first, so the button must also be refreshed between battles.
  game.fight(2);
  EXPECT_FALSE(game.part("btn_Escape").getComponent<engine::Button>()->interactable);
  game.fight(1);
  ASSERT_TRUE(game.part("btn_Escape").getComponent<engine::Button>()->interactable);
  const int hp = game::SaveSys::Instance->m_heroInfoArray[0].m_curHp;
  // The third command button opens the extra menu, which holds the escape button.
  game.menuButton(2).click();
  game.click("btn_Escape");
  game.frames(3);
  EXPECT_EQ(game.engine().activeSceneName(), "Map");
  EXPECT_EQ(game::SaveSys::Instance->m_heroInfoArray[0].m_curHp, hp);
}

TEST(BattleScene, CombinedAttackDropsTheCommandsAlreadyGiven) {
  BattleGame game;
  // Must be set before the battle starts, because the line-up is built from the save then.
  // Position 1 is filled and position 2 stays empty.
  game::SaveSys::Instance->m_fri01 = 1;
  game.fight(3);
  ASSERT_TRUE(game.menuButton(3).interactable) << "two heroes stand";
  game.menuButton(0).click();  // hero 0 attacks
  EXPECT_EQ(game.wnd().orderIndex(), 1);
  game.menuButton(3).click();  // hero 1 calls the combined attack
  // A reference to the live list: hero 0's attack was in it and is gone, leaving hero 1's combined
  // order alone. Hero 0 still takes part, as his pose shows below.
  const auto& orders = game::BattleSys::Instance->_friendsOrderVec;
  ASSERT_EQ(orders.size(), 1u);
  EXPECT_EQ(orders[0]._selfPosIndex, 1);
  EXPECT_TRUE(orders[0]._isHeJi);
  game.seconds(0.25f);
  EXPECT_EQ(game.actor(0).getState(), game::BRS_HeJi);
  EXPECT_EQ(game.actor(2).getState(), game::BRS_Stand) << "the absent hero is not in the line-up";
}

TEST(BattleScene, AMonsterCommandWithoutEffectsEndsItsTurnAfterThePose) {
  BattleGame game;
  // Monster 3 has shenFa 1 against the hero's 10, and the lower value acts first. Its only skill
  // does nothing, so no target's part can end the turn for it.
  game.fight(4);
  game.menuButton(0).click();
  game.seconds(0.3f);
  EXPECT_EQ(game.actor(3).getState(), game::BRS_Skill) << "the slower monster acts first";
  // Now 0.3 + 0.25 = 0.55 s into the round: the pose is over and the next actor has started,
  // though no effect was ever shown.
  game.seconds(0.25f);
  EXPECT_EQ(game.actor(3).getState(), game::BRS_Stand);
  EXPECT_EQ(game.actor(0).getState(), game::BRS_Attack) << "the hero's turn has begun";
  game.seconds(1.5f);
  EXPECT_TRUE(game.shown("SuccessWnd"));
}

TEST(BattleScene, TheBattleHidesTheMapWindowsButNotTheShortNotice) {
  BattleGame game;
  // Both windows are opened on the map first; otherwise the checks for hidden windows would pass
  // without the battle doing anything.
  game::SaveSys::Instance->showSaveWnd(true);
  game::MapUISys::Instance->showTiShiWnd(true);
  game.fight(1);
  EXPECT_FALSE(game.shown("SaveWnd"));
  EXPECT_FALSE(game.shown("MapUIWnd"));
  EXPECT_TRUE(game.shown("TiShiWnd"));
}

TEST(BattleScene, TheSkillMenuKeepsASkillTheHeroCannotPayFor) {
  // The tables given here replace the fixture's tables of the same name as a whole, so skill 7 is
  // the only skill row in this game.
  BattleGame game(
      {{"Hero01Skills", table("<row id=\"1\"><skillId>7</skillId></row>\n")},
       {"Skill", table("<row id=\"7\"><costMp>6</costMp><type>1</type><hpChange>50</hpChange></row>\n")}});
  game.fight(1);
  game::BattleSys& battle = *game::BattleSys::Instance;
  // One MP below the cost of 6. The refused click must leave the menu open, show the notice and
  // add no order.
  battle.setRoleCurMp(0, 5);
  game.menuButton(1).click();
  ASSERT_TRUE(game.shown("_mofaLayer"));
  game.click("Btn_Use");
  EXPECT_TRUE(game.shown("_mofaLayer"));
  EXPECT_TRUE(game.shown("TiShiWnd"));
  EXPECT_EQ(game.text("TiShiWnd", "Text_Msg"), "Not enough MP.");
  EXPECT_TRUE(battle._friendsOrderVec.empty());
  // Exactly the cost, which is enough.
  battle.setRoleCurMp(0, 6);
  game.click("Btn_Use");
  EXPECT_FALSE(game.shown("_mofaLayer"));
  ASSERT_EQ(battle._friendsOrderVec.size(), 1u) << "one monster: no target to choose";
  EXPECT_EQ(battle._friendsOrderVec[0]._targetPosIndex, 3);
  EXPECT_EQ(battle._friendsOrderVec[0]._orderId, 7);
  // No frame has passed since the click, so the cost is taken when the command is given, not when
  // the skill is played: 6 - 6 = 0.
  EXPECT_EQ(battle.getRoleCurMp(0), 0);
}

TEST(BattleScene, TheBossChainRunsOnWithoutTheMap) {
  // Both battles share this row. Story group 9 has real rows below, so finding no current group at
  // the end cannot be put down to missing tables.
  const char* row = "<type>1</type><monster_01>1</monster_01><storyGroupId>9</storyGroupId>";
  BattleGame game({{"Battle", table("<row id=\"120\">" + std::string(row) + "</row>\n<row id=\"121\">" + row +
                                    "</row>\n")},
                   {"StoryGroup", table("<row id=\"9\"><min>1</min><max>1</max></row>\n")},
                   {"Story", table("<row id=\"1\"><strWords>11</strWords></row>\n")}});
  game.fight(120);
  game.menuButton(0).click();
  game.seconds(1.5f);
  ASSERT_TRUE(game.shown("SuccessWnd"));
  game.click("SuccessWnd");
  game.frames(3);
  EXPECT_EQ(game.engine().activeSceneName(), "Battle");
  // The scene is called "Battle" in both fights, so only the battle number shows that the next one
  // began.
  EXPECT_EQ(game::BattleSys::Instance->m_curBattleId, 121);
  EXPECT_EQ(game::StorySys::Instance->getCurStoryGroupId(), 0) << "battle 120 plays no story group";
}

TEST(BattleScene, ATargetsPartWaitsUntilEachStatusHasShownItsText) {
  BattleGame game;
  game.fight(5);
  game.menuButton(0).click();
  // The monster strikes at 0.2 s; the damage text shows at once, the three status texts 0.5 s apart from
  // 0.7 s, and the hero's part ends 0.2 s after the last of them: the hero acts at 1.9 s.
  game.seconds(1.5f);
  // At 1.5 s the third status text is still to come, due at 0.7 + 0.5 + 0.5 = 1.7 s, so the hero
  // must not have started.
  EXPECT_NE(game.actor(0).getState(), game::BRS_Attack);
  const game::RoleBaseInfo hero = game::BattleSys::Instance->getRoleInfo(0);
  EXPECT_GT(hero._duAddKeep, 0);
  EXPECT_GT(hero._luanAddKeep, 0);
  EXPECT_GT(hero._fengAddKeep, 0);
  // This reaches 2.0 s, just past the 1.9 s at which the hero's turn begins.
  game.seconds(0.5f);
  EXPECT_EQ(game.actor(0).getState(), game::BRS_Attack) << "a command given before the chaos still runs";
}

TEST(BattleScene, FloatingTextsShowOneEveryHalfSecondInTheirOrder) {
  BattleGame game;
  game.fight(2);
  game::BattleRole& hero = game.actor(0);
  engine::Object& layer = *hero.object().findDescendant("propEffectLayer");
  // The last child is the latest text; an empty layer gives an empty string, so a text that is
  // missing fails the comparison instead of crashing.
  const auto newest = [&] {
    return layer.children().empty() ? std::string()
                                    : layer.children().back()->getComponent<engine::Text>()->text;
  };
  // All three are queued before a frame runs, so their spacing comes from the actor's own timer.
  hero.addPropHurtText("-5");
  hero.addPropBuffText(game::Buff_Type_6, "Poison");
  hero.addPropBuffText(game::Buff_Type_7, "Chaos");
  game.frames(1);
  EXPECT_EQ(newest(), "-5") << "an idle actor shows its first text at once";
  game.seconds(0.3f);
  EXPECT_EQ(newest(), "-5") << "the next waits half a second";
  game.seconds(0.25f);
  EXPECT_EQ(newest(), "Poison");
  // Only texts still waiting are counted: "Poison" is on screen and "Chaos" is left.
  EXPECT_EQ(hero.getPropBuffTextNum(), 1);
  game.seconds(0.5f);
  EXPECT_EQ(newest(), "Chaos");
  game.seconds(0.5f);
  EXPECT_TRUE(layer.children().empty()) << "each text is gone once it has risen";
}

TEST(BattleScene, LevelUpsFollowOneWindowPerLevel) {
  // Level rows are keyed by role id times 100 plus the current level: hero 64 at level 0 uses
  // 6400, then 6401. The 30 experience from battle 1 pays 10 for each, leaving 10.
  BattleGame game(
      {{"Level", table("<row id=\"6400\"><exp>10</exp><maxHp>10</maxHp><learnSkill>7</learnSkill></row>\n"
                       "<row id=\"6401\"><exp>10</exp><maxHp>5</maxHp></row>\n")},
       {"LanguageText", table("<skipped/>\n<row id=\"1\"><en>Tarn</en></row>\n"
                              "<row id=\"12\"><en>HP</en></row>\n"
                              "<row id=\"1838\"><en> levels up!</en></row>\n")}});
  game.fight(1);
  game.menuButton(0).click();
  game.seconds(1.5f);
  game.click("SuccessWnd");
  ASSERT_TRUE(game.shown("LevelUpWnd"));
  EXPECT_EQ(game.text("LevelUpWnd", "Text_Tittle"), "Tarn levels up!");
  EXPECT_EQ(game.text("LevelUpWnd", "Text_Hp"), "<b>HP：</b>100  →  110");
  EXPECT_TRUE(game.shown("Img_Frame03")) << "level 1 brings skill 7";
  EXPECT_EQ(game.part("LevelUpWnd", "Img_Icon").getComponent<engine::Image>()->spritePath(),
            "Img/Icon/Skill/skill_icon_007");
  EXPECT_EQ(game::SkillSys::Instance->getRoleSkillValue(0, 7), 1);
  // The same window is filled again instead of closing: 110 + 5 = 115, and the skill frame goes
  // because row 6401 teaches nothing.
  game.click("LevelUpWnd");
  ASSERT_TRUE(game.shown("LevelUpWnd")) << "30 experience: a second level";
  EXPECT_EQ(game.text("LevelUpWnd", "Text_Hp"), "<b>HP：</b>110  →  115");
  EXPECT_FALSE(game.shown("Img_Frame03"));
  game.click("LevelUpWnd");
  game.frames(3);
  EXPECT_EQ(game.engine().activeSceneName(), "Map");
  EXPECT_EQ(game::SaveSys::Instance->m_heroInfoArray[0].m_Lv, 2);
  EXPECT_EQ(game::SaveSys::Instance->m_heroInfoArray[0].m_Exp, 10);
}

TEST(BattleScene, AHiddenTargetStillEndsItsPartSoTheTurnEnds) {
  BattleGame game;
  game.fight(5);
  game.menuButton(0).click();
  game.seconds(0.8f);  // the first status text has shown, two wait
  game.actor(0).object().setActive(false);
  // Only 1.2 s have passed, well before the 1.9 s at which the texts would have ended the part, so
  // hiding the actor is what ended it.
  game.seconds(0.4f);
  // The turn ended and the end check ran: with its only hero gone the party has lost.
  EXPECT_TRUE(game.wnd().isBattleEnd());
  EXPECT_TRUE(game.shown("DeadWnd"));
}

}  // namespace
