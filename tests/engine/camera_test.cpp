/*
 * Checks how Camera2D follows a target, converts between world and canvas, keeps to its bounds and
 * is picked as the main camera. The fixture builds a scene with a hero and a camera that follows
 * it. Tests move the hero and then run a frame, since the camera takes its new position during the
 * frame and not when the target is moved.
 */
#include "engine/camera.h"

#include <gtest/gtest.h>

#include "engine/layout.h"
#include "engine/physics.h"

using engine::Camera2D;
using engine::Engine;
using engine::Object;
using engine::Vec2;

namespace {

// The tolerance lets expected values be written to three decimals, such as 13.333 for 40/3.
void expectNear(Vec2 actual, Vec2 expected) {
  EXPECT_NEAR(actual.x, expected.x, 1e-3f);
  EXPECT_NEAR(actual.y, expected.y, 1e-3f);
}

struct CameraTest : ::testing::Test {
  Engine engine;
  // Both point into the scene's tree and own nothing, so they must not be used once the object is
  // destroyed or another scene is loaded.
  Object* hero = nullptr;
  Camera2D* camera = nullptr;

  void SetUp() override {
    engine.log().setEcho(false);
    // The builder adds nothing, so loading Map again later gives a scene without hero or camera.
    engine.registerScene("Map", [](Engine&, Object&) {});
    ASSERT_TRUE(engine.loadSceneNow("Map"));
    hero = &root().addChild("Hero");
    camera = &root().addChild("Camera").addComponent<Camera2D>();
    camera->follow(hero);
  }
  // Looks up the active scene on each call, so it follows a scene change; it needs a loaded scene.
  Object& root() { return *engine.activeScene()->root; }
};

TEST_F(CameraTest, CentresOnTheTargetAndConvertsBetweenWorldAndCanvas) {
  hero->setLocalPosition({10, 5});
  engine.frame(1 / 60.f);
  expectNear(camera->object().position(), {10, 5});
  // The target sits at the middle of the 1280x720 canvas. At the default 48 pixels per unit, one
  // unit right and up is 640 + 48 = 688 and 360 - 48 = 312.
  expectNear(camera->worldToCanvas({10, 5}), {640, 360});
  expectNear(camera->worldToCanvas({11, 6}), {688, 312});  // world y goes up, canvas y down
  expectNear(camera->canvasToWorld({688, 312}), {11, 6});
  // The lower left canvas corner lies half a view from the centre: 13.33 units left and 7.5 down.
  expectNear(camera->canvasToWorld({0, 720}), {10 - 640 / 48.f, 5 - 360 / 48.f});
  camera->pixelsPerUnit = 32;
  // The new scale counts at once, without a frame: 1280/32 = 40 and 720/32 = 22.5.
  expectNear(camera->viewSize(), {40, 22.5f});
  expectNear(camera->worldToCanvas({11, 5}), {672, 360});
}

TEST_F(CameraTest, BoundsKeepTheViewInsideTheirBoxOrCentreItWhereTheBoxIsSmaller) {
  // The view is 26.67 x 15 units.
  const std::vector<Vec2> wide = {{0, 0}, {40, 0}, {40, 30}, {0, 30}};
  const std::vector<Vec2> narrow = {{0, 0}, {40, 0}, {40, 10}, {0, 10}};
  // A triangle, to show that the box around the points counts: x 2 to 12 and y 2 to 10 have their
  // middle at (7, 6).
  const std::vector<Vec2> small = {{2, 2}, {12, 2}, {7, 10}};
  struct Case {
    const std::vector<Vec2>* bounds;
    Vec2 target, centre;
  };
  // The centre stays half a view from each edge. In the wide box that allows x from 13.333 to
  // 26.667 and y from 7.5 to 22.5, so target (39, 29) ends at the upper limits. The narrow box is
  // only 10 high against a view of 15, so y is fixed at its middle, 5.
  for (Case c : {Case{&wide, {20, 15}, {20, 15}}, Case{&wide, {1, 1}, {13.333f, 7.5f}},
                 Case{&wide, {39, 29}, {26.667f, 22.5f}}, Case{&narrow, {1, 9}, {13.333f, 5}},
                 Case{&small, {0, 0}, {7, 6}}, Case{&small, {100, -100}, {7, 6}}}) {
    SCOPED_TRACE(testing::Message() << "target " << c.target.x << "," << c.target.y);
    camera->setBounds(*c.bounds);
    hero->setLocalPosition(c.target);
    engine.frame(1 / 60.f);
    expectNear(camera->object().position(), c.centre);
  }
  // Empty bounds lift the limit, and the camera goes to the last target in the list.
  camera->setBounds({});
  engine.frame(1 / 60.f);
  expectNear(camera->object().position(), {100, -100});
}

TEST_F(CameraTest, SeesWhereThePhysicsStepLeftTheTargetInTheSameFrame) {
  auto& wall = root().addChild("Wall");
  wall.setSize({4, 4});
  wall.addComponent<engine::Body>().type = engine::BodyType::Static;
  hero->setSize({1, 1});
  hero->setLocalPosition({2.3f, 0});  // inside the wall: the step pushes it out
  hero->addComponent<engine::Body>();
  engine.frame(1 / 60.f);
  // Without a push from the physics step, the comparison below would prove nothing about the order
  // within the frame.
  ASSERT_NE(hero->position().x, 2.3f);
  EXPECT_EQ(camera->object().position(), hero->position());
}

TEST_F(CameraTest, StaysPutWhenItsTargetIsDestroyed) {
  hero->setLocalPosition({3, 4});
  engine.frame(1 / 60.f);
  hero->destroyImmediate();
  engine.frame(1 / 60.f);
  EXPECT_EQ(camera->target(), nullptr);
  expectNear(camera->object().position(), {3, 4});
}

TEST_F(CameraTest, MainIsTheFirstEnabledCameraOfTheSceneThenOfThePersistentRoots) {
  Object& persistent = root().addChild("GameRoot");
  Camera2D& kept = persistent.addChild("KeptCamera").addComponent<Camera2D>();
  // Takes GameRoot out of the scene's own cameras, so it is considered after them and survives the
  // scene change below.
  engine.markPersistent(persistent);
  EXPECT_EQ(Camera2D::main(engine), camera);

  camera->object().setActive(false);
  EXPECT_EQ(Camera2D::main(engine), &kept);
  camera->object().setActive(true);
  EXPECT_EQ(Camera2D::main(engine), camera);

  engine.loadScene("Map");  // a fresh scene without a camera
  // The requested scene is in place after this frame; from here on the fixture's hero and camera
  // pointers are stale.
  engine.frame(1 / 60.f);
  EXPECT_EQ(Camera2D::main(engine), &kept);
  kept.object().destroyImmediate();
  EXPECT_EQ(Camera2D::main(engine), nullptr);
}

TEST_F(CameraTest, LayoutElementSetsScaleAndBounds) {
  auto& layouts = engine.service<engine::Layouts>();
  ASSERT_TRUE(layouts.buildFromText(R"(<layout><object name="MapCamera">
      <Camera2D pixelsPerUnit="24" bounds="0,0 100,0 100,50 0,50"/></object></layout>)",
                                    "camera", root()))
      << layouts.lastError();
  auto* fromLayout = engine.find("MapCamera")->getComponent<Camera2D>();
  ASSERT_NE(fromLayout, nullptr);
  EXPECT_EQ(fromLayout->pixelsPerUnit, 24);
  engine.frame(1 / 60.f);
  // No target is set, so the camera starts from the origin and moves half a view inwards on both
  // axes: 26.67 and 15 units.
  expectNear(fromLayout->object().position(), {640 / 24.f, 360 / 24.f});  // pushed into the bounds
  // A scale of zero must fail the build, as view sizes come from dividing by it.
  EXPECT_FALSE(layouts.buildFromText(R"(<layout><object><Camera2D pixelsPerUnit="0"/></object></layout>)",
                                     "bad", root()));
}

}  // namespace
