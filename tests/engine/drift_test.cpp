/*
 * Checks that Drift turns elapsed time into an offset made of whole steps that starts over after a
 * period. The first test calls the calculation directly, the second runs it through a layout and
 * real frames.
 */
#include "engine/drift.h"

#include <gtest/gtest.h>

#include "engine/engine.h"
#include "engine/layout.h"
#include "engine/resources.h"
#include "support/temp_dir.h"

namespace {

TEST(DriftTest, MovesInWholeStepsAndWrapsAfterThePeriod) {
  struct Case {
    float speed, step, period;
    double seconds;
    float offset;
  };
  // The distance is speed times seconds, cut towards zero to a multiple of the step, with whole
  // periods removed. For example, -3 * 10 = -30 becomes -28 with step 4, and 5 * 21 = 105 becomes
  // 5 with period 100.
  const Case cases[] = {
      {-3, 4, 1280, 1.0, 0},      // not yet a whole step
      {-3, 4, 1280, 1.4, -4},     // 4.2 px: one step
      {-3, 4, 1280, 10.0, -28},   // 30 px: seven whole steps
      {-4, 4, 1280, 321.0, -4},   // 1284 px: wrapped past one period
      {5, 1, 100, 21.0, 5},       // rightwards too
      {-2, 4, 0, 1000.0, -2000},  // no period: never wraps
      {-3, 0, 1280, 1.0, -3},     // no step: smooth
  };
  for (const Case& c : cases) {
    engine::Drift drift;
    drift.speed = c.speed;
    drift.step = c.step;
    drift.period = c.period;
    EXPECT_FLOAT_EQ(drift.offsetAfter(c.seconds), c.offset)
        << c.speed << " px/s, step " << c.step << ", period " << c.period << ", " << c.seconds << " s";
  }
}

TEST(DriftTest, ALayoutLayerDriftsFromWhereItWasPlacedAndKeepsItsHeight) {
  testing_support::TempDir dir;
  engine::Engine engine;
  // Must come before loadSceneNow, which finds Scenes/Sky.xml under this root.
  engine.service<engine::Resources>().setRoot(dir.path());
  dir.write("Scenes/Sky.xml", R"(<layout><object name="UI"><Canvas/>
    <object name="Clouds" x="10" y="-180" w="1280" h="200"><Drift speed="-4" step="4" period="1280"/></object>
  </object></layout>)");
  ASSERT_TRUE(engine.loadSceneNow("Sky"));
  engine::Object* clouds = engine.find("Clouds");
  ASSERT_NE(clouds, nullptr);
  engine.frame(1 / 60.f);
  EXPECT_EQ(clouds->localPosition(), (engine::Vec2{10, -180})) << "a fraction of a step does not move it";
  // With the frame above this makes 91 frames, about 1.52 s or 6.07 px: past one step of 4 but
  // short of 8.
  for (int i = 0; i < 90; ++i) engine.frame(1 / 60.f);
  EXPECT_EQ(clouds->localPosition(), (engine::Vec2{10 - 4 * 1, -180})) << "1.5 s at 4 px/s: one whole step";
}

}  // namespace
