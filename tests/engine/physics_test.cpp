/*
 * Runs the physics service inside a real engine with one empty scene and checks what game code can
 * observe: contact callbacks, positions after a step, ray hits and log entries. Tests put boxes
 * under the scene root, set the body's fields before the first frame or ray, run frames of a
 * sixtieth of a second and read what the attached recorders collected. Taking the recorded calls
 * also clears them, so the order of steps, frames and takes matters. Boxes are centred on their
 * position, and most of the numbers follow from that: a unit box at x = 3 has its left edge at
 * 2.5.
 */
#include "engine/physics.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>

#include "engine/layout.h"

using engine::Body;
using engine::BodyShape;
using engine::BodyType;
using engine::CollisionListener;
using engine::Component;
using engine::Engine;
using engine::Object;
using engine::Physics;
using engine::Vec2;

namespace {

// Writes every callback as "<kind> <other>".
struct Recorder : Component, CollisionListener {
  std::vector<std::string> calls;
  void onCollisionEnter(Object& other) override { calls.push_back("enter " + other.name()); }
  void onCollisionExit(Object& other) override { calls.push_back("exit " + other.name()); }
  void onTriggerEnter(Object& other) override { calls.push_back("trigger " + other.name()); }
  // Hands over the calls and leaves the list empty, so each expectation covers just what happened
  // since the previous take.
  std::vector<std::string> take() { return std::exchange(calls, {}); }
};

using Calls = std::vector<std::string>;

// GoogleTest builds a new fixture for each test, so layers and collision rules set in one test do
// not reach the next.
struct PhysicsTest : ::testing::Test {
  Engine engine;
  // Initialised from the engine, so it has to stay declared after it.
  Physics& physics = engine.service<Physics>();

  void SetUp() override {
    engine.log().setEcho(false);
    engine.registerScene("Map", [](Engine&, Object&) {});
    ASSERT_TRUE(engine.loadSceneNow("Map"));
  }
  Object& root() { return *engine.activeScene()->root; }

