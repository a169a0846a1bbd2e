/*
 * Feeds the engine's input service as a front end would, with raw SDL events or direct calls such
 * as keyDown, pointerDown and tapAt, and checks what game code then sees. Most cases follow one
 * cycle: feed input between frames, run a frame, then read axes, probe records, click counters or
 * the last tap result. The frame is needed because fed input waits for the next one. The base
 * fixture gives an engine with an empty scene and one canvas, and the joystick fixture adds a
 * stick with a knob to it. Key names and the stick curve are plain functions, tested without an
 * engine.
 */
#include "engine/input.h"

#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include "engine/engine.h"
#include "engine/joystick.h"
#include "engine/layout.h"
#include "engine/widgets.h"

using namespace engine;

namespace {

// Records what the game would see of a key during each update.
struct KeyProbe : Component {
  explicit KeyProbe(Key key) : key(key) {}
  void update(float) override {
    // Reads from inside the update pass, because a read between frames can differ: wentDown is
    // already cleared once the frame has ended.
    Input& input = engine()->service<Input>();
    seen.push_back({input.wentDown(key), input.isHeld(key), input.actionWentDown()});
  }
  struct Frame {
    // action does not depend on the probed key. The cases below expect it for Space, Return and
    // GamepadA, but not for Up.
    bool wentDown, held, action;
    // Lets EXPECT_EQ compare whole histories, so a surplus or missing frame fails as well as a
    // wrong flag.
    friend bool operator==(const Frame&, const Frame&) = default;
  };
  Key key;
  std::vector<Frame> seen;
};

struct InputTest : ::testing::Test {
  Engine engine;
  // Must stay declared after engine: members are initialised in declaration order, and this one
  // calls into the engine.
  Input& input = engine.service<Input>();
  // Not owned: the object belongs to the scene tree.
  Object* canvas = nullptr;

