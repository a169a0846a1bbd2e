/*
 * Steps a real engine frame by frame and checks on which frame tween callbacks fire, in what
 * order, and when they stop. The fixture builds a scene with one actor; each test hangs tweens on
 * that actor or on an object it adds, advances time with `run` or `framesUntil`, then compares
 * what the callbacks recorded. At the usual frame time 0.5 s is 30 frames and 0.1 s is 6, which is
 * where the frame numbers in the expectations come from.
 */
#include "engine/tweens.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

using engine::Engine;
using engine::Object;
using engine::Tweens;
using engine::Vec2;

namespace {

// Not exactly representable in a float, so summed frame times carry rounding errors that the exact
// frame counts below must survive.
constexpr float kFrame = 1 / 60.f;

struct TweensTest : ::testing::Test {
  Engine engine;
  Tweens* tweens = nullptr;
  Object* actor = nullptr;

  void SetUp() override {
    // The scene must be registered before it is loaded by name, and loaded before `find` can
    // return the actor.
    engine.registerScene("Stage", [](Engine&, Object& root) { root.addChild("Actor"); });
    ASSERT_TRUE(engine.loadSceneNow("Stage"));
    tweens = &engine.service<Tweens>();
    actor = engine.find("Actor");
  }
  void run(int frames, float dt = kFrame) {
    for (int i = 0; i < frames; ++i) engine.frame(dt);
  }
  // Frames until `done` holds, or -1 after `limit` frames.
  int framesUntil(const std::function<bool()>& done, float dt = kFrame, int limit = 1000) {
    // Counting starts at 1 because the check follows the frame: a result of 1 means the very first
    // frame was enough.
    for (int frame = 1; frame <= limit; ++frame) {
      engine.frame(dt);
      if (done()) return frame;
    }
    return -1;
  }
};

struct TimingCase {
  std::vector<float> intervals;
  float dt;
  int frames;
};

TEST_F(TweensTest, IntervalsEndOnTheExactFrameDespiteFloatFrameTimes) {
  const TimingCase cases[] = {
      {{0.5f}, kFrame, 30},       {{1.0f}, kFrame, 60}, {{0.1f}, kFrame, 6},
      {{0.5f, 0.5f}, kFrame, 60}, {{0.7f}, 0.1f, 7},    {{0.25f, 0.25f, 0.25f, 0.25f}, kFrame, 60},
      {{0.0f}, kFrame, 1},        {{0.3f}, 0.1f, 3},  // 3 x 0.1f falls short of 0.3f by a few nanoseconds
  };
  // Split intervals must cost no extra frames: four of 0.25 s end at frame 60, just as one of 1 s
  // does. An interval of 0 still needs one frame to be processed.
  for (const TimingCase& c : cases) {
    Object& owner = engine.activeScene()->root->addChild("Timed");
    bool done = false;
    auto& sequence = tweens->sequence(owner);
    for (float seconds : c.intervals) sequence.interval(seconds);
    sequence.callback([&done] { done = true; });
    EXPECT_EQ(framesUntil([&done] { return done; }, c.dt), c.frames)
        << c.intervals.size() << " intervals, first " << c.intervals[0] << " s, dt " << c.dt;
    // The callback holds a reference to this pass's `done`, so the owner and its sequence go
    // before `done` leaves scope, even if the wait timed out.
    owner.destroyImmediate();
  }
}

TEST_F(TweensTest, StepsRunInOrderAndCompleteOnce) {
  std::vector<std::string> calls;
  auto handle = tweens->sequence(*actor)
                    .callback([&calls] { calls.push_back("first"); })
                    .interval(0.5f)
                    .callback([&calls] { calls.push_back("second"); })
                    .onComplete([&calls] { calls.push_back("complete"); })
                    .handle();
  // The leading callback takes no time, so frame 1 also counts towards the interval: 1 + 29 frames
  // make up the 0.5 s.
  run(1);
  EXPECT_EQ(calls, std::vector<std::string>{"first"});
  run(29);
  EXPECT_EQ(calls, (std::vector<std::string>{"first", "second", "complete"}));
  EXPECT_FALSE(handle.isAlive());
  run(60);
  EXPECT_EQ(calls.size(), 3u);
}

TEST_F(TweensTest, MoveLocalIsLinearFromWhereTheStepBeginsAndEndsExactlyOnTarget) {
  actor->setLocalPosition({0, 0});
  int completions = 0;
  bool afterMove = false;
  tweens->sequence(*actor)
      .interval(0.25f)
      .moveLocal({12, -4}, 0.5f)
      .callback([&afterMove] { afterMove = true; })
      .onComplete([&completions] { ++completions; });
  run(1);
  actor->setLocalPosition({2, 0});  // moved by someone else before the move begins
  // Frame 15 ends the interval. The move must take its start from here, x = 2, and not from the x
  // = 0 that held when the sequence was built.
  run(14);
  EXPECT_NEAR(actor->localPosition().x, 2, 1e-3);
  run(15);  // half the move time
  EXPECT_NEAR(actor->localPosition().x, 2 + 10 * 0.5f, 1e-3);
  EXPECT_NEAR(actor->localPosition().y, -2, 1e-3);
  EXPECT_FALSE(afterMove);
  run(14);
  EXPECT_FALSE(afterMove);
  run(1);
  // Compared exactly, unlike the halfway point: frame 45 (15 + 30) must land on the target with no
  // rounding left over.
  EXPECT_EQ(actor->localPosition(), (Vec2{12, -4}));
  EXPECT_TRUE(afterMove);
  EXPECT_EQ(completions, 1);
  run(30);
  EXPECT_EQ(completions, 1);
}

TEST_F(TweensTest, TimeCountsFromTheFrameAfterATweenIsStarted) {
  // Started from a callback at frame 30, a 0.5 s timer still needs 30 frames of its own.
  int fired = 0;
  int firedAtFrame = 0;
  tweens->after(*actor, 0.5f, [&] {
    tweens->after(*actor, 0.5f, [&] {
      ++fired;
      firedAtFrame = static_cast<int>(engine.frameCount());
    });
  });
  // The 30 frames beyond the expected 60 would expose a second firing. A result of 59 would mean
  // that frame 30's own time was counted for the inner timer.
  run(90);
  EXPECT_EQ(fired, 1);
  EXPECT_EQ(firedAtFrame, 60);
}

TEST_F(TweensTest, EveryRepeatsWithoutDriftUntilKilled) {
  std::vector<int> frames;
  auto timer = tweens->every(*actor, 0.5f, [&] { frames.push_back(static_cast<int>(engine.frameCount())); });
  run(300);
  // An error carried over from one period to the next would shift the later entries off the
  // multiples of 30.
  EXPECT_EQ(frames, (std::vector<int>{30, 60, 90, 120, 150, 180, 210, 240, 270, 300}));
  EXPECT_TRUE(timer.isAlive());
  timer.kill();
  EXPECT_FALSE(timer.isAlive());
  run(60);
  EXPECT_EQ(frames.size(), 10u);
}

TEST_F(TweensTest, EveryCatchesUpOnLongFramesAndAZeroPeriodRunsOncePerFrame) {
  int quarter = 0;
  int zero = 0;
  tweens->every(*actor, 0.25f, [&quarter] { ++quarter; });
  tweens->every(*actor, 0, [&zero] { ++zero; });
  // Each 1 s frame holds four periods of 0.25 s, so 3 frames give 12 calls. A zero period would
  // fit endlessly often into any frame, hence the limit of one call per frame.
  run(3, 1.0f);
  EXPECT_EQ(quarter, 12);
  EXPECT_EQ(zero, 3);
}

TEST_F(TweensTest, KilledFromItsOwnCallbackRunsNoFurtherStep) {
  bool later = false;
  bool completed = false;
  // Declared ahead of the sequence because the callback captures it by reference; it is assigned
  // before `run` lets the callback fire.
  engine::TweenHandle handle;
  handle = tweens->sequence(*actor)
               .interval(0.1f)
               .callback([&handle] { handle.kill(); })
               .callback([&later] { later = true; })
               .onComplete([&completed] { completed = true; })
               .handle();
  run(20);
  EXPECT_FALSE(later);
  EXPECT_FALSE(completed);
  EXPECT_FALSE(handle.isAlive());
}

// Ways an owner can go away while its tweens are waiting.
struct OwnerLoss {
  const char* name;
  std::function<void(Engine&, Object&)> lose;
};

TEST_F(TweensTest, ATweenDiesWithItsObjectAndReleasesItsCallbacks) {
  engine.registerScene("Other", [](Engine&, Object&) {});
  const OwnerLoss losses[] = {
      {"destroyImmediate", [](Engine&, Object& o) { o.destroyImmediate(); }},
      {"destroy at end of frame", [](Engine&, Object& o) { o.destroy(); }},
      {"parent destroyed", [](Engine&, Object& o) { o.parent()->destroyImmediate(); }},
      {"scene replaced", [](Engine& e, Object&) { e.loadScene("Other"); }},
  };
  for (const OwnerLoss& loss : losses) {
    // Some losses destroy the actor or replace the scene, so each pass starts from a fresh Stage
    // and looks the actor up again.
    ASSERT_TRUE(engine.loadSceneNow("Stage"));
    Object& owner = engine.find("Actor")->addChild("Owner");
    auto calls = std::make_shared<int>(0);
    auto sequence = tweens->sequence(owner)
                        .interval(0.5f)
                        .callback([calls] { ++*calls; })
                        .onComplete([calls] { ++*calls; })
                        .handle();
    auto timer = tweens->every(owner, 0.1f, [calls] { ++*calls; });
    // Three frames are 0.05 s, short of both the 0.1 s timer and the 0.5 s interval, so the owner
    // is lost while both still wait.
    run(3);
    loss.lose(engine, owner);
    run(60);
    EXPECT_EQ(*calls, 0) << loss.name;
    EXPECT_FALSE(sequence.isAlive()) << loss.name;
    EXPECT_FALSE(timer.isAlive()) << loss.name;
    // Each callback holds its own copy of the pointer, so a count of 1 means all were released,
    // although both handles are still in scope.
    EXPECT_EQ(calls.use_count(), 1) << loss.name << ": callbacks still held";
  }
}

TEST_F(TweensTest, ACallbackThatDestroysItsOwnerStopsEveryTweenOfThatOwner) {
  int ran = 0;
  bool sameFrameSibling = false;
  bool laterStep = false;
  tweens->sequence(*actor)
      .interval(0.5f)
      .callback([&] {
        ++ran;
        actor->destroyImmediate();
      })
      .callback([&laterStep] { laterStep = true; });
  // Due on the same frame as the sequence above but started after it, so the owner is already gone
  // when its turn comes.
  tweens->after(*actor, 0.5f, [&sameFrameSibling] { sameFrameSibling = true; });
  Object& bystander = engine.activeScene()->root->addChild("Bystander");
  bool bystanderRan = false;
  tweens->after(bystander, 0.5f, [&bystanderRan] { bystanderRan = true; });
  run(60);
  EXPECT_EQ(ran, 1);
  EXPECT_FALSE(laterStep);
  EXPECT_FALSE(sameFrameSibling);
  EXPECT_TRUE(bystanderRan);
}

TEST_F(TweensTest, ACallbackMayStartManyTweensWhileTheListIsRunning) {
  int children = 0;
  tweens->after(*actor, 0.1f, [&] {
    // Adding 100 tweens from inside a running callback must not disturb the pass in progress. The
    // new ones wait for the next frame: none have run at frame 6, all at frame 7.
    for (int i = 0; i < 100; ++i) tweens->sequence(*actor).callback([&children] { ++children; });
  });
  run(6);
  EXPECT_EQ(children, 0);
  run(1);
  EXPECT_EQ(children, 100);
}

}  // namespace
