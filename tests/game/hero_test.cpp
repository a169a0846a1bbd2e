#include <gtest/gtest.h>

#include <cmath>

#include "engine/random.h"
#include "game/map/hero_controller.h"
#include "game/map/hide_obj_controller.h"
#include "game/map/live_obj_controller.h"
#include "game/map/monster_sys.h"
#include "game/map/npc_controller.h"
#include "game/save/save_sys.h"
#include "map_elements_fixture.h"

using engine::Vec2;
using testing_support::elementTables;
using testing_support::MapGame;
using testing_support::table;

namespace game {
namespace {

// A hero facing right with one body per target whose near edge lies `distance` ahead of the rays' origin,
// 0.3 above the hero: hidden object 1 (gives three of item 151), character 1 (plays group 30) and live
// object 7 (plays group 31), or a plain body on another layer.
struct Target {
  const char* layer;
  float distance;
};

struct RayScene {
  MapGame game{elementTables()};

  explicit RayScene(const std::vector<Target>& targets) {
    game.setSwitch(1, 1);
    game.setSwitch(10, 1);
    game.enter(1);
    HeroController::Instance->m_heroLookDir = {1, 0};
    const Vec2 origin = game.hero()->position() + Vec2{0, 0.3f};
    for (const Target& t : targets) {
      engine::Object& o = game.map()->addChild(std::string(t.layer) + "Target");
      if (t.layer == std::string("Npc")) {
        // A character's body is 0.8 wide and covers the lower part of its 1 x 1.5 figure.
        o.setSize({1, 1.5f});
        o.setPosition(origin + Vec2{t.distance + 0.4f, 0.25f});
        o.addComponent<NpcController>(1);
        continue;
      }
      o.setPosition(origin + Vec2{t.distance + 0.25f, 0});
      o.setSize({0.5f, 0.5f});
      auto& box = o.addComponent<engine::Body>();
      box.type = engine::BodyType::Static;
      box.layer = t.layer;
      if (box.layer == "HideObj") o.addComponent<HideObjController>().hideObjId = 1;
      if (box.layer == "LiveObj") o.addComponent<LiveObjController>().liveObjId = 7;
    }
  }
  bool touched() const { return SaveSys::Instance->getBagObjNum(151) == 3; }
  int group() const { return StorySys::Instance->m_curStoryGroupId; }
};

TEST(HeroRayTest, EachLayerAnswersWithinItsOwnReachInOrder) {
  struct Case {
    std::vector<Target> targets;
    bool touched;
    int group;  // 30: the character answered, 31: the live object
  };
  const Case cases[] = {
      {{{"HideObj", 0.8f}}, true, 0},
      {{{"HideObj", 1.2f}}, false, 0},
      {{{"Npc", 1.2f}}, false, 30},
      {{{"Npc", 1.7f}}, false, 0},
      {{{"LiveObj", 0.8f}}, false, 31},
      {{{"LiveObj", 1.2f}}, false, 0},
      // The hidden object's ray goes on to the character; the character's ends the search.
      {{{"HideObj", 0.5f}, {"Npc", 1.2f}, {"LiveObj", 0.8f}}, true, 30},
      // A body without the layer's controller is passed over.
      {{{"Default", 0.5f}, {"LiveObj", 0.8f}}, false, 31},
  };
  for (const Case& c : cases) {
    RayScene scene(c.targets);
    scene.game.frames(1);
    HeroController::Instance->heroRaycast();
    SCOPED_TRACE(c.targets.front().layer + std::string(" at ") + std::to_string(c.targets.front().distance));
    EXPECT_EQ(scene.touched(), c.touched);
    EXPECT_EQ(scene.group(), c.group);
  }
}

struct HeroTest : ::testing::Test {
  MapGame game{elementTables(
      {{"MapLiveObj",
        table("<row id=\"5\"><storyGroupId>31</storyGroupId><switch_on>10</switch_on></row>\n")},
       {"Battle", table("<row id=\"1\"><map_id>2</map_id><switch_on>10</switch_on></row>\n"
                        "<row id=\"2\"><map_id>1</map_id><type>1</type><switch_on>10</switch_on></row>\n"
                        "<row id=\"3\"><map_id>1</map_id><switch_on>11</switch_on></row>\n"
                        "<row id=\"4\"><map_id>1</map_id><switch_on>10</switch_on></row>\n"
                        "<row id=\"5\"><map_id>1</map_id><switch_on>10</switch_on></row>\n")}})};
  void SetUp() override {
    game.setSwitch(1, 1);
    game.setSwitch(10, 1);
    game.engine().service<engine::Random>().seed(7);
    game.enter(1);
  }
  void hold(float h, float v, int frames) {
    auto& input = game.engine().service<engine::Input>();
    input.setAxisOverride(h, v);
    game.frames(frames);
    input.clearAxisOverride();
  }
  engine::Animator& animator() { return *HeroController::Instance->m_heroAnimator.get(); }
};

TEST_F(HeroTest, WalkingTurnsAnimatesAndCountsTheDistanceAlongTheAxes) {
  ASSERT_NE(HeroController::Instance, nullptr);
  EXPECT_EQ(HeroController::Instance->m_heroLookDir, (Vec2{0, -1}));
  EXPECT_EQ(animator().getFloat("LookY"), -1);

  hold(-0.6f, 0.8f, 30);  // half a second at full deflection, up and to the left
  const Vec2 p = game.hero()->localPosition();
  EXPECT_NEAR(p.x, 7 - 2.4f, 1e-3);
  EXPECT_NEAR(p.y, -2 + 3.2f, 1e-3);
  EXPECT_NEAR(SaveSys::Instance->m_heroMoveDistance, 4 * (0.6f + 0.8f), 1e-3);  // more than the 4 covered
  EXPECT_FLOAT_EQ(animator().getFloat("LookX"), -0.6f);
  EXPECT_FLOAT_EQ(animator().getFloat("LookY"), 0.8f);
  EXPECT_FLOAT_EQ(animator().getFloat("Speed"), 1);

  // A stick at rest leaves the hero facing the same way, standing.
  game.frames(1);
  EXPECT_FLOAT_EQ(HeroController::Instance->m_heroLookDir.x, -0.6f);
  EXPECT_EQ(animator().getFloat("Speed"), 0);
  EXPECT_EQ(game.hero()->localPosition(), p);
}

TEST_F(HeroTest, TheActionKeyWaitsForTheDialogueToHaveBeenClosedForAFifthOfASecond) {
  StorySys::Instance->storyWndHideTime = 0;  // a dialogue has just closed
  game.press(engine::Key::Space);
  EXPECT_EQ(StorySys::Instance->m_curStoryGroupId, 0);
  game.frames(12);
  game.press(engine::Key::Return);
  EXPECT_EQ(StorySys::Instance->m_curStoryGroupId, 31);  // the well's group
}

TEST_F(HeroTest, TheRollSearchesOnlyPastTwelveUnitsAndTakesTheFirstQualifyingRow) {
  MonsterSys& monsters = *MonsterSys::Instance;
  float& distance = SaveSys::Instance->m_heroMoveDistance;
  distance = 11.9f;
  for (int i = 0; i < 5000; ++i) ASSERT_EQ(monsters.checkMonster(), 0);

  distance = 12;
  int found = 0;
  for (int i = 0; i < 20000; ++i) {
    const int battle = monsters.checkMonster();
    ASSERT_TRUE(battle == 0 || battle == 4) << battle;
    found += battle == 4;
  }
  EXPECT_GT(found, 0);  // about 1 in 960
  EXPECT_LT(found, 100);

  distance = 200;
  for (int i = 0; i < 50; ++i) ASSERT_EQ(monsters.checkMonster(), 4);
  SaveSys::Instance->m_heroInfoArray[0].m_equipId[6] = 218;
  EXPECT_EQ(monsters.checkMonster(), 0);
}

TEST_F(HeroTest, ACertainEncounterRecordsTheSpotAndResetsTheDistance) {
  SaveSys::Instance->m_heroMoveDistance = 250;
  hold(-1, 0, 1);
  EXPECT_EQ(SaveSys::Instance->m_heroMoveDistance, 0);
  EXPECT_EQ(MapSys::Instance->m_heroPos, game.hero()->localPosition());
  EXPECT_NE(MapSys::Instance->m_heroPos, (Vec2{7, -2}));
  EXPECT_TRUE(game.engine().log().contains("battle 4 refused"));
}

TEST(HeroStoryTest, NoEncounterStartsWhileAStoryPlaysButTheDistanceCounts) {
  MapGame game({{"Story", table("<row id=\"1\"><strWords>1849</strWords></row>\n")},
                {"StoryGroup", table("<row id=\"1\"><min>1</min><max>1</max></row>\n")},
                {"Battle", table("<row id=\"4\"><map_id>1</map_id><switch_on>10</switch_on></row>\n")}});
  game.setSwitch(10, 1);
  game.enter(1);  // the opening group plays
  ASSERT_TRUE(StorySys::Instance->IsStoryPlaying());
  SaveSys::Instance->m_heroMoveDistance = 250;
  auto& input = game.engine().service<engine::Input>();
  input.setAxisOverride(-1, 0);
  game.frames(6);
  EXPECT_NEAR(SaveSys::Instance->m_heroMoveDistance, 250 + 6 * 8 / 60.0f, 1e-3);
  EXPECT_FALSE(game.engine().log().contains("battle 4 refused"));

  // The action key under a playing story ends that frame's work: the hero stands still for it.
  const float x = game.hero()->localPosition().x;
  input.keyDown(engine::Key::Space);
  game.frames(1);
  input.keyUp(engine::Key::Space);
  EXPECT_EQ(game.hero()->localPosition().x, x);
  game.frames(1);
  EXPECT_LT(game.hero()->localPosition().x, x);
}

}  // namespace
}  // namespace game
