/*
 * Checks the window base class, the list of shown windows and buttons that react only inside their
 * picture. The fixture builds a bare scene with one canvas before each test, so no booted game or
 * tables are involved. Tests then attach windows or widgets to new objects and read back counters,
 * the active state and the list from shownWindows().
 */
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

// Requests are not filtered by the current state: hiding an already inactive window still runs
// ClearWnd once, and two shows in a row run InitWnd twice. An InitWnd must therefore stand being
// run on an open window.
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

// Not a WindowRoot, yet listed, because shownWindows() also accepts a PlainWindow.
struct DialogueWnd : engine::Component, PlainWindow {};
// Answers false from isScreen(), which keeps the active Menus object out of the list.
struct EngineWnd : WindowRoot {
  bool isScreen() const override { return false; }
};

TEST_F(WindowTest, ShownWindowsOfEveryKindAreListedInDrawOrderTopmostLast) {
  const auto layer = [this](const char* name, int sortOrder) -> engine::Object& {
    engine::Object& o = engine.activeScene()->root->addChild(name);
    o.addComponent<engine::Canvas>().sortOrder = sortOrder;
    return o;
  };
  // Laid out in another order than drawn: the dialogue above the menus, the notice above all.
  layer("Dialogue", 110).addChild("StoryWnd").addComponent<DialogueWnd>();
  engine::Object& notice = layer("Notice", 200).addChild("TiShiWnd");
  notice.addComponent<CountingWnd>();
  engine::Object& menus = layer("Menus", 100);
  menus.addComponent<EngineWnd>();
  menus.addChild("PropWnd").addComponent<CountingWnd>();
  menus.addChild("HiddenWnd").addComponent<CountingWnd>().SetWndState(false);
  EXPECT_EQ(shownWindows(engine), (std::vector<std::string>{"PropWnd", "StoryWnd", "TiShiWnd"}));
  notice.setActive(false);
  EXPECT_EQ(shownWindows(engine), (std::vector<std::string>{"PropWnd", "StoryWnd"}));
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
  // The 2x1 picture is stretched over 200x100 around the screen centre, so 50 to the right lands
  // on alpha 13, about 0.051 and under 0.1, while 50 to the left lands on alpha 255.
  input.tapAt({640 + 50, 360});  // transparent half
  engine.frame(1 / 60.f);
  EXPECT_EQ(taps, 0);
  input.tapAt({640 - 50, 360});
  engine.frame(1 / 60.f);
  EXPECT_EQ(taps, 1);
}

}  // namespace
}  // namespace game
