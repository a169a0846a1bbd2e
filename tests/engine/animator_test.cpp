/*
 * Runs an Animator on an object in a real scene and reads the result from the sprite path of the
 * Image beside it. Parameters select and drive looping walk cycles, a clip started by name takes
 * over for a while, and frames of 1/60 s move the time on. Further tests cover the text form of
 * clips, both parsed directly and through a layout element.
 */
#include "engine/animator.h"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/engine.h"
#include "engine/layout.h"
#include "engine/widgets.h"

using engine::Animator;
using engine::Engine;
using engine::Image;
using engine::Object;

namespace {

// Prepares a loaded scene with one object carrying an Image and an Animator, but no clips, so that
// each test chooses its own. The two pointers refer to objects that the scene owns.
struct AnimatorTest : ::testing::Test {
  Engine engine;
  Object* walker = nullptr;
  Animator* animator = nullptr;

  void SetUp() override {
    engine.log().setEcho(false);  // the frame pictures do not exist: missing resources are logged
    engine.registerScene("Map", [](Engine&, Object&) {});
    ASSERT_TRUE(engine.loadSceneNow("Map"));
    walker = &engine.activeScene()->root->addChild("Hero");
    walker->addComponent<Image>();
    animator = &walker->addComponent<Animator>();
  }
  // Adds a looping cycle for each direction: three sprites at 10 frames per second, 0.3 s a round,
  // named like "left_0" to "left_2".
  void addWalkCycles() {
    for (const char* way : {"down", "up", "left", "right"})
      animator->addClip(
          {way, {std::string(way) + "_0", std::string(way) + "_1", std::string(way) + "_2"}, 10, true});
  }
  std::string sprite() const { return walker->getComponent<Image>()->spritePath(); }
  void seconds(float s) {
    // Rounding keeps the count exact where a float product falls just short of a whole number:
    // 0.15 s is nine frames.
    for (long i = 0; i < std::lround(s * 60); ++i) engine.frame(1 / 60.f);
  }
};

// The axis with the larger size decides, and a tie goes to the vertical one: (0.5, 0.5) is up,
// while (0.8, -0.79) is right. Positive LookY means up. Zero on both axes keeps the last
// direction, which is down at the start.
TEST_F(AnimatorTest, LookParametersPickTheWalkDirection) {
  addWalkCycles();
  struct Case {
    float x, y;
    const char* clip;
  };
  // In order: each case starts from the direction the one before left.
  for (Case c : {Case{0, 0, "down"}, Case{1, 0, "right"}, Case{0, 0, "right"}, Case{-0.3f, 0.2f, "left"},
                 Case{0.5f, 0.5f, "up"}, Case{-0.5f, -0.5f, "down"}, Case{0.8f, -0.79f, "right"},
                 Case{0, 1, "up"}, Case{0, 0, "up"}}) {
    animator->setFloat("LookX", c.x);
    animator->setFloat("LookY", c.y);
    engine.frame(1 / 60.f);
    EXPECT_EQ(animator->currentClip(), c.clip) << c.x << "," << c.y;
  }
}

TEST_F(AnimatorTest, SpeedPlaysTheCycleAndStandingShowsItsFirstFrame) {
  addWalkCycles();
  animator->setFloat("LookX", 1);
  // Speed has not been set and counts as 0, so a whole second passes on the first frame of the
  // cycle.
  seconds(1);
  EXPECT_EQ(sprite(), "right_0");
  EXPECT_FALSE(animator->isPlaying());

  animator->setFloat("Speed", 2);
  std::vector<std::string> seen;
  for (int i = 0; i < 22; ++i) {  // 0.37 s at 10 frames per second: the cycle wraps once
    engine.frame(1 / 60.f);
    // Notes a sprite when it changes, which turns 22 frames into the short list of pictures shown.
    if (seen.empty() || seen.back() != sprite()) seen.push_back(sprite());
  }
  EXPECT_EQ(seen, (std::vector<std::string>{"right_0", "right_1", "right_2", "right_0"}));
  EXPECT_TRUE(animator->isPlaying());

  animator->setFloat("LookY", -3);  // turning keeps the step going in the new direction
  engine.frame(1 / 60.f);
  EXPECT_EQ(animator->currentClip(), "down");

  animator->setFloat("Speed", 0);
  engine.frame(1 / 60.f);
  EXPECT_EQ(sprite(), "down_0");

  // With a threshold, a speed at or below it stands too.
  animator->walkAbove = 0.2f;
  animator->setFloat("Speed", 0.2f);
  seconds(0.5f);
  EXPECT_EQ(sprite(), "down_0");
  EXPECT_FALSE(animator->isPlaying());
  animator->setFloat("Speed", 0.21f);
  // 0.15 s lies midway through the second picture, which shows from 0.1 to 0.2 s, so rounding
  // cannot tip the result.
  seconds(0.15f);
  EXPECT_EQ(sprite(), "down_1");
}

TEST_F(AnimatorTest, APlayedPoseTakesOverUntilItEndsThenWalkingResumes) {
  addWalkCycles();
  // Two frames at 4 per second last 0.5 s. After 0.3 s the second one shows, and after 0.6 s the
  // pose is over and the walk is back.
  animator->addClip({"wave", {"wave_0", "wave_1"}, 4, false});
  animator->setFloat("Speed", 1);
  engine.frame(1 / 60.f);
  animator->play("wave");
  EXPECT_EQ(sprite(), "wave_0") << "shows at once";
  EXPECT_TRUE(animator->isPlaying());
  seconds(0.3f);
  EXPECT_EQ(sprite(), "wave_1");
  EXPECT_TRUE(animator->isPlaying());
  seconds(0.3f);
  EXPECT_EQ(animator->currentClip(), "down");
  EXPECT_TRUE(animator->isPlaying()) << "walking again";
}

TEST_F(AnimatorTest, WithoutWalkCyclesTheFirstClipPlaysAndAFinishedPoseHoldsItsLastFrame) {
  animator->addClip({"idle", {"idle_0", "idle_1"}, 2, true});
  // Lasts 0.3 s: at 0.25 s the last frame shows and the clip still plays, at 0.35 s it has ended.
  // There is no walk cycle to return to, so that frame stays.
  animator->addClip({"attack", {"atk_0", "atk_1", "atk_2"}, 10, false});
  EXPECT_FLOAT_EQ(animator->firstClipLength(), 1.0f);
  engine.frame(1 / 60.f);
  EXPECT_EQ(sprite(), "idle_0");
  seconds(0.6f);
  EXPECT_EQ(sprite(), "idle_1");
  EXPECT_TRUE(animator->isPlaying()) << "a looping clip never ends";

  animator->play("attack");
  seconds(0.25f);
  EXPECT_EQ(sprite(), "atk_2");
  EXPECT_TRUE(animator->isPlaying());
  seconds(0.1f);
  EXPECT_FALSE(animator->isPlaying());
  seconds(1);
  EXPECT_EQ(sprite(), "atk_2");

  // An unknown name is logged and leaves the current clip in place.
  animator->play("missing");
  EXPECT_EQ(animator->currentClip(), "attack");
  EXPECT_TRUE(engine.log().contains("has no clip missing"));
}

TEST_F(AnimatorTest, ParametersReadBackAndUnsetOnesAreZero) {
  EXPECT_EQ(animator->getFloat("Speed"), 0);
  animator->setFloat("Speed", 1.5f);
  animator->setFloat("Speed", 2.5f);
  EXPECT_EQ(animator->getFloat("Speed"), 2.5f);
  EXPECT_EQ(animator->firstClipLength(), 0) << "no clips";
  engine.frame(1 / 60.f);  // nothing to show, nothing to crash on
  EXPECT_EQ(animator->currentClip(), "");
}

TEST(AnimatorClips, ParseNamesRatesLoopsAndFrames) {
  std::string error;
  // The 8 is the rate for clips that name none, so the first one lasts 2 / 8 = 0.25 s. Spaces,
  // line breaks and a trailing semicolon are ignored.
  auto clips =
      Animator::parseClips(" down: Img/a_0, Img/a_1 ;attack 12 once:Img/b_0;\n idle 2.5 : Img/c; ", 8, error);
  ASSERT_TRUE(clips) << error;
  ASSERT_EQ(clips->size(), 3u);
  EXPECT_EQ((*clips)[0].name, "down");
  EXPECT_EQ((*clips)[0].frames, (std::vector<std::string>{"Img/a_0", "Img/a_1"}));
  EXPECT_EQ((*clips)[0].fps, 8);
  EXPECT_TRUE((*clips)[0].loop);
  EXPECT_EQ((*clips)[1].fps, 12);
  EXPECT_FALSE((*clips)[1].loop);
  EXPECT_EQ((*clips)[2].fps, 2.5f);
  EXPECT_FLOAT_EQ((*clips)[0].length(), 0.25f);
  // Empty text is no error: the result is present and holds no clips.
  EXPECT_TRUE(Animator::parseClips("", 8, error)->empty());
}

TEST(AnimatorClips, MalformedTextNamesTheFault) {
  struct Case {
    const char* text;
    const char* fault;
  };
  for (Case c : {Case{"down Img/a", "no ':'"}, Case{": Img/a", "no name"}, Case{"down:", "empty frame"},
                 Case{"down: a,,b", "empty frame"}, Case{"down fast: a", "\"fast\""},
                 Case{"down 0: a", "\"0\""}, Case{"down: a; down: b", "named twice"}}) {
    std::string error;
    EXPECT_FALSE(Animator::parseClips(c.text, 8, error)) << c.text;
    // Looks for a fragment of the message, so the wording around it may change.
    EXPECT_NE(error.find(c.fault), std::string::npos) << c.text << " -> " << error;
  }
}

TEST_F(AnimatorTest, LayoutElementBuildsTheClips) {
  auto& layouts = engine.service<engine::Layouts>();
  ASSERT_TRUE(layouts.buildFromText(R"(<layout><object name="Slime">
      <Image/><Animator clips="idle: Img/s_0, Img/s_1; hit once: Img/s_hit" fps="4"/></object></layout>)",
                                    "slime", *engine.activeScene()->root))
      << layouts.lastError();
  auto* slime = engine.find("Slime")->getComponent<Animator>();
  ASSERT_NE(slime, nullptr);
  ASSERT_EQ(slime->clips().size(), 2u);
  // Neither clip names a rate, so the fps attribute applies: two frames at 4 per second.
  EXPECT_FLOAT_EQ(slime->firstClipLength(), 0.5f);
  EXPECT_FALSE(slime->clips()[1].loop);
  // A fault in the clip text makes the whole layout fail, and the parser's message comes through
  // in lastError().
  EXPECT_FALSE(layouts.buildFromText(R"(<layout><object><Animator clips="idle"/></object></layout>)", "bad",
                                     *engine.activeScene()->root));
  EXPECT_NE(layouts.lastError().find("no ':'"), std::string::npos) << layouts.lastError();
}

}  // namespace
