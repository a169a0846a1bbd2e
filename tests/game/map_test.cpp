/*
 * Follows a map from entry to exit: EnterMap() or a warp point starts a scene load, some frames
 * later the map window, template and hero stand in the new scene, and reflushMap() then shows or
 * hides elements by the story switches and the picked-up list. The tests share state with the game
 * through the MapSys, SaveSys and StorySys instances. Because the load is deferred, frames must
 * run between an entry and any look at the new map.
 */
#include <gtest/gtest.h>

#include "engine/audio.h"
#include "engine/camera.h"
#include "engine/physics.h"
#include "engine/widgets.h"
#include "game/map/map_controller.h"
#include "game/save/save_sys.h"
#include "map_fixture.h"

using engine::Vec2;
using testing_support::MapGame;

namespace game {
namespace {

struct MapTest : ::testing::Test {
  MapGame game;
  // Switch 1 keeps the opening story group from playing on map 1, and switch 10 enables the
  // elements that most cases look at.
  void SetUp() override {
    game.setSwitch(1, 1);
    game.setSwitch(10, 1);
  }
  // A missing element is reported as a failure and counts as hidden, so the test goes on without
  // touching a null pointer.
  bool shown(const char* layer, const char* name) {
    engine::Object* o = game.element(layer, name);
    EXPECT_NE(o, nullptr) << layer << "/" << name;
    return o && o->activeSelf();
  }
  // Tests call this after changing switches on a map already entered. The controller is fetched
  // anew each time because every entry builds another map.
  void reflush() { MapController::current()->reflushMap(); }
};

TEST_F(MapTest, ANewGameStartsOnMapOneAtItsStartingSpot) {
  EXPECT_EQ(MapSys::Instance->m_curMapId, 1);
  EXPECT_EQ(MapSys::Instance->m_heroPos, (Vec2{7, -2}));
  EXPECT_EQ(MapSys::Instance->m_mapWnd.get(), nullptr);
}

TEST_F(MapTest, TheLabelsAreWrittenBeforeTheNewMapIsFirstDrawn) {
  MapSys::Instance->EnterMap(1);
  // Stops at the first frame that has a map. A fixed wait could let a label written one frame late
  // pass unnoticed.
  for (int i = 0; i < 5 && !game.map(); ++i) game.frames(1);
  ASSERT_NE(game.map(), nullptr);
  EXPECT_EQ(game.element("Text", "Text_01")->getComponent<engine::Text>()->text, "Millbrook");
}

TEST_F(MapTest, EnteringRebuildsTheSceneWithTheTemplateHeroMusicCameraAndLabels) {
  // Any value other than 0 will do: it makes the reset visible, which happens within EnterMap()
  // and not after the load.
  SaveSys::Instance->m_heroMoveDistance = 50;
  MapSys::Instance->EnterMap(1);
  EXPECT_EQ(SaveSys::Instance->m_heroMoveDistance, 0);
  EXPECT_EQ(game.mapWnd(), nullptr);  // built only once the scene load is done
  game.frames(3);
  ASSERT_EQ(game.engine().activeSceneName(), "Map");
  ASSERT_NE(game.map(), nullptr);
  EXPECT_EQ(game.map()->name(), "Test");
  EXPECT_EQ(game.hero()->localPosition(), (Vec2{7, -2}));
  EXPECT_EQ(game.engine().service<engine::Audio>().musicClip(),
            std::optional<std::string>("Sound/Music/village"));
  // The view is wider than the 10x6 map, so the camera sits on the boundary's centre.
  EXPECT_EQ(game.mapWnd()->m_cameraConfiner->object().position(), (Vec2{5, -3}));
  EXPECT_EQ(game.element("Text", "Text_01")->getComponent<engine::Text>()->text, "Millbrook");

  // The same map again, where the last entry left the hero: a fresh scene with one template in it.
  MapWnd* before = game.mapWnd();
  MapSys::Instance->m_heroPos = {1.5f, -2.5f};
  game.enter(1);
  EXPECT_NE(game.mapWnd(), before);
  // A second child would mean that the earlier template was kept under the new one.
  EXPECT_EQ(game.mapWnd()->m_mapLayer->children().size(), 1u);
  EXPECT_EQ(game.hero()->localPosition(), (Vec2{1.5f, -2.5f}));
}

TEST_F(MapTest, AMapWithoutRowOrTemplateIsRefusedAndNothingChanges) {
  game.enter(1);
  // An accepted entry would set this to 0, so finding 30 afterwards shows that both refusals came
  // before any state was touched. Map 3 fails for want of a template, map 99 for want of a row.
  SaveSys::Instance->m_heroMoveDistance = 30;
  MapWnd* wnd = game.mapWnd();
  MapSys::Instance->EnterMap(3);
  MapSys::Instance->WarpMap(99, {1, -1});
  game.frames(3);
  EXPECT_EQ(MapSys::Instance->m_curMapId, 1);
  EXPECT_EQ(MapSys::Instance->m_heroPos, (Vec2{7, -2}));
  EXPECT_EQ(SaveSys::Instance->m_heroMoveDistance, 30);
  EXPECT_EQ(game.mapWnd(), wnd);
  EXPECT_TRUE(game.engine().log().contains("map 3 has no template Prefabs/Map/Nowhere"));
  EXPECT_TRUE(game.engine().log().contains("map 99 has no row"));
}

TEST_F(MapTest, ReflushShowsEachElementWhileItsSwitchesHold) {
  game.enter(1);
  EXPECT_TRUE(shown("MapStory", "7"));
  EXPECT_TRUE(shown("HideObj", "Herb"));
  EXPECT_FALSE(shown("HideObj", "Gone"));  // its switch 11 was never set
  EXPECT_TRUE(shown("LiveObj", "Well"));
  EXPECT_TRUE(shown("WarpPoint", "31"));
  EXPECT_EQ(game.element("HideObj", "Chest")->getComponent<engine::Image>()->spritePath(),
            "Img/LiveObj/bao_xiang");

  // Taken: the chest stays, opened; the ordinary object leaves.
  SaveSys::Instance->hideObjPickup(1);
  SaveSys::Instance->hideObjPickup(2);
  // Switch 12 is what ends story trigger 7, while the two pickups above act on the hidden objects.
  game.setSwitch(12, 1);
  reflush();
  EXPECT_TRUE(shown("HideObj", "Chest"));
  EXPECT_EQ(game.element("HideObj", "Chest")->getComponent<engine::Image>()->spritePath(),
            "Img/LiveObj/bao_xiang_open");
  EXPECT_FALSE(shown("HideObj", "Herb"));
  EXPECT_FALSE(shown("MapStory", "7"));

  // Live object 5 leaves once 228 to 235 are all set, not before.
  for (int key = 228; key < 235; ++key) game.setSwitch(key, 1);
  // The loop stops at 234, so seven of the eight switches are set and the well must still be
  // there.
  reflush();
  EXPECT_TRUE(shown("LiveObj", "Well"));
  game.setSwitch(235, 1);
  reflush();
  EXPECT_FALSE(shown("LiveObj", "Well"));

  // Switch 10 off hides everything it enabled, the chest too.
  game.setSwitch(10, 0);
  // The chest was taken and would stay as an opened one, but its switch is the stronger rule.
  reflush();
  EXPECT_FALSE(shown("HideObj", "Chest"));
  EXPECT_FALSE(shown("WarpPoint", "166"));
}

TEST_F(MapTest, WarpPointThirtyOneFollowsSwitches247AndThree) {
  game.enter(1);
  struct Case {
    int row, s247, s3;
    bool shown;
  };
  // With 247 set, the point follows switch 3: 1,1,0 hides it and 1,1,1 shows it. With 247 off,
  // switch 3 does not matter, as 1,0,0 shows. Switch 10 off hides it in any case.
  for (const Case& c :
       {Case{1, 1, 0, false}, Case{1, 1, 1, true}, Case{0, 0, 1, true}, Case{1, 0, 0, true}}) {
    game.setSwitch(10, c.row);
    game.setSwitch(247, c.s247);
    game.setSwitch(3, c.s3);
    reflush();
    EXPECT_EQ(shown("WarpPoint", "31"), c.shown) << c.row << c.s247 << c.s3;
  }
}

TEST_F(MapTest, WalkingIntoAWarpPointEntersItsTargetAndClearsSwitch111Unless312) {
  for (int s312 : {0, 1}) {
    // The warp of the first round leaves the arrival spot (3, -2) here, so the second round has to
    // put the hero back.
    MapSys::Instance->m_heroPos = {7, -2};
    game.enter(1);
    // Set after the entry to map 1, so that a cleared 111 can only be the work of the warp.
    game.setSwitch(111, 1);
    game.setSwitch(312, s312);
    auto& input = game.engine().service<engine::Input>();
    input.setAxisOverride(1, 0);
    // Leaves the loop as soon as the map id changes, so the hero does not walk on. The limit of 30
    // frames keeps a warp that never fires from hanging the test.
    for (int frame = 0; frame < 30 && MapSys::Instance->m_curMapId == 1; ++frame) game.frames(1);
    input.clearAxisOverride();
    game.frames(3);
    EXPECT_EQ(MapSys::Instance->m_curMapId, 2);
    EXPECT_EQ(MapSys::Instance->m_heroPos, (Vec2{3, -2}));
    EXPECT_EQ(game.hero()->localPosition(), (Vec2{3, -2}));
    EXPECT_EQ(StorySys::Instance->getStoryDate(111), s312 == 0 ? 0 : 1) << "312 = " << s312;
  }
  // Map 2 has no music of its own: the village track goes on.
  EXPECT_EQ(game.engine().service<engine::Audio>().musicClip(),
            std::optional<std::string>("Sound/Music/village"));
}

TEST_F(MapTest, OnlyTheHeroWarpsAndOnlyThroughAShownWarpPoint) {
  game.enter(1);
  engine::Object& cart = game.engine().activeScene()->root->addChild("Cart");
  cart.setLocalPosition({9, -2});  // inside warp point 166
  // The cart has a body like the hero's, so only its not being the hero can keep the warp from
  // firing.
  cart.addComponent<engine::Body>().shape = engine::BodyShape::Circle;
  game.frames(3);
  EXPECT_EQ(MapSys::Instance->m_curMapId, 1);

  // Nor does the hero through a warp point that the switches hide.
  game.setSwitch(10, 0);
  reflush();
  game.hero()->getComponent<engine::Body>()->moveTo({9, -2});
  game.frames(3);
  EXPECT_EQ(MapSys::Instance->m_curMapId, 1);
  game.setSwitch(10, 1);
  reflush();
  // The hero has not moved since the point was hidden: showing it around him is enough to warp
  // him.
  game.frames(3);
  EXPECT_EQ(MapSys::Instance->m_curMapId, 2);
}

TEST_F(MapTest, HiddenElementsUnderTheArrivalNeitherWarpNorPushOnTheFirstFrame) {
  // A save, a warp target or a battle's return point may lie on an element the switches hide.
  game.setSwitch(10, 0);
  const Vec2 inWarpPoint166{9, -2};
  const Vec2 onHiddenObjectGone{4.5f, -4.5f};
  for (Vec2 arrival : {inWarpPoint166, onHiddenObjectGone}) {
    MapSys::Instance->m_heroPos = arrival;
    game.enter(1);
    game.frames(2);
    EXPECT_EQ(MapSys::Instance->m_curMapId, 1);
    // Exact equality on purpose: even a slight push out of a hidden body would change the
    // position.
    EXPECT_EQ(game.hero()->localPosition(), arrival);
  }
}

TEST(MapOpeningTest, GroupOnePlaysOnMapOneUntilItHasEnded) {
  // Group 1 runs from story row 1 to row 1, so one line of dialogue is the whole opening.
  MapGame game({{"Story", testing_support::table("<row id=\"1\"><strWords>1849</strWords></row>\n")},
                {"StoryGroup", testing_support::table("<row id=\"1\"><min>1</min><max>1</max></row>\n")}});
  game.enter(1);
  EXPECT_EQ(StorySys::Instance->m_curStoryGroupId, 1);
  EXPECT_TRUE(StorySys::Instance->IsStoryPlaying());

  StorySys::Instance->InitSys();
  // Switch 1 marks the opening as over, so entering map 1 again leaves the group at 0.
  game.setSwitch(1, 1);
  game.enter(1);
  EXPECT_EQ(StorySys::Instance->m_curStoryGroupId, 0);
}

TEST(MapElementIdTest, NamesAndPropertiesThatAreNotWholeNumbersNameNoRow) {
  engine::Object o("166");
  EXPECT_EQ(elementIdFromName(o), 166);
  // Leading digits are not enough: "16a" gives 0, not 16.
  for (const char* name : {"16a", "", "Hero", "-"}) {
    o.setName(name);
    EXPECT_EQ(elementIdFromName(o), 0) << name;
  }
  EXPECT_EQ(elementIdFromProperty(o, "hideObjId"), 0);  // no Tiled object at all
}

}  // namespace
}  // namespace game
