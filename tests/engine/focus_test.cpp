/*
 * Checks how keyboard, gamepad, stick and mouse input move the focus between buttons and press
 * them. Two pure geometry tests come first; the rest drive a real engine through a fixture whose
 * layer list stands in for the game's windows, the last entry being the topmost. A test builds
 * windows and buttons, feeds input and runs a frame. It then compares the focused button's name
 * and the recorded clicks. Changes to the layers or buttons show in the focus only after the next
 * frame, so each check follows one.
 */
#include "engine/focus.h"

#include <gtest/gtest.h>

#include <functional>

#include "engine/engine.h"
#include "engine/input.h"
#include "engine/widgets.h"

using namespace engine;

namespace {

// The centres at y 95, 100 and 105 count as one row, so x decides among them and gives 1, 2, 0. A
// plain sort by y would put rectangle 2 before 1.
TEST(FocusOrderTest, ReadingOrderGoesByRowsThenColumns) {
  // Two rows whose centres wander a little, given shuffled.
  const std::vector<Rect> rects = {
      {300, 105, 100, 40}, {0, 100, 100, 40}, {150, 95, 100, 40}, {0, 200, 100, 40}, {150, 0, 100, 40}};
  EXPECT_EQ(readingOrder(rects), (std::vector<std::size_t>{4, 1, 2, 0, 3}));
}

// Wrapping prefers the column or row the move started in: Up from the first wide button ends on
// the second, although the corner buttons lie lower still.
TEST(FocusOrderTest, NearestInTheDirectionWrapsRoundAtTheEdges) {
  // A title menu: two wide buttons stacked, then a small one at each lower corner; and a 2x2 grid.
  const std::vector<Rect> menu = {
      {460, 380, 360, 72}, {460, 470, 360, 72}, {40, 620, 72, 72}, {1160, 620, 72, 72}};
  const std::vector<Rect> grid = {{0, 0, 500, 90}, {520, 0, 500, 90}, {0, 100, 500, 90}, {520, 100, 500, 90}};
  struct Case {
    const std::vector<Rect>* rects;
    std::size_t from;
    FocusMove move;
    std::optional<std::size_t> expected;
  };
  const Case cases[] = {
      {&menu, 0, FocusMove::Down, 1},  {&menu, 1, FocusMove::Up, 0},   {&menu, 2, FocusMove::Right, 3},
      {&menu, 3, FocusMove::Up, 1},    {&menu, 0, FocusMove::Up, 1},  // wraps to the bottom of its own column
      {&menu, 3, FocusMove::Right, 2},                                // wraps to the row's start
      {&grid, 0, FocusMove::Down, 2},  // straight down, not the nearer-looking diagonal
      {&grid, 0, FocusMove::Right, 1}, {&grid, 2, FocusMove::Down, 0},  // the last row leads to the first
      {&grid, 1, FocusMove::Left, 0},
  };
  for (const Case& c : cases)
    EXPECT_EQ(nearestInDirection(*c.rects, c.from, c.move), c.expected)
        << "from " << c.from << " move " << static_cast<int>(c.move);
  // A lone rectangle has no neighbour to wrap to, and the result is empty rather than its own
  // index.
  EXPECT_EQ(nearestInDirection({{0, 0, 10, 10}}, 0, FocusMove::Down), std::nullopt);
}

struct FocusTest : ::testing::Test {
  // Must stay declared before the two references below, which are initialised from it in
  // declaration order.
  Engine engine;
  Input& input = engine.service<Input>();
  FocusNavigator& focus = engine.service<FocusNavigator>();
  Object* canvas = nullptr;
  // Bottom to top: a window pushed later lies over the earlier ones.
  std::vector<FocusLayer> layers;
  // Names of the pressed buttons and backdrops in the order of the presses, repeats included.
  std::vector<std::string> clicks;