  // Type and layer are written after the component is added, and callers go on to set sensor,
  // shape or points on the returned body. That works as long as no frame or ray has come in
  // between. The reference is good only while the object lives.
  Body& box(const std::string& name, Vec2 at, BodyType type = BodyType::Static, std::string layer = "Default",
            Vec2 size = {1, 1}) {
    Object& o = root().addChild(name);
    o.setLocalPosition(at);
    o.setSize(size);
    auto& body = o.addComponent<Body>();
    body.type = type;
    body.layer = std::move(layer);
    return body;
  }
  Recorder& recorder(Body& body) { return body.object().addComponent<Recorder>(); }
  void frames(int n) {
    for (int i = 0; i < n; ++i) engine.frame(1 / 60.f);
  }
};

TEST_F(PhysicsTest, EnterAndExitNameTheOtherObjectOnBothSidesEvenAfterTheMoverRestedForSeconds) {
  Body& hero = box("Hero", {0, 0}, BodyType::Dynamic);
  Body& wall = box("Wall", {5, 0});
  Recorder& heroCalls = recorder(hero);
  Recorder& wallCalls = recorder(wall);
  frames(120);  // long past the time Box2D would put a resting body to sleep
  EXPECT_EQ(heroCalls.take(), Calls{});

  // The hero's right edge is now at 4.7 and the wall's left edge at 4.5, an overlap of 0.2.
  hero.object().setLocalPosition({4.2f, 0});
  frames(1);
  EXPECT_EQ(heroCalls.take(), Calls{"enter Wall"});
  EXPECT_EQ(wallCalls.take(), Calls{"enter Hero"});
  // These frames also push the hero out of the overlap. The empty list means that this separation
  // must not count as an exit.
  frames(10);
  EXPECT_EQ(heroCalls.take(), Calls{}) << "staying in touch does not repeat the enter";

  hero.object().setLocalPosition({0, 0});
  frames(1);
  EXPECT_EQ(heroCalls.take(), Calls{"exit Wall"});
  EXPECT_EQ(wallCalls.take(), Calls{"exit Hero"});
}

TEST_F(PhysicsTest, SensorsReportOneTriggerEnterPerVisitAndNoSolidContact) {
  Body& hero = box("Hero", {0, 0}, BodyType::Dynamic);
  // Spans 2 to 4 on the x axis, while the hero at 0 ends at 0.5.
  Body& gate = box("WarpPoint", {3, 0}, BodyType::Static, "WarpPoint", {2, 2});
  gate.sensor = true;
  Recorder& heroCalls = recorder(hero);
  Recorder& gateCalls = recorder(gate);
  // Nothing is taken after these frames, so a callback sent while the two are still apart would
  // show up in the next expectation.
  frames(2);

  hero.object().setLocalPosition({3, 0});
  frames(5);
  EXPECT_EQ(heroCalls.take(), Calls{"trigger WarpPoint"});
  EXPECT_EQ(gateCalls.take(), Calls{"trigger Hero"});
  EXPECT_EQ(hero.object().position(), (Vec2{3, 0})) << "a sensor does not push";

  // Leaving the sensor adds no entry: the last expectation lists the second trigger alone, and an
  // exit would have been recorded in front of it.
  hero.object().setLocalPosition({-3, 0});
  frames(2);
  hero.object().setLocalPosition({3.5f, 0});
  frames(2);
  EXPECT_EQ(heroCalls.take(), Calls{"trigger WarpPoint"});
}

// The values index the name table in removalName, so both must keep the same order.
enum class Removal { DestroyAtFrameEnd, DestroyNow, Deactivate };

struct RemovalTest : PhysicsTest, ::testing::WithParamInterface<Removal> {};

TEST_P(RemovalTest, TheSurvivorHearsTheExitOfABodyThatLeavesTheWorld) {
  Body& hero = box("Hero", {0, 0}, BodyType::Dynamic);
  Body& chest = box("Chest", {0.9f, 0});
  Recorder& heroCalls = recorder(hero);
  // The chest listens as well, so the exit has a second party that is leaving. The returned
  // reference is dropped because the chest does not outlast the destroying cases.
  recorder(chest);
  frames(1);
  ASSERT_EQ(heroCalls.take(), Calls{"enter Chest"});

  switch (GetParam()) {
    case Removal::DestroyAtFrameEnd:
      chest.object().destroy();
      break;
    case Removal::DestroyNow:
      chest.object().destroyImmediate();
      break;
    case Removal::Deactivate:
      chest.object().setActive(false);
      break;
  }
  frames(1);
  EXPECT_EQ(heroCalls.take(), Calls{"exit Chest"});
  // Guards against the same exit being delivered again in later frames.
  frames(3);
  EXPECT_EQ(heroCalls.take(), Calls{});
}

std::string removalName(const ::testing::TestParamInfo<Removal>& info) {
  static const char* const names[] = {"DestroyAtFrameEnd", "DestroyNow", "Deactivate"};
  return names[static_cast<int>(info.param)];
}

INSTANTIATE_TEST_SUITE_P(Removals, RemovalTest,
                         ::testing::Values(Removal::DestroyAtFrameEnd, Removal::DestroyNow,
                                           Removal::Deactivate),
                         removalName);

TEST_F(PhysicsTest, ADeactivatedBodyComesBackWithAFreshEnter) {
  Body& hero = box("Hero", {0, 0}, BodyType::Dynamic);
  Body& npc = box("Npc", {0.9f, 0});
  Recorder& heroCalls = recorder(hero);
  frames(1);
  npc.object().setActive(false);
  frames(1);
  // Both calls are taken at once to check their order. The extra parentheses keep the comma inside
  // the braces from splitting the macro's arguments.
  ASSERT_EQ(heroCalls.take(), (Calls{"enter Npc", "exit Npc"}));
  npc.object().setActive(true);
  frames(1);
  EXPECT_EQ(heroCalls.take(), Calls{"enter Npc"});
}

TEST_F(PhysicsTest, BodiesToggledOrFreedBeforeTheirFirstStepAreMadeOnceOrNotAtAll) {
  Body& wall = box("Wall", {0.9f, 0});
  // Stands exactly where the wall does, so if it were still made, the hero would hear an
  // additional enter from it.
  Body& gone = box("Gone", {0.9f, 0});
  Recorder& heroCalls = recorder(box("Hero", {0, 0}, BodyType::Dynamic));
  // Ends active after three rounds. A body queued once per activation would be made several times.
  for (int i = 0; i < 3; ++i) {
    wall.object().setActive(false);
    wall.object().setActive(true);
  }
  gone.object().destroyImmediate();
  frames(1);
  EXPECT_EQ(heroCalls.take(), Calls{"enter Wall"});
  // A second body made for the wall would outlive it here.
  wall.object().destroyImmediate();
  frames(1);
  EXPECT_EQ(heroCalls.take(), Calls{"exit Wall"});
  // The ray drops from y = 2 to y = -2 through the wall's old place. At x = 0.9 it passes to the
  // right of the hero, so it could hit only a leftover wall body.
  EXPECT_FALSE(physics.raycast({0.9f, 2}, {0, -1}, 4, "Default"));
}

// Destroys the other object and its own from inside the callback, counting calls outside itself (it is
// freed at the end of the frame).
struct Destroyer : Component, CollisionListener {
  explicit Destroyer(int& calls) : calls(calls) {}
  void onTriggerEnter(Object& other) override {
    ++calls;
    // The other object goes first. Once its own object is destroyed, the callback touches no
    // further member.
    other.destroyImmediate();
    object().destroyImmediate();
  }
  // Refers to a counter in the test, which can still be read after the component is gone.
  int& calls;
};

TEST_F(PhysicsTest, ACallbackMayDestroyBothObjectsOfTheContactAndOthersStillGetTheirs) {
  Body& hero = box("Hero", {0, 0}, BodyType::Dynamic);
  int calls = 0;
  hero.object().addComponent<Destroyer>(calls);
  hero.object().addComponent<Destroyer>(calls);  // on a destroyed object: never reached
  // Weak handles turn null when their object is destroyed, which lets the test count the lost
  // coins without touching them.
  std::vector<engine::Weak<Object>> coins;
  // All three coins overlap the hero, which spans -0.5 to 0.5, so one step yields three contacts.
  // With two destroyers that would be up to six calls if destroyed receivers were not skipped.
  for (float x : {0.2f, -0.2f, 0.4f}) {
    Body& coin = box("Coin", {x, 0});
    coin.sensor = true;
    coins.emplace_back(&coin.object());
  }
  // A separate pair, far from the hero, whose enter falls in the same frame as the destruction. It
  // shows that the remaining callbacks are still delivered.
  Body& bystander = box("Bystander", {10, 0}, BodyType::Dynamic);
  Body& post = box("Post", {10.9f, 0});
  Recorder& bystanderCalls = recorder(bystander);
  frames(1);

  EXPECT_EQ(calls, 1) << "three coins touched, but a destroyed receiver hears nothing more";
  EXPECT_EQ(engine.find("Hero"), nullptr);
  // Exactly one coin is gone: the one in the callback that ran. The contacts with the other two
  // did not reach the destroyer.
  EXPECT_EQ(std::count_if(coins.begin(), coins.end(), [](const auto& c) { return !c; }), 1);
  EXPECT_EQ(bystanderCalls.take(), Calls{"enter Post"});
  frames(2);
  post.object().destroyImmediate();
  frames(1);
  EXPECT_EQ(bystanderCalls.take(), Calls{"exit Post"});
}

TEST_F(PhysicsTest, ADynamicBodyOverlappingAWallIsPushedOutWithinAFewFrames) {
  box("Wall", {0, 0}, BodyType::Static, "Default", {4, 4});
  Body& hero = box("Hero", {2.2f, 0}, BodyType::Dynamic);  // 0.3 deep inside the wall
  // The wall's right edge is at 2 and the hero is half a unit wide on each side, so at x = 2.5
  // they just touch. At the start 2.5 - 2.2 gives 0.3, and a negative result is a gap.
  auto depth = [&] { return 2.5f - hero.object().position().x; };
  frames(1);
  EXPECT_GT(depth(), 0.05f) << "one step only starts pushing";
  frames(9);
  EXPECT_LT(depth(), 0.02f);
  EXPECT_GT(depth(), -0.1f) << "pushed out, not thrown away";
  // The push goes along x only. It also shows that nothing like gravity moves the body.
  EXPECT_NEAR(hero.object().position().y, 0, 1e-4f);
}

TEST_F(PhysicsTest, ALongFrameIsSteppedInPieces) {
  box("Wall", {0, 0}, BodyType::Static, "Default", {4, 4});
  Body& hero = box("Hero", {2.2f, 0}, BodyType::Dynamic);
  engine.frame(0.25f);  // a stall: eight sub-steps do the work of eight frames
  // The start is the same 0.3 overlap as in the test above, and the limit is the one expected
  // there after ten frames. A single ordinary step would leave more than 0.05.
  EXPECT_LT(2.5f - hero.object().position().x, 0.02f);
}

TEST_F(PhysicsTest, AFrozenBodyHoldsItsPlaceAndStillReportsContactsWhileAFreeOneIsPushed) {
  for (bool frozen : {true, false}) {
    SCOPED_TRACE(frozen ? "frozen" : "free");
    // Clears the bodies of the frozen round, so the free round starts with an empty scene.
    root().destroyChildrenImmediate();
    Body& npc = box("Npc", {0, 0}, BodyType::Dynamic);
    npc.setFrozen(frozen);
    Recorder& npcCalls = recorder(npc);
    // Overlaps the npc by 0.4 from the start, so the enter comes in the first frame.
    Body& hero = box("Hero", {0.6f, 0}, BodyType::Dynamic);
    frames(1);
    for (int i = 1; i <= 20; ++i) {  // the hero keeps walking into the npc
      // Each step starts from where physics left the hero, so the pushes add up instead of being
      // overwritten. Unhindered, twenty steps of 0.03 would take it from 0.6 to 0.
      hero.object().setLocalPosition({hero.object().position().x - 0.03f, 0});
      frames(1);
    }
    // One enter and no exit over all 21 frames, although the hero is moved before each one and
    // pushed back.
    EXPECT_EQ(npcCalls.take(), Calls{"enter Hero"});
    if (frozen) {
      EXPECT_EQ(npc.object().position(), (Vec2{0, 0}));
      // The ray meets the npc's left edge, at -0.5 for a centre of 0. This checks the body in the
      // physics world, where the line above checks only the object's position.
      EXPECT_FLOAT_EQ(physics.raycast({-5, 0}, {1, 0}, 10, "Default")->point.x, -0.5f)
          << "the body did not drift";
      EXPECT_GT(hero.object().position().x, 0.85f) << "the hero is the one pushed back";
    } else {
      EXPECT_LT(npc.object().position().x, -0.1f);
    }
  }
}

TEST_F(PhysicsTest, LayersThatDoNotCollideNeverMeetWhileOthersStillDo) {
  // Set before either layer has a body, so the rule has to hold for bodies made later.
  physics.setCollides("Hero", "HideObj", false);
  Body& hero = box("Hero", {0, 0}, BodyType::Dynamic, "Hero");
  hero.setFrozen(true);  // stays overlapping both, so only the filter decides
  Body& hidden = box("Hidden", {0.5f, 0}, BodyType::Static, "HideObj");
  Body& npc = box("Npc", {-0.5f, 0}, BodyType::Static, "Npc");
  Recorder& heroCalls = recorder(hero);
  (void)hidden;
  (void)npc;
  // The hero overlaps both neighbours by half a unit, yet only the npc may report.
  frames(1);
  EXPECT_EQ(heroCalls.take(), Calls{"enter Npc"});

  physics.setCollides("Hero", "HideObj", true);  // existing fixtures pick the change up
  frames(1);
  EXPECT_EQ(heroCalls.take(), Calls{"enter Hidden"});
  // Names the pair in the other order than the calls above: the rule is symmetric. Nobody has
  // moved, so the exit comes from the changed rule alone.
  physics.setCollides("Npc", "Hero", false);
  frames(1);
  EXPECT_EQ(heroCalls.take(), Calls{"exit Npc"});
}

TEST_F(PhysicsTest, RaycastReturnsTheClosestHitOfItsLayerOnly) {
  // In this order Box2D's tree reports the farthest wall first.
  for (int x : {3, 5, 7, 9})
    box("Wall" + std::to_string(x), {static_cast<float>(x), 0}, BodyType::Static, "Wall");
  // Stands in front of Wall3, so the ray for the wall layer has to pass through it.
  box("Npc", {2, 0}, BodyType::Static, "Npc");
  Body& sign = box("Sign", {6, 0.2f}, BodyType::Static, "Text");
  sign.sensor = true;

  // The result is measured in world units, not in multiples of the direction: 2.5 to the edge of
  // Wall3, where counting lengths of {2, 0} would give 1.25.
  auto wall = physics.raycast({0, 0}, {2, 0}, 20, "Wall");  // the direction need not be unit length
  ASSERT_TRUE(wall);
  EXPECT_EQ(wall->object->name(), "Wall3");
  EXPECT_NEAR(wall->point.x, 2.5f, 1e-4f);
  EXPECT_NEAR(wall->distance, 2.5f, 1e-4f);

  auto npc = physics.raycast({0, 0}, {1, 0}, 20, "Npc");
  ASSERT_TRUE(npc);
  EXPECT_EQ(npc->object->name(), "Npc");

  // The sign is behind the walls at 3 and 5, which do not block a ray for another layer.
  auto text = physics.raycast({0, 0}, {1, 0}, 20, "Text");
  ASSERT_TRUE(text) << "sensors are hit";
  EXPECT_EQ(text->object->name(), "Sign");

  // A length of 2 ends half a unit before the first wall.
  EXPECT_FALSE(physics.raycast({0, 0}, {1, 0}, 2, "Wall")) << "too short";
  EXPECT_FALSE(physics.raycast({0, 0}, {-1, 0}, 20, "Wall")) << "wrong way";
  EXPECT_FALSE(physics.raycast({0, 0}, {1, 0}, 20, "NoSuchLayer"));
}

TEST_F(PhysicsTest, RaycastHitsTheBodyItStartsInOnlyWhenHeadingIntoIt) {
  box("Npc", {0, 1}, BodyType::Dynamic, "Npc");
  box("Below", {0, -1.5f}, BodyType::Static, "Npc");
  frames(1);
  // Just inside the lower edge, as a ray from the top of a body pressed against it starts.
  auto up = physics.raycast({0.2f, 0.52f}, {0, 1}, 1.6f, "Npc");
  ASSERT_TRUE(up);
  EXPECT_EQ(up->object->name(), "Npc");
  EXPECT_FLOAT_EQ(up->distance, 0);
  // Leaves the npc through its lower edge and reaches down to -1.08, just past the top of Below at
  // -1.
  auto down = physics.raycast({0.2f, 0.52f}, {0, -1}, 1.6f, "Npc");
  ASSERT_TRUE(down) << "the body it leaves is passed over";
  EXPECT_EQ(down->object->name(), "Below");
  EXPECT_FALSE(physics.raycast({0.2f, 0.52f}, {0, 1}, 1.6f, "Wall")) << "only its own layer";
}

TEST_F(PhysicsTest, RaycastSeesBodiesMadeAndMovedThisFrame) {
  Body& door = box("Door", {3, 0}, BodyType::Static, "Wall");
  // No frame runs in this test, so the query itself has to take in new bodies and changed
  // positions.
  auto hit = physics.raycast({0, 0}, {1, 0}, 10, "Wall");
  ASSERT_TRUE(hit);
  EXPECT_NEAR(hit->distance, 2.5f, 1e-4f);
  door.object().setLocalPosition({6, 0});
  hit = physics.raycast({0, 0}, {1, 0}, 10, "Wall");
  ASSERT_TRUE(hit);
  EXPECT_NEAR(hit->distance, 5.5f, 1e-4f);
  // The second way to move a body has to be visible to the next ray just like a changed object
  // position.
  door.moveTo({4, 0});
  EXPECT_NEAR(physics.raycast({0, 0}, {1, 0}, 10, "Wall")->distance, 3.5f, 1e-4f);
}

TEST_F(PhysicsTest, DegenerateRaysHitNothingInsteadOfAborting) {
  // Straight ahead of the origin at 2.5, so an ordinary ray along x would hit it. The misses below
  // come from the bad values, not from an empty world.
  box("Wall", {3, 0}, BodyType::Static, "Wall");
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const float inf = std::numeric_limits<float>::infinity();
  struct Ray {
    Vec2 origin, direction;
    float distance;
  };
  // Covers zero, negative, tiny, infinite and NaN values in each part of a ray. In the last one,
  // 1e30 plus 0.001 rounds back to 1e30 in a float, so the ray ends where it starts.
  for (Ray ray :
       {Ray{{0, 0}, {1, 0}, 0}, Ray{{0, 0}, {0, 0}, 10}, Ray{{0, 0}, {1, 0}, -1}, Ray{{0, 0}, {1, 0}, 1e-30f},
        Ray{{0, 0}, {nan, 0}, 10}, Ray{{nan, 0}, {1, 0}, 10}, Ray{{0, 0}, {1, 0}, nan},
        Ray{{0, 0}, {1, 0}, inf}, Ray{{0, 0}, {inf, 0}, 10}, Ray{{1e30f, 0}, {1, 0}, 1e-3f}}) {
    SCOPED_TRACE(testing::Message() << ray.origin.x << "," << ray.origin.y << " dir " << ray.direction.x
                                    << "," << ray.direction.y << " len " << ray.distance);
    EXPECT_FALSE(physics.raycast(ray.origin, ray.direction, ray.distance, "Wall"));
  }
}

TEST_F(PhysicsTest, TheSeventeenthLayerIsAnErrorAndItsBodiesMeetNothing) {
  // Indexes are given out from 0 in order of first use. The loop needs all of them, so no body may
  // claim a layer before it.
  for (int i = 0; i < Physics::kMaxLayers; ++i) EXPECT_EQ(physics.layer("L" + std::to_string(i)), i);
  EXPECT_EQ(physics.layer("L3"), 3) << "known names keep their index";
  EXPECT_EQ(physics.layer("Extra"), -1);
  EXPECT_TRUE(engine.log().contains("too many collision layers"));

  Body& hero = box("Hero", {0, 0}, BodyType::Dynamic, "L0");
  Body& extra = box("Extra", {0.5f, 0}, BodyType::Static, "Extra");
  Recorder& heroCalls = recorder(hero);
  (void)extra;
  // Allowing collisions for a layer that got no index has no effect, and must not fail.
  physics.setCollides("Extra", "L0", true);
  frames(2);
  EXPECT_EQ(heroCalls.take(), Calls{});
  // The boxes overlap by half a unit, so any contact would have pushed the hero off this exact
  // position.
  EXPECT_EQ(hero.object().position(), (Vec2{0, 0}));
  EXPECT_FALSE(physics.raycast({2, 0}, {-1, 0}, 5, "Extra"));
}

TEST_F(PhysicsTest, ConcavePolygonsAreSolidOnlyWhereTheOutlineIs) {
  // An L with its notch at the top right; written clockwise, as y-down map data ends up.
  Body& wall = box("Wall", {10, 10}, BodyType::Static, "Wall");
  wall.shape = BodyShape::Polygon;
  // The point {2, 1} lies on the straight edge between its neighbours, so the outline also covers
  // a corner that does not turn.
  wall.points = {{0, 3}, {1, 3}, {1, 1}, {2, 1}, {3, 1}, {3, 0}, {0, 0}};
  // Shoots leftwards at height y above the wall's origin. At 0.5 it meets the foot at x = 13, at 2
  // it crosses the notch to the upright at 11, and at 4 it passes over the top.
  auto across = [&](float y) { return physics.raycast({20, 10 + y}, {-1, 0}, 20, "Wall"); };
  ASSERT_TRUE(across(0.5f));
  EXPECT_NEAR(across(0.5f)->point.x, 13, 1e-4f);
  ASSERT_TRUE(across(2));
  EXPECT_NEAR(across(2)->point.x, 11, 1e-4f) << "the notch is empty";
  EXPECT_FALSE(across(4));

  // Its corner region is several convex pieces; touching them all is still one contact.
  Body& hero = box("Hero", {11, 11}, BodyType::Dynamic, "Hero", {0.5f, 0.5f});
  // Sits right on the inner corner. Frozen, it is not pushed off the pieces it touches.
  hero.setFrozen(true);
  Recorder& heroCalls = recorder(hero);
  frames(2);
  EXPECT_EQ(heroCalls.take(), Calls{"enter Wall"});
  hero.moveTo({0, 0});
  frames(1);
  EXPECT_EQ(heroCalls.take(), Calls{"exit Wall"});
}

TEST_F(PhysicsTest, ABodyFreedWithoutItsHooksLeavesTheWorld) {
  Body& crate = box("Crate", {3, 0}, BodyType::Static, "Wall");
  Body& hero = box("Hero", {2.2f, 0}, BodyType::Dynamic);
  Recorder& heroCalls = recorder(hero);
  frames(1);
  ASSERT_EQ(heroCalls.take(), Calls{"enter Crate"});
  // Takes ownership of the crate away from the scene and frees it at once.
  root().takeChild(crate.object().childIndex()).reset();  // no onDestroy ran
  frames(2);
  EXPECT_FALSE(physics.raycast({0, 0}, {1, 0}, 10, "Wall"));
  // Unlike in the removal tests, no exit is sent: it would have to name an object that no longer
  // exists.
  EXPECT_EQ(heroCalls.take(), Calls{}) << "nobody may look at the freed object";
}

TEST_F(PhysicsTest, ChainsBlockFromBothSidesAndBadShapesAreReportedNotFatal) {
  Body& room = box("Room", {0, 0}, BodyType::Static, "Wall");
  room.shape = BodyShape::Chain;
  room.points = {{-5, -5}, {5, -5}, {5, 5}, {-5, 5}};
  // One ray starts inside the room and one outside, and both stop at the same side. A chain is an
  // outline without a solid interior.
  auto inside = physics.raycast({0, 0}, {1, 0}, 20, "Wall");
  auto outside = physics.raycast({9, 0}, {-1, 0}, 20, "Wall");
  ASSERT_TRUE(inside && outside);
  EXPECT_NEAR(inside->point.x, 5, 1e-4f);
  EXPECT_NEAR(outside->point.x, 5, 1e-4f);

  // Three points on one line enclose no area.
  Body& flat = box("Flat", {0, 0}, BodyType::Dynamic, "Wall");
  flat.shape = BodyShape::Polygon;
  flat.points = {{0, 0}, {1, 0}, {2, 0}};
  Body& bow = box("Bow", {0, 0}, BodyType::Static, "Wall");
  bow.shape = BodyShape::Polygon;
  bow.points = {{0, 0}, {1, 1}, {1, 0}, {0, 1}};  // crosses itself
  Body& dot = box("Dot", {0, 0}, BodyType::Dynamic, "Wall", {0, 0});
  Body& point = box("Point", {0, 0}, BodyType::Static, "Wall");
  point.shape = BodyShape::Chain;
  // Two points only a thousandth apart, too close to form a usable edge.
  point.points = {{1, 1}, {1, 1.001f}};
  const float inf = std::numeric_limits<float>::infinity();
  box("Endless", {0, 0}, BodyType::Static, "Wall", {inf, 1});
  Body& torn = box("Torn", {0, 0}, BodyType::Static, "Wall");
  torn.shape = BodyShape::Polygon;
  torn.points = {{0, 0}, {1, 0}, {std::numeric_limits<float>::quiet_NaN(), 1}};
  // Building the shapes happens by now at the latest. Getting past this line shows that none of
  // them aborts the program.
  frames(2);
  // Each message has to contain the object's name, so that a bad shape can be found in the map
  // data.
  for (const char* name : {"Flat", "Bow", "Dot", "Point", "Endless", "Torn"})
    EXPECT_TRUE(engine.log().contains(name)) << name;
  (void)dot;
}

TEST_F(PhysicsTest, LayoutElementConfiguresTheBodyAndRejectsUnknownChoices) {
  auto& layouts = engine.service<engine::Layouts>();
  ASSERT_TRUE(layouts.buildFromText(R"(<layout><object name="Gate" x="2" y="3">
      <Body type="static" shape="polygon" points="0,0 2,0 2,1" sensor="true" layer="WarpPoint" offsetX="1"/>
    </object></layout>)",
                                    "gate", root()))
      << layouts.lastError();
  Body* gate = engine.find("Gate")->getComponent<Body>();
  ASSERT_NE(gate, nullptr);
  EXPECT_EQ(gate->type, BodyType::Static);
  EXPECT_EQ(gate->shape, BodyShape::Polygon);
  EXPECT_TRUE(gate->sensor);
  EXPECT_EQ(gate->layer, "WarpPoint");
  EXPECT_EQ(gate->points.size(), 3u);
  EXPECT_EQ(gate->offset, (Vec2{1, 0}));
  // The object at (2, 3) with offset 1 puts the triangle's lower edge at y = 3 from x = 3 to 5.
  // Without the offset it would end at x = 4 and the ray at 4.5 would miss.
  auto hit = physics.raycast({4.5f, 0}, {0, 1}, 10, "WarpPoint");  // only the offset puts it there
  ASSERT_TRUE(hit);
  EXPECT_NEAR(hit->point.y, 3, 1e-4f);

  EXPECT_FALSE(layouts.buildFromText(
      R"(<layout><object name="Bad"><Body type="kinematic"/></object></layout>)", "bad", root()));
  // The error has to list the accepted values, not just refuse the wrong one.
  EXPECT_NE(layouts.lastError().find("dynamic, static"), std::string::npos) << layouts.lastError();
  EXPECT_FALSE(layouts.buildFromText(R"(<layout><object name="Bad"><Body shape="chain"/></object></layout>)",
                                     "bad", root()));
}

}  // namespace