  void SetUp() override {
    // The scene must be registered before it is loaded by name. Its builder adds nothing, so the
    // tests know everything in the tree.
    engine.registerScene("Empty", [](Engine&, Object&) {});
    ASSERT_TRUE(engine.loadSceneNow("Empty"));
    canvas = &addCanvas("Canvas", 0);
  }
  Object& sceneRoot() { return *engine.activeScene()->root; }
  Object& addCanvas(std::string name, int sortOrder) {
    Object& o = sceneRoot().addChild(std::move(name));
    o.addComponent<Canvas>().sortOrder = sortOrder;
    return o;
  }
  // A button centred at `centre` with the given size that counts its clicks.
  Button& addButton(Object& parent, std::string name, Vec2 centre, Vec2 size, int& clicks) {
    // The object is parented before it is placed, because setPosition takes a scene position and
    // the matching local one depends on the parent. The handler keeps a reference to clicks, so
    // the counter must outlive the last frame that can click the button.
    Object& o = parent.addChild(std::move(name));
    o.setPosition(centre);
    o.setSize(size);
    auto& button = o.addComponent<Button>();
    button.setHandler("onClicked", [&clicks] { ++clicks; });
    return button;
  }
  void frame() { engine.frame(1 / 60.f); }
};

// The braces zero the whole event, so fields a test does not set have a known value. A non-zero
// repeat marks an automatic repeat of a held key.
SDL_Event keyEvent(Uint32 type, SDL_Scancode code, Uint8 repeat = 0) {
  SDL_Event e{};
  e.type = type;
  e.key.keysym.scancode = code;
  e.key.repeat = repeat;
  return e;
}

// Uses the same device id as controllerButton, so stick and button events appear to come from one
// controller.
SDL_Event controllerAxis(Uint8 axis, Sint16 value) {
  SDL_Event e{};
  e.type = SDL_CONTROLLERAXISMOTION;
  e.caxis.which = 7;
  e.caxis.axis = axis;
  e.caxis.value = value;
  return e;
}

SDL_Event controllerButton(Uint32 type, Uint8 button) {
  SDL_Event e{};
  e.type = type;
  e.cbutton.which = 7;
  e.cbutton.button = button;
  return e;
}

// The default which stands for an ordinary mouse. Passing SDL_TOUCH_MOUSEID marks the event as one
// SDL made from a touch.
SDL_Event mouseButton(Uint32 type, int x, int y, Uint32 which = 0) {
  SDL_Event e{};
  e.type = type;
  e.button.which = which;
  e.button.button = SDL_BUTTON_LEFT;
  e.button.x = x;
  e.button.y = y;
  return e;
}

TEST(KeyNames, ConsoleNamesAreCaseInsensitive) {
  // "spac" and "spacebar" check that the whole name must match, neither a prefix nor an extension
  // of it. Return has two accepted names.
  struct Case {
    const char* name;
    Key key;
  } cases[] = {{"space", Key::Space}, {"RETURN", Key::Return}, {"enter", Key::Return},
               {"Up", Key::Up},       {"escape", Key::Escape}, {"pad_a", Key::GamepadA},
               {"f11", Key::F11},     {"", Key::Unknown},      {"spacebar", Key::Unknown},
               {"spac", Key::Unknown}};
  for (const auto& c : cases) EXPECT_EQ(keyFromName(c.name), c.key) << c.name;
}

TEST_F(InputTest, WentDownLastsOneFrameAndTakesEffectInTheNextFrame) {
  auto& probe = sceneRoot().addChild("Probe").addComponent<KeyProbe>(Key::Space);
  input.keyDown(Key::Space);
  EXPECT_FALSE(input.isHeld(Key::Space)) << "fed between frames, seen only from the next one";
  frame();
  // No event is fed between these two frames, so the second one must show the key as held but no
  // longer as just pressed.
  frame();
  input.keyUp(Key::Space);
  frame();
  EXPECT_EQ(probe.seen,
            (std::vector<KeyProbe::Frame>{{true, true, true}, {false, true, false}, {false, false, false}}));
  EXPECT_FALSE(input.wentDown(Key::Space)) << "cleared at the end of the frame";
}

TEST_F(InputTest, KeyRepeatNeverCountsAsWentDown) {
  auto& probe = sceneRoot().addChild("Probe").addComponent<KeyProbe>(Key::Return);
  input.handleSdlEvent(keyEvent(SDL_KEYDOWN, SDL_SCANCODE_RETURN));
  frame();
  // The repeat flag is set here, so the event must leave the key held without reporting a new
  // press.
  input.handleSdlEvent(keyEvent(SDL_KEYDOWN, SDL_SCANCODE_RETURN, 1));
  frame();
  // A second down without an up (a repeat fed by hand, as the console could) is no new press either.
  input.keyDown(Key::Return);
  frame();
  EXPECT_EQ(probe.seen,
            (std::vector<KeyProbe::Frame>{{true, true, true}, {false, true, false}, {false, true, false}}));
}

TEST_F(InputTest, PressAndReleaseBetweenFramesStillShowsForOneFrame) {
  auto& probe = sceneRoot().addChild("Probe").addComponent<KeyProbe>(Key::Up);
  input.keyDown(Key::Up);
  // The release arrives before any frame has seen the press. Applying it at once would lose the
  // tap, so the key still counts as down and held for one frame.
  input.keyUp(Key::Up);
  frame();
  // Unlike wentDown, the axis keeps the frame's value after the frame ends, until the next one
  // recomputes it.
  EXPECT_EQ(input.axis("Vertical"), 1);
  frame();
  EXPECT_EQ(probe.seen, (std::vector<KeyProbe::Frame>{{true, true, false}, {false, false, false}}));
  EXPECT_EQ(input.axis("Vertical"), 0);
}

TEST_F(InputTest, GamepadButtonAIsTheActionKey) {
  auto& probe = sceneRoot().addChild("Probe").addComponent<KeyProbe>(Key::GamepadA);
  input.handleSdlEvent(controllerButton(SDL_CONTROLLERBUTTONDOWN, SDL_CONTROLLER_BUTTON_A));
  frame();
  input.handleSdlEvent(controllerButton(SDL_CONTROLLERBUTTONUP, SDL_CONTROLLER_BUTTON_A));
  frame();
  EXPECT_EQ(probe.seen, (std::vector<KeyProbe::Frame>{{true, true, true}, {false, false, false}}));
}

TEST_F(InputTest, FocusLossReleasesHeldKeys) {
  input.keyDown(Key::Right);
  frame();
  SDL_Event e{};
  e.type = SDL_WINDOWEVENT;
  e.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
  // After focus is lost the key-up goes to another window. Without a release here, Right would
  // stay held and the axis would stay at 1.
  input.handleSdlEvent(e);
  frame();
  EXPECT_FALSE(input.isHeld(Key::Right));
  EXPECT_EQ(input.axis("Horizontal"), 0);
}

TEST_F(InputTest, KeyboardAxesCombineArrowsAndWasdInTheUnitCircle) {
  // Right with W gives (1, 1), whose length is about 1.414. Scaled back to length 1, each part
  // becomes sqrt(0.5), about 0.707, so diagonals are no faster than straight moves.
  struct Case {
    std::vector<Key> keys;
    float h, v;
  } cases[] = {
      {{Key::Right}, 1, 0},
      {{Key::A}, -1, 0},
      {{Key::Up}, 0, 1},
      {{Key::S}, 0, -1},
      {{Key::Left, Key::A}, -1, 0},  // two keys for one direction do not add up
      {{Key::Left, Key::D}, 0, 0},
      {{Key::Right, Key::W}, std::sqrt(0.5f), std::sqrt(0.5f)},
  };
  for (const auto& c : cases) {
    for (Key k : c.keys) input.keyDown(k);
    frame();
    EXPECT_FLOAT_EQ(input.axis("Horizontal"), c.h);
    EXPECT_FLOAT_EQ(input.axis("Vertical"), c.v);
    // Releasing the keys and running a frame returns the axes to neutral, so no case inherits keys
    // from the one before.
    for (Key k : c.keys) input.keyUp(k);
    frame();
  }
}

TEST_F(InputTest, OverrideHoldsTheAxesAndReplacesOtherSources) {
  input.keyDown(Key::Left);
  // (1, 1) lies outside the unit circle, so it is scaled to about (0.707, 0.707). Left is held
  // meanwhile and must not pull the result down.
  input.setAxisOverride(1, 1);
  EXPECT_EQ(input.axis("Horizontal"), 0) << "takes effect in the next frame";
  frame();
  EXPECT_FLOAT_EQ(input.axes().length(), 1);
  EXPECT_FLOAT_EQ(input.axis("Horizontal"), std::sqrt(0.5f));
  // The length is about 0.56, inside the circle, so the values come through unscaled. The second
  // frame shows that the override lasts until it is cleared.
  input.setAxisOverride(0.5f, -0.25f);
  frame();
  frame();
  EXPECT_FLOAT_EQ(input.axis("Horizontal"), 0.5f);
  EXPECT_FLOAT_EQ(input.axis("Vertical"), -0.25f);
  input.clearAxisOverride();
  frame();
  EXPECT_EQ(input.axis("Horizontal"), -1) << "the held key shows again";
}

TEST_F(InputTest, UnknownAxisReadsZeroAndWarnsOnce) {
  frame();
  EXPECT_EQ(input.axis("Jump"), 0);
  EXPECT_EQ(input.axis("Jump"), 0);
  int warnings = 0;
  // The find comparison adds 1 for each log line that mentions the name, so two reads of the axis
  // must leave one such line.
  for (const auto& line : engine.log().lines()) warnings += line.find("Jump") != std::string::npos;
  EXPECT_EQ(warnings, 1);
}

TEST(StickMapping, DeadZoneInvertedYAndUnitCircle) {
  // (5000, -5000) has a length of about 7071, and it is this length that counts, not each
  // coordinate. The range is lopsided, -32768 to 32767, yet both ends must read as full
  // deflection. A full diagonal is cut back to length 1, about 0.707 on each axis.
  struct Case {
    int x, y;
    float h, v;
  } cases[] = {
      {0, 0, 0, 0},      {5000, -5000, 0, 0},  // inside the (radial) dead zone
      {32767, 0, 1, 0},  {-32768, 0, -1, 0},
      {0, -32768, 0, 1},  // SDL's y points down
      {0, 32767, 0, -1}, {32767, 32767, std::sqrt(0.5f), -std::sqrt(0.5f)},
  };
  for (const auto& c : cases) {
    Vec2 v = stickToAxes(c.x, c.y);
    EXPECT_NEAR(v.x, c.h, 1e-5) << c.x << "," << c.y;
    EXPECT_NEAR(v.y, c.v, 1e-5) << c.x << "," << c.y;
  }
  // Past the dead zone the output grows from zero, without a jump.
  Vec2 justOut = stickToAxes(8300, 0);
  // Dividing by the full range would give 8300 / 32767, about 0.25. A result below 0.01 shows that
  // the scale starts at the edge of the dead zone.
  EXPECT_GT(justOut.x, 0);
  EXPECT_LT(justOut.x, 0.01f);
  EXPECT_LT(stickToAxes(16000, 0).x, stickToAxes(24000, 0).x);
}

TEST_F(InputTest, ControllerStickAndDpadFeedTheAxes) {
  input.handleSdlEvent(controllerAxis(SDL_CONTROLLER_AXIS_LEFTY, -32768));
  frame();
  EXPECT_FLOAT_EQ(input.axis("Vertical"), 1);
  EXPECT_EQ(input.axis("Horizontal"), 0);
  // No new event comes for the vertical axis, so its last value must be remembered. Together they
  // make (-1, 1), which scales to -0.707 horizontally.
  input.handleSdlEvent(controllerAxis(SDL_CONTROLLER_AXIS_LEFTX, -32768));
  frame();
  EXPECT_FLOAT_EQ(input.axes().length(), 1);
  EXPECT_FLOAT_EQ(input.axis("Horizontal"), -std::sqrt(0.5f));
  // Both stick axes are centred first, so the result below can come from the d-pad alone.
  input.handleSdlEvent(controllerAxis(SDL_CONTROLLER_AXIS_LEFTX, 0));
  input.handleSdlEvent(controllerAxis(SDL_CONTROLLER_AXIS_LEFTY, 0));
  input.handleSdlEvent(controllerButton(SDL_CONTROLLERBUTTONDOWN, SDL_CONTROLLER_BUTTON_DPAD_RIGHT));
  frame();
  EXPECT_EQ(input.axes(), (Vec2{1, 0}));
  input.handleSdlEvent(controllerButton(SDL_CONTROLLERBUTTONUP, SDL_CONTROLLER_BUTTON_DPAD_RIGHT));
  frame();
  EXPECT_EQ(input.axes(), (Vec2{0, 0}));
}

TEST_F(InputTest, TapReachesTheTopmostButtonAtTheNextFrame) {
  int lower = 0, upper = 0;
  // Lower covers x from 50 to 150 and Upper from 100 to 200, so a tap at 130 hits both. Upper was
  // added later and lies on top.
  addButton(*canvas, "Lower", {100, 100}, {100, 100}, lower);
  addButton(*canvas, "Upper", {150, 100}, {100, 100}, upper);
  input.tapAt({130, 100});
  EXPECT_EQ(upper, 0) << "taps wait for the next frame";
  frame();
  EXPECT_EQ(upper, 1);
  EXPECT_EQ(lower, 0);
  // Stops the test here, since the lines below dereference the result.
  ASSERT_TRUE(input.lastTapResult());
  EXPECT_EQ(input.lastTapResult()->buttonName, "Upper");
  EXPECT_TRUE(input.lastTapResult()->clicked);

  input.tapAt({60, 100});  // only the lower one is there
  frame();
  EXPECT_EQ(lower, 1);

  input.tapAt({600, 600});  // nothing there
  frame();
  // A tap that hits nothing still replaces the last result, now with an empty button.
  EXPECT_FALSE(input.lastTapResult()->button);
  EXPECT_EQ(lower + upper, 2);
}

TEST_F(InputTest, HigherCanvasWinsOverTreeOrderAndWorldButtonsTakeNoTaps) {
  int front = 0, back = 0, world = 0;
  // Overlay comes before Later in the tree, so tree order alone would put Back on top. Sort order
  // 5 against 0 must decide instead.
  Object& overlay = addCanvas("Overlay", 5);
  addButton(overlay, "Front", {100, 100}, {50, 50}, front);
  addButton(addCanvas("Later", 0), "Back", {100, 100}, {50, 50}, back);
  // Its parent is the scene root, so no canvas lies above it in the tree, and a tap at its centre
  // must not reach it.
  addButton(sceneRoot(), "WorldButton", {300, 300}, {50, 50}, world);
  input.tapAt({100, 100});
  // Both taps wait for the same frame. The count of 1 for Front shows that the second does not
  // overwrite the first.
  input.tapAt({300, 300});
  frame();
  EXPECT_EQ(front, 1);
  EXPECT_EQ(back, 0);
  EXPECT_EQ(world, 0);
}

TEST_F(InputTest, HiddenButtonsLetTapsThroughNonInteractableOnesSwallowThem) {
  int lower = 0, upper = 0;
  addButton(*canvas, "Lower", {100, 100}, {100, 100}, lower);
  Button& upperButton = addButton(*canvas, "Upper", {100, 100}, {100, 100}, upper);

  upperButton.object().setActive(false);
  input.tapAt({100, 100});
  frame();
  EXPECT_EQ(lower, 1);
  // buttonAt runs the hit test directly, without a frame and without clicking.
  EXPECT_EQ(input.buttonAt({100, 100})->object().name(), "Lower");

  // A parent hidden hides the button too.
  upperButton.object().setActive(true);
  canvas->setActive(false);
  input.tapAt({100, 100});
  frame();
  // The sum is still 1 from the first tap, so hiding the canvas stopped both buttons.
  EXPECT_EQ(lower + upper, 1);
  EXPECT_EQ(input.buttonAt({100, 100}), nullptr);
  canvas->setActive(true);

  // Unlike a hidden button, a disabled one is still found by the hit test. It becomes the tap's
  // target, with clicked left false, and the button beneath gets nothing.
  upperButton.interactable = false;
  input.tapAt({100, 100});
  frame();
  EXPECT_EQ(lower, 1) << "the disabled button above swallows the tap";
  EXPECT_EQ(upper, 0);
  EXPECT_EQ(input.lastTapResult()->button.get(), &upperButton);
  EXPECT_FALSE(input.lastTapResult()->clicked);
  EXPECT_EQ(input.buttonAt({100, 100}), &upperButton);
}

TEST_F(InputTest, AlphaThresholdLetsTapsThroughTransparentParts) {
  int lower = 0, upper = 0;
  addButton(*canvas, "Lower", {100, 100}, {100, 100}, lower);
  Button& upperButton = addButton(*canvas, "Upper", {100, 100}, {100, 100}, upper);
  // 2x1 picture: transparent left pixel, opaque right pixel.
  auto sprite =
      std::make_shared<Sprite>(2, 1, std::vector<std::uint8_t>{0, 0, 0, 0, 255, 255, 255, 255}, "half");
  // The picture sits on the button's own object, where the hit test can check its alpha at the
  // tapped point.
  auto& image = upperButton.object().addComponent<Image>();
  image.setSprite(sprite, "Generated/half");
  image.alphaHitThreshold = 0.5f;

  // The button covers x from 50 to 150 and the picture is stretched over it, so each pixel fills
  // 50 units. 70 falls on the transparent half and 130 on the opaque one.
  input.tapAt({70, 100});
  frame();
  EXPECT_EQ(lower, 1);
  EXPECT_EQ(upper, 0);
  input.tapAt({130, 100});
  frame();
  EXPECT_EQ(upper, 1);
  EXPECT_EQ(lower, 1);

  image.alphaHitThreshold = 0;  // without a threshold the whole rectangle counts
  input.tapAt({70, 100});
  frame();
  EXPECT_EQ(upper, 2);
}

TEST_F(InputTest, ClickHandlerThatDestroysItsButtonLeavesAReadableResult) {
  Object& window = canvas->addChild("Window");
  Object& close = window.addChild("Btn_Close");
  close.setPosition({20, 20});
  close.setSize({40, 40});
  // The handler destroys the parent, and with it the button whose click is still being handled.
  close.addComponent<Button>().setHandler("onBtnCloseClicked", [&window] { window.destroyImmediate(); });
  input.tapAt({20, 20});
  frame();
  ASSERT_TRUE(input.lastTapResult());
  // The name is stored in the result itself, so it can be read after the button is gone, while the
  // button reference turns empty.
  EXPECT_EQ(input.lastTapResult()->buttonName, "Btn_Close");
  EXPECT_FALSE(input.lastTapResult()->button);
  EXPECT_EQ(canvas->child("Window"), nullptr);
}

TEST_F(InputTest, TouchUsesTheFrontEndMappingAndSynthesisedMouseIsIgnored) {
  int clicks = 0;
  addButton(*canvas, "B", {640, 360}, {20, 20}, clicks);
  // The finger at (0.5, 0.5) maps to 0.5 * 1000 + 140 = 640 and 0.5 * 720 = 360, the centre of the
  // button.
  input.setTouchToCanvas([](float nx, float ny) { return Vec2{nx * 1000 + 140, ny * 720}; });
  SDL_Event finger{};
  finger.type = SDL_FINGERDOWN;
  finger.tfinger.touchId = 1;
  finger.tfinger.fingerId = 3;
  finger.tfinger.x = 0.5f;
  finger.tfinger.y = 0.5f;
  input.handleSdlEvent(finger);
  finger.type = SDL_FINGERUP;
  input.handleSdlEvent(finger);
  // SDL echoes the touch as a mouse press: it must not tap a second time.
  input.handleSdlEvent(mouseButton(SDL_MOUSEBUTTONDOWN, 640, 360, SDL_TOUCH_MOUSEID));
  frame();
  EXPECT_EQ(clicks, 1);
  // An ordinary mouse press at the same place does count, and its coordinates do not go through
  // the touch mapping.
  input.handleSdlEvent(mouseButton(SDL_MOUSEBUTTONDOWN, 640, 360));
  input.handleSdlEvent(mouseButton(SDL_MOUSEBUTTONUP, 640, 360));
  frame();
  EXPECT_EQ(clicks, 2);
}

struct JoystickTest : InputTest {
  OnScreenJoystick* stick = nullptr;
  Object* knob = nullptr;
  void SetUp() override {
    // The base step must run first, because it creates the canvas that the stick is added to.
    InputTest::SetUp();
    Object& o = canvas->addChild("Stick");
    o.setPosition({200, 500});
    // The stick takes presses from x 100 to 300 and y 400 to 600, a larger area than the 50 units
    // of travel set below.
    o.setSize({200, 200});
    stick = &o.addComponent<OnScreenJoystick>();
    stick->radius = 50;
    knob = &o.addChild("Knob");
  }
};

TEST_F(JoystickTest, DragGivesOffsetOverRadiusClampedWithUpPositive) {
  input.pointerDown(1, {210, 510});  // off-centre: the press point is the origin
  frame();
  EXPECT_EQ(input.axes(), (Vec2{0, 0}));
  // 25 units right of the press point, over a radius of 50, gives 0.5. The knob moves by the same
  // 25, but from the stick's centre: 200 + 25 = 225.
  input.pointerMove(1, {235, 510});
  frame();
  EXPECT_FLOAT_EQ(input.axis("Horizontal"), 0.5f);
  EXPECT_FLOAT_EQ(input.axis("Vertical"), 0);
  EXPECT_EQ(knob->position(), (Vec2{225, 500}));

  // The offset is -100 because y grows downwards. Over 50 that is 2 upwards, clamped to 1, and the
  // knob stops 50 units above the centre, at 450.
  input.pointerMove(1, {210, 410});  // 100 px up: twice the radius
  frame();
  EXPECT_FLOAT_EQ(input.axis("Vertical"), 1);
  EXPECT_FLOAT_EQ(input.axis("Horizontal"), 0);
  EXPECT_EQ(knob->position(), (Vec2{200, 450}));

  // The offset (100, 100) gives (2, 2), cut to length 1. The vertical part is negative because the
  // drag goes down.
  input.pointerMove(1, {310, 610});  // far down-right: clamped to the unit circle
  frame();
  EXPECT_NEAR(input.axis("Horizontal"), std::sqrt(0.5f), 1e-6);
  EXPECT_NEAR(input.axis("Vertical"), -std::sqrt(0.5f), 1e-6);

  input.pointerUp(1, {310, 610});
  frame();
  EXPECT_EQ(input.axes(), (Vec2{0, 0}));
  EXPECT_EQ(knob->position(), (Vec2{200, 500}));
  EXPECT_FALSE(stick->held());
}

TEST_F(JoystickTest, MouseDragsItAndPressesOutsideDoNothing) {
  SDL_Event motion{};
  motion.type = SDL_MOUSEMOTION;
  // The held left button is part of the motion event, as SDL reports it during a drag.
  motion.motion.state = SDL_BUTTON_LMASK;
  motion.motion.x = 400;
  motion.motion.y = 500;
  input.handleSdlEvent(mouseButton(SDL_MOUSEBUTTONDOWN, 350, 500));  // outside the 200x200 rectangle
  input.handleSdlEvent(motion);
  frame();
  EXPECT_FALSE(stick->held());
  EXPECT_EQ(input.axes(), (Vec2{0, 0}));
  // Ends the first press, so the next one starts a new drag.
  input.handleSdlEvent(mouseButton(SDL_MOUSEBUTTONUP, 400, 500));

  input.handleSdlEvent(mouseButton(SDL_MOUSEBUTTONDOWN, 200, 500));
  // 170 - 200 = -30, and over the radius of 50 that is -0.6.
  motion.motion.x = 170;
  input.handleSdlEvent(motion);
  frame();
  EXPECT_FLOAT_EQ(input.axis("Horizontal"), -0.6f);
  input.handleSdlEvent(mouseButton(SDL_MOUSEBUTTONUP, 170, 500));
  frame();
  EXPECT_EQ(input.axes(), (Vec2{0, 0}));
}

TEST_F(JoystickTest, HidingItWhileHeldReleasesIt) {
  input.pointerDown(1, {200, 500});
  input.pointerMove(1, {250, 500});
  frame();
  // Proves the stick was really held. Otherwise the zeros below would show nothing.
  ASSERT_FLOAT_EQ(input.axis("Horizontal"), 1);
  stick->object().setActive(false);
  frame();
  EXPECT_EQ(input.axes(), (Vec2{0, 0}));
  stick->object().setActive(true);
  // Pointer 1 never went up, so a bare move must not be enough to take hold again.
  input.pointerMove(1, {260, 500});  // the old drag no longer steers it
  frame();
  EXPECT_EQ(input.axes(), (Vec2{0, 0}));
}

TEST_F(JoystickTest, ALayoutElementCreatesIt) {
  Layouts& layouts = engine.service<Layouts>();
  ASSERT_TRUE(
      layouts.buildFromText(R"(<layout><object name="Pad" w="100" h="60"><OnScreenJoystick radius="40"/>
    </object></layout>)",
                            "pad.xml", *canvas))
      << layouts.lastError();
  auto* made = canvas->child("Pad")->getComponent<OnScreenJoystick>();
  ASSERT_NE(made, nullptr);
  EXPECT_EQ(made->radius, 40);
  // A negative radius must fail the whole build, since drag offsets are divided by the radius.
  EXPECT_FALSE(layouts.buildFromText(
      R"(<layout><object name="Bad"><OnScreenJoystick radius="-1"/></object></layout>)", "bad.xml", *canvas));
}

