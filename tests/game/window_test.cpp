#include <gtest/gtest.h>

#include "engine/input.h"
#include "engine/widgets.h"
#include "game/core/un_rugular_shape_click.h"
#include "game/core/window_root.h"

namespace game {
namespace {

struct CountingWnd : WindowRoot {
  void InitWnd() override { ++inits; }
  void ClearWnd() override { ++clears; }
  int inits = 0, clears = 0;
};

struct WindowTest : ::testing::Test {
  engine::Engine engine;
  engine::Object* canvas = nullptr;
  void SetUp() override {
    engine.registerScene("S", [this](engine::Engine&, engine::Object& root) {
      canvas = &root.addChild("UI");
      canvas->addComponent<engine::Canvas>();
    });
    engine.loadSceneNow("S");
  }
};

TEST_F(WindowTest, EveryShowRequestRunsInitWndAndEveryHideClearWnd) {
  engine::Object& o = canvas->addChild("BagWnd");
  o.setActive(false);
  auto& wnd = o.addComponent<CountingWnd>();
  wnd.SetWndState(false);
  EXPECT_FALSE(o.activeSelf());
  EXPECT_EQ(wnd.clears, 1);
  wnd.SetWndState(true);
  wnd.SetWndState(true);
  EXPECT_TRUE(o.activeSelf());
  EXPECT_EQ(wnd.inits, 2);
  EXPECT_EQ(shownWindows(engine), std::vector<std::string>{"BagWnd"});
}

TEST_F(WindowTest, IrregularButtonsTakeTapsOnlyWhereTheirPictureIsDrawn) {
  engine::Object& o = canvas->addChild("Btn_Shape");
  o.setSize({200, 100});
  // Left half opaque, right half at alpha 0.05 (under the threshold).
  auto sprite =
      std::make_shared<engine::Sprite>(2, 1, std::vector<std::uint8_t>{0, 0, 0, 255, 0, 0, 0, 13}, "shape");
  o.addComponent<engine::Image>().setSprite(sprite, "shape");
  int taps = 0;
  o.addComponent<engine::Button>().setHandler("onShapeClicked", [&taps] { ++taps; });
  o.addComponent<UnRugularShapeClick>();
  engine.frame(1 / 60.f);  // the component starts
  EXPECT_FLOAT_EQ(o.getComponent<engine::Image>()->alphaHitThreshold, 0.1f);
  auto& input = engine.service<engine::Input>();
  input.tapAt({640 + 50, 360});  // transparent half
  engine.frame(1 / 60.f);
  EXPECT_EQ(taps, 0);
  input.tapAt({640 - 50, 360});
  engine.frame(1 / 60.f);
  EXPECT_EQ(taps, 1);
}

}  // namespace
}  // namespace game