  void SetUp() override {
    engine.registerScene("Empty", [](Engine&, Object&) {});
    ASSERT_TRUE(engine.loadSceneNow("Empty"));
    canvas = &engine.activeScene()->root->addChild("Canvas");
    canvas->addComponent<Canvas>();
    // The source hands out a copy of the list on each call, so a test can change layers between
    // frames without registering it again.
    focus.setLayerSource([this] { return layers; });
  }
  // A full-canvas window; a modal one has a backdrop button of its own, which never takes the focus.
  Object& addWindow(std::string name, bool modal = false, bool ownsActionKey = false) {
    Object& o = canvas->addChild(name);
    o.setSize({kCanvasWidth, kCanvasHeight});
    // The backdrop's click records the window's own name, which tells it apart from a press on a
    // button inside the window. The name is captured by value because the parameter is gone when
    // the handler runs.
    if (modal) o.addComponent<Button>().setHandler("onWndClicked", [this, name] { clicks.push_back(name); });
    layers.push_back({&o, modal, ownsActionKey});
    return o;
  }
  Button& addButton(Object& parent, std::string name, Vec2 centre, Vec2 size = {200, 60}) {
    Object& o = parent.addChild(name);
    o.setPosition(centre);
    o.setSize(size);
    auto& button = o.addComponent<Button>();
    button.setHandler("on" + name, [this, name] { clicks.push_back(name); });
    return button;
  }
  void frame() { engine.frame(1 / 60.f); }
  // Both edges arrive before the frame runs, so a press must count even though the key is already
  // up when the frame looks at it. Each call advances the engine by exactly one frame.
  void key(Key k) {
    input.keyDown(k);
    input.keyUp(k);
    frame();
  }
  std::string focused() const { return focus.focused() ? focus.focused()->object().name() : "none"; }
};

// Going right from First reaches Close because it is the one usable button further right. Going
// left from there picks First over Second, since y 300 is closer to 40 than y 400 is.
TEST_F(FocusTest, StartsOnTheFirstShownInteractableButtonAndSkipsTheOthers) {
  Object& window = addWindow("Menu");
  addButton(window, "Close", {1200, 40}).back = true;  // above the others, yet not where the focus starts
  addButton(window, "Hidden", {640, 100}).object().setActive(false);
  addButton(window, "Locked", {640, 200}).interactable = false;
  addButton(window, "First", {640, 300});
  addButton(window, "Second", {640, 400});
  frame();
  EXPECT_EQ(focused(), "First");
  key(Key::Down);
  EXPECT_EQ(focused(), "Second");
  key(Key::S);  // wraps past the skipped ones
  EXPECT_EQ(focused(), "First");
  key(Key::Right);
  EXPECT_EQ(focused(), "Close");
  key(Key::Left);
  EXPECT_EQ(focused(), "First");
  EXPECT_TRUE(clicks.empty());
}

// Losing the focus works the same for a disabled button and a hidden one. From Plus, Minus is 200
// away and Buy 250, so Minus wins; from Minus, Buy is about 320 away and Item about 424.
TEST_F(FocusTest, FocusedButtonThatGoesAwayHandsTheFocusToItsNearestNeighbour) {
  Object& window = addWindow("Shop");
  addButton(window, "Item", {200, 100});
  Button& minus = addButton(window, "Minus", {500, 400}, {80, 60});
  Button& plus = addButton(window, "Plus", {700, 400}, {80, 60});
  addButton(window, "Buy", {700, 650});
  frame();
  key(Key::Down);
  key(Key::Right);
  ASSERT_EQ(focused(), "Plus");
  plus.interactable = false;  // the count reached its top
  frame();
  EXPECT_EQ(focused(), "Minus");
  minus.object().setActive(false);
  frame();
  EXPECT_EQ(focused(), "Buy");
}

TEST_F(FocusTest, ActionKeyPressesTheFocusedButtonThroughTheTapPath) {
  Object& window = addWindow("Menu");
  addButton(window, "New", {640, 300});
  addButton(window, "Old", {640, 400});
  frame();
  key(Key::Down);
  input.keyDown(Key::Return);
  input.keyUp(Key::Return);
  frame();
  EXPECT_EQ(clicks, (std::vector<std::string>{"Old"}));
  // Key presses leave the same record as a pointer tap, so code that reads the last tap need not
  // tell them apart.
  ASSERT_TRUE(input.lastTapResult());
  EXPECT_EQ(input.lastTapResult()->buttonName, "Old");
}

// What the frame's handlers see of the action key.
struct ActionProbe : Component {
  // Adds one entry per frame, so the position in the list tells which frame saw the key.
  void update(float) override { seen.push_back(engine()->service<Input>().actionWentDown()); }
  std::vector<bool> seen;
};

TEST_F(FocusTest, ActionKeyIsUsedUpByAPressButKeptByAWindowThatReadsItItself) {
  auto& probe = engine.activeScene()->root->addChild("Probe").addComponent<ActionProbe>();
  Object& menu = addWindow("Menu");
  addButton(menu, "New", {640, 300});
  frame();
  key(Key::Space);
  Object& dialogue = addWindow("Dialogue", true, true);
  addButton(dialogue, "Portrait", {640, 300});
  frame();
  key(Key::Space);
  EXPECT_EQ(clicks, (std::vector<std::string>{"New"}));
  // The four entries are the opening frame, the Space that pressed New, the frame showing the
  // dialogue, and the Space the dialogue keeps. The second is false because the press was used up
  // before updates ran; the last is true and Portrait stays unpressed.
  EXPECT_EQ(probe.seen, (std::vector<bool>{false, false, false, true}));
}

// The search for a back button goes down from the page to the menu because the page is not modal.
// Both keys leave the menu in place here, so the same button is pressed twice.
TEST_F(FocusTest, BackKeysPressTheBackButtonOfTheTopmostWindowThatHasOne) {
  Object& menu = addWindow("Menu", true);
  addButton(menu, "Tab", {640, 100});
  addButton(menu, "CloseMenu", {1200, 60}).back = true;
  Object& page = addWindow("Page");  // a page over the menu, without a back button of its own
  addButton(page, "Save", {640, 300});
  frame();
  EXPECT_EQ(focused(), "Save");
  key(Key::Escape);
  key(Key::GamepadB);
  EXPECT_EQ(clicks, (std::vector<std::string>{"CloseMenu", "CloseMenu"}));
  // The page's buttons and the menu's are one set: up from the page reaches the menu's tabs.
  key(Key::Up);
  EXPECT_EQ(focused(), "Tab");
}

TEST_F(FocusTest, PopUpThatClosesOnATapAnywhereClosesOnTheActionOrBackKey) {
  Object& menu = addWindow("Menu");
  addButton(menu, "Tab", {640, 60});
  addWindow("ItemGained", true);
  frame();
  key(Key::Return);
  key(Key::Backspace);
  EXPECT_EQ(clicks, (std::vector<std::string>{"ItemGained", "ItemGained"}));
  // With the action key owned by the window, Return no longer reaches the backdrop and the count
  // stays at two.
  layers.back().ownsActionKey = true;
  key(Key::Return);
  EXPECT_EQ(clicks.size(), 2u);
}

TEST_F(FocusTest, ModalWindowCoversWhatLiesBeneath) {
  Object& menu = addWindow("Menu");
  addButton(menu, "Tab", {640, 60});
  addButton(menu, "Close", {1200, 60}).back = true;
  Object& help = addWindow("Help", true);
  // Without a click handler the backdrop has nothing to press, yet the window stays modal: the
  // menu's Close button must not answer Escape from beneath it.
  help.getComponent<Button>()->onClick = nullptr;  // a backdrop that only stops taps
  frame();
  EXPECT_EQ(focused(), "none");
  key(Key::Space);
  key(Key::Escape);
  key(Key::Up);
  EXPECT_TRUE(clicks.empty());
  // A window counts as open even when nothing in it can hold the focus.
  EXPECT_TRUE(focus.windowOpen());
  help.setActive(false);
  frame();
  EXPECT_EQ(focused(), "Tab");
}

TEST_F(FocusTest, CoveredWindowGetsItsFocusBackAndAClosedOneForgetsIt) {
  Object& settings = addWindow("Settings");
  addButton(settings, "Save", {640, 200});
  addButton(settings, "Load", {640, 300});
  Object& saves = addWindow("Saves", true);
  // A layer may be listed while its object is inactive; it then neither covers the settings nor
  // takes the keys.
  saves.setActive(false);
  addButton(saves, "Slot", {640, 300});
  frame();
  key(Key::Down);
  EXPECT_EQ(focused(), "Load");
  saves.setActive(true);
  frame();
  EXPECT_EQ(focused(), "Slot");
  addWindow("Notice");  // shown above, but without buttons it takes no keys
  frame();
  EXPECT_EQ(focused(), "Slot");
  saves.setActive(false);
  frame();
  EXPECT_EQ(focused(), "Load");
  // Being hidden for one frame is what makes the settings forget Load, so they start over on Save.
  // While merely covered they kept it.
  settings.setActive(false);
  frame();
  settings.setActive(true);
  frame();
  EXPECT_EQ(focused(), "Save");
}

TEST_F(FocusTest, WindowTakesTheKeysWhileItHasAShownButtonAndLeavesThemWhenItHasNone) {
  Object& settings = addWindow("Settings");
  addButton(settings, "Save", {640, 200});
  Object& notice = addWindow("Notice");
  Object& ok = notice.addChild("Ok");
  ok.setPosition({640, 500});
  ok.setSize({200, 60});
  struct Step {
    const char* what;
    std::function<void()> change;
    Object* layer;  // the window that has the focus afterwards
  };
  // The steps build on one another and must run in this order: each starts from the tree the one
  // before it left. They cover the ways a layer can gain or lose its last shown button.
  const Step steps[] = {
      {"no button yet", [] {}, &settings},
      {"the notice becomes a question", [&] { ok.addComponent<Button>().setHandler("onOk", [] {}); },
       &notice},
      {"its button hidden", [&] { ok.setActive(false); }, &settings},
      {"shown again", [&] { ok.setActive(true); }, &notice},
      {"moved to the settings", [&] { ok.setParent(settings); }, &settings},
      {"a new one added",
       [&] {
         addButton(notice, "Retry", {640, 600});
       },
       &notice},
      {"that one destroyed", [&] { notice.child("Retry")->destroyImmediate(); }, &settings},
  };
  for (const Step& step : steps) {
    step.change();
    frame();
    EXPECT_EQ(focus.focusedLayer(), step.layer) << step.what;
  }
}

TEST_F(FocusTest, HeldStickMovesOnceThenRepeatsAfterADelay) {
  Object& list = addWindow("List");
  for (int i = 0; i < 8; ++i) addButton(list, "Row" + std::to_string(i), {640, 40.f + 80 * i});
  frame();
  // Negative y on the stick means down.
  input.setAxisOverride(0, -1);
  frame();
  EXPECT_EQ(focused(), "Row1");
  // Just short of the delay: still one step.
  for (int i = 0; i < 22; ++i) frame();
  EXPECT_EQ(focused(), "Row1");
  // 22 held frames are about 0.37 s and 25 are about 0.42 s, so the first repeat has to fall
  // between them. The next eight frames must bring exactly one more step.
  for (int i = 0; i < 3; ++i) frame();
  EXPECT_EQ(focused(), "Row2");
  for (int i = 0; i < 8; ++i) frame();
  EXPECT_EQ(focused(), "Row3");
  // A stick barely leaning is no direction; letting go and pushing again moves at once.
  input.setAxisOverride(0, -0.3f);
  // This frame has to run between the two settings, or the stick would seem to have been held all
  // along and the new push would wait for the repeat.
  frame();
  input.setAxisOverride(0, -1);
  frame();
  EXPECT_EQ(focused(), "Row4");
}

TEST_F(FocusTest, ListScrollsToKeepTheFocusInView) {
  Object& window = addWindow("Saves");
  Object& content = window.addChild("Content");
  content.setPosition({640, 300});
  content.setSize({600, 200});
  auto& scroll = content.addComponent<ScrollContent>();
  scroll.cellSize = {600, 100};
  // The cells get no positions here and share one handler name, so the focus has to tell them
  // apart as objects, by where the list lays them out.
  for (int i = 0; i < 5; ++i) {
    Object& cell = content.addChild("Slot" + std::to_string(i));
    cell.setSize({600, 100});
    cell.addComponent<Button>().setHandler("onItemClicked", [] {});
  }
  frame();
  for (int i = 0; i < 3; ++i) key(Key::Down);
  EXPECT_EQ(focused(), "Slot3");
  // The view is 200 high and Slot3 spans 300 to 400 in the list, so the smallest scroll that shows
  // it whole is 400 - 200 = 200.
  EXPECT_FLOAT_EQ(scroll.offset, 200);
  key(Key::Down);
  key(Key::Down);  // wraps to the top, which scrolls back
  EXPECT_EQ(focused(), "Slot0");
  EXPECT_FLOAT_EQ(scroll.offset, 0);
}

TEST_F(FocusTest, MouseHoverMovesTheFocus) {
  Object& window = addWindow("Menu");
  addButton(window, "New", {640, 300});
  addButton(window, "Old", {640, 400});
  frame();
  // The point lies off the button's centre but inside its area, x 540 to 740 and y 370 to 430.
  input.pointerHover({650, 395});
  frame();
  EXPECT_EQ(focused(), "Old");
  input.pointerHover({10, 10});  // over no button: the focus stays
  frame();
  EXPECT_EQ(focused(), "Old");
}

// The bar is left out of the layers, so its button is reached through the menu keys and not
// through the focus.
TEST_F(FocusTest, MenuKeysPressTheMenuButtonOnlyWhileNoWindowIsOpen) {
  Object& bar = canvas->addChild("Bar");  // a bar the game does not count as a window
  addButton(bar, "Menu", {1200, 40}).opensMenu = true;
  key(Key::Escape);
  key(Key::GamepadStart);
  EXPECT_EQ(clicks, (std::vector<std::string>{"Menu", "Menu"}));
  addWindow("Dialogue", true, true);
  key(Key::Escape);
  // Neither the menu button nor the dialogue's own backdrop was pressed by Escape.
  EXPECT_EQ(clicks.size(), 2u);
}

}  // namespace