TEST_F(InputTest, WheelScrollsTheListUnderThePointerUnlessSomethingCoversIt) {
  Object& viewport = canvas->addChild("Viewport");
  viewport.setPosition({300, 300});
  viewport.setSize({200, 200});
  Object& content = viewport.addChild("Content");
  content.setSize({200, 200});
  auto& list = content.addComponent<ScrollContent>();
  // One row takes 50 + 10 = 60 units. Ten cells need 10 * 50 + 9 * 10 = 590, far more than the 200
  // of the viewport, so there is room to scroll.
  list.cellSize = {200, 50};
  list.spacing = {0, 10};
  int clicks = 0;
  // The cells are buttons, so the wheel must reach the list even with a button directly under the
  // pointer.
  for (int i = 0; i < 10; ++i) addButton(content, "Cell", {}, {200, 50}, clicks);
  frame();  // arranges the cells

  input.scrollAt({300, 300}, -1);  // over a cell, towards the end of the list
  frame();
  EXPECT_EQ(list.offset, 60);
  input.scrollAt({600, 300}, -1);  // beside the list
  frame();
  EXPECT_EQ(list.offset, 60);

  int backdrop = 0;
  // Covers x from 0 to 1280 and y from 0 to 720 on a higher canvas, and so lies over the list.
  addButton(addCanvas("Modal", 10), "Backdrop", {640, 360}, {1280, 720}, backdrop);
  // This scrolls back towards the start, so if it got through, the offset would change from 60.
  input.scrollAt({300, 300}, 1);
  frame();
  EXPECT_EQ(list.offset, 60) << "a modal backdrop keeps the wheel from the list beneath";
  EXPECT_EQ(clicks + backdrop, 0);
}

