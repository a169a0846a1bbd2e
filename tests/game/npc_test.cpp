#include <gtest/gtest.h>

#include "engine/draw_order.h"
#include "engine/random.h"
#include "game/map/hero_controller.h"
#include "game/map/map_controller.h"
#include "game/map/map_sys.h"
#include "game/map/npc_controller.h"
#include "game/save/save_sys.h"
#include "map_elements_fixture.h"

using engine::Vec2;
using testing_support::elementTables;
using testing_support::kElementsMap;
using testing_support::MapGame;
using testing_support::table;

namespace game {
namespace {

struct NpcTest : ::testing::Test {
  MapGame game{elementTables(), kElementsMap};
  void SetUp() override {
    game.setSwitch(1, 1);
    game.setSwitch(10, 1);
    game.engine().service<engine::Random>().seed(11);
    game.enter(1);
    game.frames(15);  // past the action key's wait after the last dialogue
  }
  NpcController& npc(const char* name) { return *game.element("Npc", name)->getComponent<NpcController>(); }
  // The walker, standing still for now in the open, 2.6 tiles from the wall.
  NpcController& walker() {
    NpcController& walker = npc("Walker");
    walker.npc_speed = 0;
    walker.m_timer = 100;
    walker.m_npcRigidbody->moveTo({8, -5.75f});
    game.frames(1);
    return walker;
  }
  // Puts the hero at a spot, facing one way.
  void placeHero(Vec2 at, Vec2 look) {
    game.hero()->getComponent<engine::Body>()->moveTo(at);
    HeroController::Instance->m_heroLookDir = look;
  }
};

TEST_F(NpcTest, ACharacterIsDrawnWithFourWalkCyclesOfItsArtAndTurnsAsItSteps) {
  NpcController& walker = npc("Walker");
  engine::Animator* animator = walker.m_npcAnimator.get();
  ASSERT_NE(animator, nullptr);
  ASSERT_EQ(animator->clips().size(), 4u);
  EXPECT_EQ(animator->clips()[3].name, "up");
  EXPECT_EQ(animator->clips()[3].frames[2], "Img/Anim/Role/npc_002_up_2");
  ASSERT_NE(walker.m_npcRigidbody.get(), nullptr);
  EXPECT_EQ(walker.m_npcRigidbody->type, engine::BodyType::Dynamic);

  // Every change of motion faces the step just drawn and hands its speed to the animator.
  for (int i = 0; i < 10; ++i) {
    walker.m_timer = 0;
    game.frames(1);
    const Vec2 step{walker.horizontal, walker.vertical};
    EXPECT_TRUE(step.x == 0 || step.y == 0);
    EXPECT_FLOAT_EQ(animator->getFloat("Speed"), walker.npc_speed);
    if (step.length() > 1e-3f) {
      EXPECT_NEAR(animator->getFloat("LookX"), step.x / step.length(), 1e-5);
      EXPECT_NEAR(animator->getFloat("LookY"), step.y / step.length(), 1e-5);
    }
  }
}

TEST_F(NpcTest, ACharacterHasItsPictureInTheFirstFrameOfANewMap) {
  const engine::Object* before = game.map();
  MapSys::Instance->EnterMap(1);
  for (int i = 0; i < 5 && game.map() == before; ++i) game.frames(1);
  ASSERT_NE(game.map(), before);
  const auto* image = game.element("Npc", "Walker")->getComponent<engine::Image>();
  ASSERT_NE(image, nullptr);
  EXPECT_EQ(image->spritePath(), "Img/Anim/Role/npc_002_down_0");
}

TEST_F(NpcTest, TheHeroIsDrawnBehindACharacterHeStandsAboveAndInFrontOfOneHeStandsBelow) {
  const engine::Object& elder = *game.element("Npc", "Elder");
  const engine::Object& figure = *game.hero()->child("HeroSprite");
  auto drawnAt = [this](const engine::Object& o) {
    const auto world = engine::drawLayers(game.engine()).front().objects;
    return std::find(world.begin(), world.end(), &o) - world.begin();
  };
  // The elder's feet are at y -4.5; the hero's at 0.3 below his position.
  placeHero({1.5f, -3}, {0, -1});
  game.frames(2);
  EXPECT_LT(drawnAt(figure), drawnAt(elder));
  placeHero({1.5f, -5}, {0, 1});
  game.frames(2);
  EXPECT_GT(drawnAt(figure), drawnAt(elder));
  EXPECT_NEAR(rectOf(figure).y, game.hero()->position().y - 0.3f, 1e-4);
}

TEST_F(NpcTest, AWalkerMovesOnlyAboveTheSpeedThresholdAndStopsAtTheWall) {
  NpcController& walker = this->walker();
  auto hold = [&](float h, float speed) {
    walker.horizontal = h;
    walker.vertical = 0;
    walker.npc_speed = speed;
    walker.m_timer = 100;
  };
  const Vec2 from = walker.object().position();
  hold(1, 0.2f);
  game.frames(30);
  EXPECT_EQ(walker.object().position(), from);  // faces right, stands
  EXPECT_EQ(walker.m_npcLookDir, (Vec2{1, 0}));

  hold(0.5f, 0.21f);
  game.frames(30);  // half a second at 4 x 0.5 units a second
  EXPECT_NEAR(walker.object().position().x, from.x + 1, 1e-3);
  game.frames(120);
  // The wall's column begins at x = 11; the body is 0.8 wide.
  EXPECT_NEAR(walker.object().position().x, 11 - 0.4f, 0.02f);
  EXPECT_LT(walker.object().position().x, 11 - 0.4f);
}

TEST_F(NpcTest, TheMapBeingBusyStopsEveryCharacterAndAStandingOneNeverMoves) {
  NpcController& walker = npc("Walker");
  NpcController& elder = npc("Elder");
  const Vec2 elderAt = elder.object().position();
  game.frames(200);
  EXPECT_EQ(elder.object().position(), elderAt);
  EXPECT_EQ(elder.m_timer, -0.01f);  // its frame is skipped whole

  StorySys::Instance->setCurSoryGroupId(30);
  walker.horizontal = 1;
  walker.npc_speed = 1;
  walker.m_timer = 2;
  const Vec2 walkerAt = walker.object().position();
  game.frames(60);
  EXPECT_EQ(walker.object().position(), walkerAt);
  EXPECT_EQ(walker.m_timer, 2);
}

TEST_F(NpcTest, AStandingCharacterKeepsHisPlaceWhenAWalkerOrTheHeroLeansOnHim) {
  NpcController& walker = this->walker();
  NpcController& elder = npc("Elder");
  const Vec2 elderAt = elder.object().position();
  EXPECT_TRUE(elder.m_npcRigidbody->frozen());
  EXPECT_FALSE(walker.m_npcRigidbody->frozen());
  // The walker runs into the elder from the right and stops against him.
  walker.m_npcRigidbody->moveTo({elderAt.x + 1.5f, elderAt.y});
  walker.horizontal = -1;
  walker.vertical = 0;
  walker.npc_speed = 1;
  walker.m_timer = 100;
  game.frames(60);
  EXPECT_EQ(elder.object().position(), elderAt);
  EXPECT_GT(walker.object().position().x, elderAt.x + 0.5f);
  // The hero leans on him and walks off: he stays frozen in place.
  walker.m_npcRigidbody->moveTo({8, -5.75f});
  placeHero({elderAt.x + 0.4f + 0.28f, elderAt.y - 0.4f}, {-1, 0});
  game.frames(2);
  ASSERT_TRUE(elder.m_isEnterHero);
  placeHero({elderAt.x + 4, elderAt.y}, {-1, 0});
  game.frames(2);
  EXPECT_FALSE(elder.m_isEnterHero);
  EXPECT_TRUE(elder.m_npcRigidbody->frozen());
  EXPECT_EQ(elder.object().position(), elderAt);
}

TEST_F(NpcTest, TouchedByTheHeroACharacterFreezesStepsAwayAndIsReleasedAfterThirtySeconds) {
  NpcController& walker = this->walker();
  // Lean on it from the lower left.
  placeHero({8 - 0.4f - 0.28f, -5.75f - 0.4f}, {1, 0});
  game.frames(2);
  const Vec2 at = walker.object().position();
  ASSERT_TRUE(walker.m_isEnterHero);
  ASSERT_TRUE(walker.m_isFreezeAll);
  engine::Body& body = *walker.m_npcRigidbody.get();
  EXPECT_TRUE(body.frozen());

  // While touched, every new step points up or right (away from the hero) or is nothing, and the frozen
  // character does not move until its release.
  walker.m_timer = 0;
  int draws = 0;
  for (int frame = 0; frame < 60 * 29; ++frame) {
    game.frames(1);
    if (walker.m_timer != walker.changTime) continue;
    ++draws;
    EXPECT_GE(walker.horizontal, 0);
    EXPECT_GE(walker.vertical, 0);
  }
  EXPECT_GE(draws, 9);
  EXPECT_EQ(walker.object().position(), at);
  EXPECT_TRUE(body.frozen());
  EXPECT_TRUE(walker.m_isEnterHero);

  game.frames(60);
  EXPECT_FALSE(body.frozen());  // released with the hero still against it
  EXPECT_TRUE(walker.m_isFreezeAll);
  // Its next walking step takes it away.
  walker.horizontal = 1;
  walker.vertical = 0;
  walker.npc_speed = 1;
  walker.m_timer = 100;
  game.frames(10);
  EXPECT_GT(walker.object().position().x, at.x + 0.5f);
  EXPECT_FALSE(walker.m_isEnterHero);
}

TEST_F(NpcTest, TheActionKeyTalksToTheCharacterAheadUnlessAStoryPlays) {
  NpcController& elder = npc("Elder");
  const Vec2 at = elder.object().position();
  placeHero({at.x + 1, at.y - 0.55f}, {-1, 0});
  game.frames(1);
  game.press(engine::Key::Space);
  EXPECT_EQ(StorySys::Instance->m_curStoryGroupId, 30);
  EXPECT_TRUE(StorySys::Instance->IsStoryPlaying());

  StorySys::Instance->setCurSoryGroupId(41);
  elder.heroAsk();
  EXPECT_EQ(StorySys::Instance->m_curStoryGroupId, 41);
}

TEST_F(NpcTest, AHiddenCharacterHasNoBodyUntilItsSwitchShowsIt) {
  engine::Object& ghost = *game.element("Npc", "Ghost");
  EXPECT_FALSE(ghost.activeSelf());
  placeHero({4.5f, -4.5f}, {0, -1});  // the ghost's spot
  game.frames(5);
  EXPECT_NEAR(game.hero()->position().y, -4.5f, 1e-4);

  game.setSwitch(11, 1);
  MapController::current()->reflushMap();
  game.frames(5);
  EXPECT_TRUE(ghost.activeSelf());
  EXPECT_NE(ghost.getComponent<engine::Body>(), nullptr);
}

// What a character says, by the rows of its stages and the fixed rules of a few characters.
TEST(NpcTalkTest, TheGroupComesFromTheFirstEnabledStageAndTheFixedRules) {
  MapGame game(
      {{"MapNpc",
        table(
            // Character 4's own row ends with switch 20; rows 5 and 7 are later stages of
            // it, row 6 stands on the same spot of another map.
            "<row id=\"4\"><mapId>1</mapId><zeroPosX>3</zeroPosX><zeroPosY>-3</zeroPosY>"
            "<storyGroupId>40</storyGroupId><switch_on>10</switch_on><switch_off>20</switch_off></row>\n"
            "<row id=\"6\"><mapId>2</mapId><zeroPosX>3</zeroPosX><zeroPosY>-3</zeroPosY>"
            "<storyGroupId>42</storyGroupId><switch_on>20</switch_on></row>\n"
            "<row id=\"5\"><mapId>1</mapId><zeroPosX>3</zeroPosX><zeroPosY>-3</zeroPosY>"
            "<storyGroupId>41</storyGroupId><switch_on>20</switch_on></row>\n"
            "<row id=\"7\"><mapId>1</mapId><zeroPosX>3</zeroPosX><zeroPosY>-3</zeroPosY>"
            "<storyGroupId>43</storyGroupId><switch_on>20</switch_on></row>\n"
            "<row id=\"8\"><mapId>1</mapId><zeroPosX>4</zeroPosX><zeroPosY>-3</zeroPosY>"
            "<storyGroupId>44</storyGroupId><switch_on>21</switch_on></row>\n"
            "<row id=\"101\"><storyGroupId>50</storyGroupId><switch_on>10</switch_on></row>\n"
            "<row id=\"141\"><storyGroupId>50</storyGroupId><switch_on>10</switch_on></row>\n"
            "<row id=\"160\"><storyGroupId>50</storyGroupId><switch_on>10</switch_on></row>\n")}});
  game.setSwitch(10, 1);
  struct Case {
    const char* what;
    int npc;
    std::vector<std::pair<int, int>> switches;
    std::vector<int> items;
    int group;
  };
  const Case cases[] = {
      {"own row enabled", 4, {}, {}, 40},
      {"own row expired: the first later stage on the same map and spot", 4, {{20, 1}}, {}, 41},
      {"a character whose rows never hold says nothing", 8, {}, {}, 0},
      {"101 before any of 148-152", 101, {}, {}, 114},
      {"101 after switch 150, before 139", 101, {{150, 1}}, {}, 139},
      {"101 once 139 is set", 101, {{150, 1}, {139, 1}}, {}, 114},
      {"141 after switch 196", 141, {{196, 1}}, {}, 202},
      {"141 once 202 is set", 141, {{196, 1}, {202, 1}}, {}, 114},
      {"160 without item 209", 160, {}, {207, 208}, 317},
      {"160 with 207, 208 and 209", 160, {}, {207, 208, 209}, 318},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    StorySys::Instance->_heroStoryDate = {};
    game.setSwitch(10, 1);
    for (auto [key, value] : c.switches) game.setSwitch(key, value);
    SaveSys::Instance->m_BagDic = {};
    for (int objId : c.items) SaveSys::Instance->setBagObjNum(objId, 1);
    EXPECT_EQ(npcStoryGroup(c.npc), c.group);
  }
}

}  // namespace
}  // namespace game