TEST_F(JoystickTest, TouchOnlyStickShowsAfterATouchAndHidesAfterKeysOrAPad) {
  stick->touchOnly = true;
  // Ring and knob each need an image, because hiding switches the images' visible flags and leaves
  // the objects active.
  auto& ring = stick->object().addComponent<Image>();
  auto& knobPicture = knob->addComponent<Image>();
  frame();
  EXPECT_FALSE(ring.visible);
  // Hidden, the mouse cannot grab it; a finger both shows it and holds it in the same press.
  input.pointerDown(Input::kMousePointer, {200, 500});
  input.pointerUp(Input::kMousePointer, {200, 500});
  frame();
  EXPECT_FALSE(ring.visible);
  input.pointerDown(7, {200, 500});
  frame();
  EXPECT_TRUE(stick->held());
  EXPECT_TRUE(ring.visible && knobPicture.visible);
  input.pointerUp(7, {200, 500});
  // The finger is lifted before the same frame, so the key press meets a stick that is no longer
  // held and can hide it.
  input.keyDown(Key::Left);
  frame();
  EXPECT_FALSE(ring.visible || knobPicture.visible);
  input.tapAt({900, 100});  // console taps count as fingers
  frame();
  EXPECT_TRUE(ring.visible);
  input.keyDown(Key::GamepadA);
  frame();
  EXPECT_FALSE(ring.visible);
}

}  // namespace
