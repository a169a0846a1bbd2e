/*
 * Tests drawing by looking at pixels: a scene is built, drawn offscreen, saved as a PNG and loaded
 * again, and single pixels or the bounds of the bright area are compared. Colours are flat and
 * rectangles fall on whole pixels, so the expected edges can be worked out by hand. Other tests
 * watch the return value of drawFrame, which tells whether anything was drawn, and the number of
 * cached text pictures. The last test takes the same path through a real window and is skipped
 * where none can be made.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <optional>

#include "engine/camera.h"
#include "engine/engine.h"
#include "engine/focus.h"
#include "engine/headless_renderer.h"
#include "engine/input.h"
#include "engine/resources.h"
#include "engine/sprite.h"
#include "engine/widgets.h"
#include "engine/window_renderer.h"

using engine::Color;
using engine::Engine;
using engine::HeadlessRenderer;
using engine::Image;
using engine::Object;
using engine::Sprite;
using engine::Text;
using engine::TextAlign;
using engine::Vec2;

namespace {

// White is a default-constructed colour; the tint cases rely on that being opaque white.
constexpr Color kRed{255, 0, 0, 255}, kBlue{0, 0, 255, 255}, kWhite{}, kBlack{0, 0, 0, 255};

// Builds the pixels row by row from the top, four bytes each, the same layout the screenshot
// reader below indexes.
std::shared_ptr<Sprite> picture(int w, int h, const std::function<Color(int, int)>& colourAt) {
  std::vector<std::uint8_t> rgba;
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      Color c = colourAt(x, y);
      rgba.insert(rgba.end(), {c.r, c.g, c.b, c.a});
    }
  return std::make_shared<Sprite>(w, h, std::move(rgba), "generated");
}

// A few equal pixels are enough, since an image stretches its sprite over its rectangle.
std::shared_ptr<Sprite> solid(Color c) {
  return picture(4, 4, [c](int, int) { return c; });
}

struct Box {
  int x, y, w, h;
  friend bool operator==(const Box&, const Box&) = default;
};

// A screenshot read back from its PNG.
struct Shot {
  // Null when the file could not be read back, so a test that wants a clear failure asserts it
  // before reading pixels.
  std::shared_ptr<Sprite> png;
  // The point must lie inside the picture. In a screenshot 1280 wide, (200, 150) starts at byte
  // (150 * 1280 + 200) * 4 = 768800.
  Color at(int x, int y) const {
    const auto* p = &png->rgba()[(static_cast<std::size_t>(y) * png->width() + x) * 4];
    return {p[0], p[1], p[2], p[3]};
  }
  // Bounding box of the pixels brighter than black, inside a search area.
  std::optional<Box> inkIn(Box area) const {
    // Starting values beyond any pixel, so the first bright one sets all four; x1 still at -1
    // afterwards means none was found.
    int x0 = INT32_MAX, y0 = INT32_MAX, x1 = -1, y1 = -1;
    for (int y = area.y; y < area.y + area.h; ++y)
      for (int x = area.x; x < area.x + area.w; ++x) {
        Color c = at(x, y);
        // The threshold lets a single full channel count as ink, 255 being above 150, while the
        // message screen's background, 18 + 18 + 24 = 60, does not.
        if (c.r + c.g + c.b < 150) continue;
        x0 = std::min(x0, x), y0 = std::min(y0, y), x1 = std::max(x1, x), y1 = std::max(y1, y);
      }
    if (x1 < 0) return std::nullopt;
    // Both ends are inclusive, hence the + 1: bright columns 300 to 499 give a width of 200.
    return Box{x0, y0, x1 - x0 + 1, y1 - y0 + 1};
  }
};

::testing::AssertionResult near(Color actual, Color expected, int tolerance = 2) {
  // A small tolerance absorbs rounding in scaling and blending. Alpha is left out of the
  // comparison.
  auto close = [&](int a, int b) { return std::abs(a - b) <= tolerance; };
  if (close(actual.r, expected.r) && close(actual.g, expected.g) && close(actual.b, expected.b))
    return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure()
         << "got (" << int(actual.r) << ", " << int(actual.g) << ", " << int(actual.b) << "), want ("
         << int(expected.r) << ", " << int(expected.g) << ", " << int(expected.b) << ")";
}

struct RenderTest : ::testing::Test {
  Engine engine;
  std::unique_ptr<HeadlessRenderer> renderer;
  Object* canvas = nullptr;
  std::filesystem::path folder;

  void SetUp() override {
    engine.log().setEcho(false);
    engine.registerScene("Test", [](Engine&, Object&) {});
    ASSERT_TRUE(engine.loadSceneNow("Test"));
    std::string error;
    renderer = HeadlessRenderer::create(error);
    ASSERT_TRUE(renderer) << error;
    canvas = &root().addChild("Canvas");
    canvas->addComponent<engine::Canvas>();
    // Process id and test name keep the folders apart when tests run side by side, as TearDown
    // deletes the whole folder.
    folder = std::filesystem::temp_directory_path() /
             ("render_test_" + std::to_string(::getpid()) + "_" +
              ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::create_directories(folder);
  }
  void TearDown() override { std::filesystem::remove_all(folder); }

  Object& root() { return *engine.activeScene()->root; }

  // Centres are in canvas pixels below a canvas, world units elsewhere.
  Image& addImage(Object& parent, Vec2 centre, Vec2 size, std::shared_ptr<const Sprite> sprite) {
    Object& o = parent.addChild("Image");
    o.setPosition(centre);
    o.setSize(size);
    auto& image = o.addComponent<Image>();
    image.setSprite(std::move(sprite), "generated");
    return image;
  }

  Text& addText(Vec2 centre, Vec2 size, std::string text) {
    Object& o = canvas->addChild("Text");
    o.setPosition(centre);
    o.setSize(size);
    auto& label = o.addComponent<Text>();
    label.text = std::move(text);
    return label;
  }

  // The result of drawFrame is ignored on purpose: an unchanged scene is not drawn again, yet the
  // screenshot still shows it. The checks are EXPECT because ASSERT cannot be used in a function
  // that returns a value.
  Shot shoot() {
    renderer->drawFrame(engine);
    std::filesystem::path file = folder / "shot.png";
    std::string error;
    EXPECT_TRUE(renderer->screenshot(file, error)) << error;
    auto png = Sprite::loadPng(file.string(), error);
    EXPECT_TRUE(png) << error;
    return {png};
  }
};

TEST_F(RenderTest, ScreenshotIsTheWholeCanvasAsPng) {
  Shot shot = shoot();
  ASSERT_TRUE(shot.png);
  EXPECT_EQ(shot.png->width(), 1280);
  EXPECT_EQ(shot.png->height(), 720);
  EXPECT_EQ(shot.at(0, 0), kBlack);
  std::string error;
  EXPECT_FALSE(renderer->screenshot("/nonexistent/folder/shot.png", error));
  // The message has to name the path that could not be written.
  EXPECT_NE(error.find("/nonexistent/folder/shot.png"), std::string::npos) << error;
}

// A 96 pixel square centred on (200, 150) covers x 152 to 247 and y 102 to 197, so the points
// tested sit on the last pixel inside and the first one outside.
TEST_F(RenderTest, ImageShowsItsSpriteOverItsRectangle) {
  addImage(*canvas, {200, 150}, {96, 96}, solid(kRed));
  Shot shot = shoot();
  EXPECT_TRUE(near(shot.at(200, 150), kRed));
  EXPECT_TRUE(near(shot.at(152, 102), kRed));
  EXPECT_TRUE(near(shot.at(247, 197), kRed));
  EXPECT_TRUE(near(shot.at(151, 150), kBlack));
  EXPECT_TRUE(near(shot.at(248, 150), kBlack));
  EXPECT_TRUE(near(shot.at(200, 198), kBlack));
}

TEST_F(RenderTest, TintMultipliesTheSpriteAndItsAlphaBlends) {
  Image& image = addImage(*canvas, {640, 360}, {100, 100}, solid(kWhite));
  struct Case {
    Color tint, expected;
  };
  // The half-transparent white gives 255 * 128 / 255 = 128 over the black background; with alpha 0
  // the background is left as it was.
  for (Case c : {Case{kRed, kRed}, Case{{0, 0, 255, 255}, kBlue},
                 Case{{255, 255, 255, 128}, {128, 128, 128, 255}}, Case{{255, 0, 0, 0}, kBlack}}) {
    SCOPED_TRACE(int(c.tint.a));
    image.color = c.tint;
    EXPECT_TRUE(near(shoot().at(640, 360), c.expected));
  }
}

TEST_F(RenderTest, HiddenOrEmptyImagesDrawNothing) {
  addImage(*canvas, {300, 300}, {50, 50}, solid(kRed)).visible = false;
  // The sprite is null but a picture name is set, so nothing is drawn. An image that names no
  // picture at all is another case: it becomes a coloured panel.
  addImage(*canvas, {500, 300}, {50, 50}, nullptr);
  Object& off = canvas->addChild("Off");
  addImage(off, {700, 300}, {50, 50}, solid(kRed));
  off.setActive(false);
  Shot shot = shoot();
  EXPECT_EQ(shot.inkIn({0, 0, 1280, 720}), std::nullopt);
}

TEST_F(RenderTest, AnImageNamingNoPictureIsAPanelOfItsColour) {
  Object& panel = canvas->addChild("Panel");
  panel.setPosition({400, 400});
  panel.setSize({40, 40});
  panel.addComponent<Image>().color = kBlue;
  Shot shot = shoot();
  EXPECT_TRUE(near(shot.at(400, 400), kBlue));
  // The panel covers 380 to 419, so this is the first pixel to its left.
  EXPECT_TRUE(near(shot.at(379, 400), kBlack));
}

TEST_F(RenderTest, WorldImagesGoThroughTheCamera) {
  // 48 canvas pixels per unit, y up; without a camera the origin is at the canvas centre.
  addImage(root(), {2, 1}, {1, 1}, solid(kRed));
  // Centre (640, 360 + 2 * 48) = (640, 456) and size 96 x 48, which covers x 592 to 687 and y 432
  // to 479. The red square's centre is (640 + 2 * 48, 360 - 48) = (736, 312).
  addImage(root(), {0, -2}, {2, 1}, solid(kBlue));
  Shot shot = shoot();
  EXPECT_TRUE(near(shot.at(736, 312), kRed));
  EXPECT_TRUE(near(shot.at(712, 288), kRed));
  EXPECT_TRUE(near(shot.at(759, 335), kRed));
  EXPECT_TRUE(near(shot.at(711, 312), kBlack));
  EXPECT_TRUE(near(shot.at(760, 312), kBlack));
  EXPECT_TRUE(near(shot.at(736, 336), kBlack));
  EXPECT_TRUE(near(shot.at(592, 456), kBlue));
  EXPECT_TRUE(near(shot.at(687, 479), kBlue));
  EXPECT_TRUE(near(shot.at(688, 456), kBlack));

  // The camera sits on the red square, which moves to the canvas centre and covers 616 to 663
  // across. The blue one shifts by the same (-96, +48), so its left edge goes from 592 to 496.
  Object& view = root().addChild("Camera");
  view.setPosition({2, 1});
  view.addComponent<engine::Camera2D>();
  Shot followed = shoot();
  EXPECT_TRUE(near(followed.at(640, 360), kRed));
  EXPECT_TRUE(near(followed.at(616, 336), kRed));
  EXPECT_TRUE(near(followed.at(615, 360), kBlack));
  EXPECT_TRUE(near(followed.at(496, 504), kBlue));
}

// The canvas was added to the tree before the world image, so tree order alone would put the red
// square on top.
TEST_F(RenderTest, CanvasesDrawOverTheWorld) {
  addImage(*canvas, {640, 360}, {20, 20}, solid(kBlue));
  addImage(root(), {0, 0}, {2, 2}, solid(kRed));
  Shot shot = shoot();
  EXPECT_TRUE(near(shot.at(640, 360), kBlue));
  EXPECT_TRUE(near(shot.at(620, 360), kRed));
}

TEST_F(RenderTest, FlipXMirrorsThePicture) {
  // Two pixels stretched over 590 to 689. The points tested lie well away from the seam in the
  // middle, where the colours could mix.
  auto halves = picture(2, 1, [](int x, int) { return x == 0 ? kRed : kBlue; });
  Image& image = addImage(*canvas, {640, 360}, {100, 50}, halves);
  Shot plain = shoot();
  EXPECT_TRUE(near(plain.at(600, 360), kRed));
  EXPECT_TRUE(near(plain.at(680, 360), kBlue));
  image.flipX = true;
  Shot flipped = shoot();
  EXPECT_TRUE(near(flipped.at(600, 360), kBlue));
  EXPECT_TRUE(near(flipped.at(680, 360), kRed));
}

TEST_F(RenderTest, NineSliceKeepsBordersAtPixelScale) {
  auto frame = picture(3, 3, [](int x, int y) { return x == 1 && y == 1 ? kBlue : kWhite; });
  Image& image = addImage(*canvas, {640, 360}, {120, 60}, frame);  // covers 580..699 x 330..389
  image.sliceBorder = 1;
  // One sprite pixel of border becomes 1 * 4 = 4 canvas pixels, so white covers 580 to 583 and
  // blue starts at 584. Plain stretching would make the side borders 120 / 3 = 40 wide.
  image.pixelScale = 4;
  Shot shot = shoot();
  EXPECT_TRUE(near(shot.at(583, 360), kWhite));
  EXPECT_TRUE(near(shot.at(584, 360), kBlue));
  EXPECT_TRUE(near(shot.at(696, 360), kWhite));
  EXPECT_TRUE(near(shot.at(695, 360), kBlue));
  EXPECT_TRUE(near(shot.at(640, 333), kWhite));
  EXPECT_TRUE(near(shot.at(640, 334), kBlue));
  EXPECT_TRUE(near(shot.at(581, 331), kWhite));
}

TEST_F(RenderTest, ScrollContentClipsItsChildren) {
  Object& list = canvas->addChild("List");
  list.setPosition({400, 300});
  list.setSize({200, 100});  // 300..499 x 250..349
  list.addComponent<engine::ScrollContent>();
  // The child reaches beyond the list on all four sides, 250 to 549 by 150 to 449, so each edge
  // has something to cut. The four searches below cover everything outside the list.
  addImage(list, {400, 300}, {300, 300}, solid(kRed));
  Shot shot = shoot();
  EXPECT_TRUE(near(shot.at(400, 300), kRed));
  EXPECT_TRUE(near(shot.at(300, 250), kRed));
  EXPECT_TRUE(near(shot.at(499, 349), kRed));
  EXPECT_EQ(shot.inkIn({0, 0, 1280, 250}), std::nullopt);
  EXPECT_EQ(shot.inkIn({0, 350, 1280, 370}), std::nullopt);
  EXPECT_EQ(shot.inkIn({0, 0, 300, 720}), std::nullopt);
  EXPECT_EQ(shot.inkIn({500, 0, 780, 720}), std::nullopt);
}

TEST_F(RenderTest, DisabledButtonShowsItsDisabledLook) {
  // The sprite name set on the button is looked up under this root, so the root has to be set
  // before the drawing that needs it.
  engine.service<engine::Resources>().setRoot(RPG_FIXTURES "/render");
  Image& image = addImage(*canvas, {640, 360}, {40, 40}, solid(kRed));
  auto& button = image.object().addComponent<engine::Button>();
  button.disabledSprite = "Img/disabled";
  EXPECT_TRUE(near(shoot().at(640, 360), kRed));
  button.interactable = false;
  EXPECT_TRUE(near(shoot().at(640, 360), {40, 200, 40, 255}));
}

TEST_F(RenderTest, FocusedButtonWearsAGoldRingAndThePressedLookWhileTheActionKeyHoldsIt) {
  engine.service<engine::Resources>().setRoot(RPG_FIXTURES "/render");
  Image& image = addImage(*canvas, {640, 360}, {60, 60}, solid(kRed));  // 610..669
  auto& button = image.object().addComponent<engine::Button>();
  button.setHandler("onPressed", [] {});
  button.pressedSprite = "Img/disabled";
  engine.service<engine::FocusNavigator>().setLayerSource([this] {
    return std::vector<engine::FocusLayer>{{canvas, false, false}};
  });
  // The navigator picks its button during a frame; drawing without one first would show no ring.
  engine.frame(1 / 60.f);
  constexpr Color kGold{245, 211, 95, 255};
  Shot shot = shoot();
  // The middles of the four outermost edges, which shows that the ring lies within the button's
  // own rectangle.
  for (auto [x, y] : {std::pair{610, 360}, {669, 360}, {640, 330}, {640, 389}})
    EXPECT_TRUE(near(shot.at(x, y), kGold)) << x << "," << y;
  EXPECT_TRUE(near(shot.at(640, 360), kRed));
  auto& input = engine.service<engine::Input>();
  // Pressed and not released, so the key is still held when the picture is taken.
  input.keyDown(engine::Key::Return);
  engine.frame(1 / 60.f);
  EXPECT_TRUE(near(shoot().at(640, 360), {40, 200, 40, 255}));
  input.keyUp(engine::Key::Return);
  engine.frame(1 / 60.f);
  EXPECT_TRUE(near(shoot().at(640, 360), kRed));
}

// A list cell: the button draws nothing itself, its frame child fills it. The ring shows over the frame, and
// what is drawn after the cell (a window above it) still covers the ring.
TEST_F(RenderTest, FocusRingShowsOverTheButtonsOwnChildrenButNotOverWhatIsDrawnAfterIt) {
  Object& cell = canvas->addChild("Cell");
  cell.setPosition({640, 360});
  cell.setSize({60, 60});  // 610..669
  cell.addComponent<engine::Button>().setHandler("onPressed", [] {});
  addImage(cell, {640, 360}, {60, 60}, solid(kRed));
  // Added after the cell and therefore drawn after it.
  addImage(*canvas, {670, 360}, {20, 80}, solid(kBlue));  // 660..679, over the cell's right edge
  engine.service<engine::FocusNavigator>().setLayerSource([this] {
    return std::vector<engine::FocusLayer>{{canvas, false, false}};
  });
  engine.frame(1 / 60.f);
  constexpr Color kGold{245, 211, 95, 255};
  Shot shot = shoot();
  for (auto [x, y] : {std::pair{610, 360}, {640, 330}, {640, 389}})
    EXPECT_TRUE(near(shot.at(x, y), kGold)) << x << "," << y;
  EXPECT_TRUE(near(shot.at(640, 360), kRed));
  // The ring's right edge would be here. Blue shows that the ring is drawn along with its cell and
  // not on top of the finished picture.
  EXPECT_TRUE(near(shot.at(669, 360), kBlue));
}

TEST_F(RenderTest, TextIsDrawnInItsBoxWrappedAndTinted) {
  // Mixes markup, an unclosed tag and two scripts in a text too long for one line of its box,
  // which spans x 490 to 789.
  Text& text = addText({640, 100}, {300, 40}, "The <b>bells</b> of the old tower have been silent, 中文 <i>");
  text.color = kRed;
  Shot shot = shoot();
  auto ink = shot.inkIn({0, 0, 1280, 720});
  ASSERT_TRUE(ink);
  EXPECT_GE(ink->x, 490);
  EXPECT_LE(ink->x + ink->w, 790);
  EXPECT_GE(ink->y, 80);
  // The lines may run below the 40 pixel box: its top and sides are checked, but not its bottom.
  EXPECT_GT(ink->h, 2 * 24) << "wrapped to several lines";
  for (int y = ink->y; y < ink->y + ink->h; ++y)
    for (int x = ink->x; x < ink->x + ink->w; ++x) {
      Color c = shot.at(x, y);
      // Holds for the soft glyph edges as well, since red blended over black adds no green or
      // blue.
      ASSERT_TRUE(c.g == 0 && c.b == 0) << "tinted red at " << x << "," << y;
    }
}

TEST_F(RenderTest, TextAlignsInsideItsBox) {
  Text& text = addText({640, 360}, {600, 40}, "Bells");  // 340..939
  // How far the ink lies from where the alignment puts it.
  auto miss = [](TextAlign align, const Box& ink) {
    switch (align) {
      case TextAlign::Left:
        return ink.x - 340;
      case TextAlign::Center:
        return ink.x + ink.w / 2 - 640;
      case TextAlign::Right:
        return 940 - (ink.x + ink.w);
    }
    // Larger than the allowed distance, so an alignment not listed above fails the check.
    return 1000;
  };
  for (TextAlign align : {TextAlign::Left, TextAlign::Center, TextAlign::Right}) {
    text.align = align;
    auto ink = shoot().inkIn({0, 0, 1280, 720});
    ASSERT_TRUE(ink);
    // A few pixels of slack allow for the blank margin around the glyphs.
    EXPECT_LE(std::abs(miss(align, *ink)), 4) << "align " << static_cast<int>(align);
  }
}

TEST_F(RenderTest, MoreTextsThanTheCacheHoldsStillDraw) {
  // 300 labels in a 20 x 15 grid of 64 x 48 cells; the text cache keeps 256 of them.
  for (int i = 0; i < 300; ++i)
    addText({32.0f + (i % 20) * 64, 24.0f + (i / 20) * 48}, {64, 48}, "#" + std::to_string(i));
  Shot first = shoot();
  EXPECT_TRUE(first.inkIn({0, 0, 64, 48})) << "the first label";
  // Label 299 is in column 19 and row 14, so its cell starts at (19 * 64, 14 * 48) = (1216, 672).
  EXPECT_TRUE(first.inkIn({1216, 672, 64, 48})) << "the last label";
  // Some change is needed here, or the second shot would repeat the first picture without drawing
  // any label anew.
  canvas->children().back()->getComponent<Text>()->text = "changed";
  Shot again = shoot();
  EXPECT_TRUE(again.inkIn({0, 0, 64, 48})) << "the first label, drawn again after it left the cache";
}

TEST_F(RenderTest, ATextNoLongerDrawnGivesItsPictureBack) {
  Image& image = addImage(*canvas, {100, 100}, {40, 40}, solid(kRed));
  Text& kept = addText({640, 200}, {400, 40}, "kept");
  Text& typed = addText({640, 360}, {400, 40}, "");
  for (const char* partial : {"t", "ty", "typ", "type", "typed"}) {
    typed.text = partial;  // a line typed out letter by letter
    ASSERT_TRUE(renderer->drawFrame(engine));
  }
  // The five partial words and the label beside them. The empty text was never drawn, as the first
  // partial replaced it before the first drawing.
  EXPECT_EQ(renderer->cachedTextCount(), 6u);
  for (int frame = 0; frame < 200; ++frame) {
    // Moves the image between x 101 and 102 so that each frame differs from the last and is really
    // drawn; still frames would not let old pictures go.
    image.object().setPosition({101.0f + static_cast<float>(frame % 2), 100});
    ASSERT_TRUE(renderer->drawFrame(engine));
  }
  EXPECT_EQ(renderer->cachedTextCount(), 2u) << "only the texts still on screen keep their pictures";
  for (int frame = 0; frame < 10; ++frame) EXPECT_FALSE(renderer->drawFrame(engine));
  EXPECT_EQ(renderer->cachedTextCount(), 2u) << "a still screen draws nothing and drops nothing";
  EXPECT_TRUE(shoot().inkIn({440, 180, 400, 40})) << kept.text;
}

// drawFrame returns true when it drew and false when the scene matches the last drawing. A changed
// text, position or colour each brings a drawing, and so does invalidate with nothing changed.
TEST_F(RenderTest, AStillFrameIsNotDrawnAgain) {
  Image& image = addImage(*canvas, {100, 100}, {40, 40}, solid(kRed));
  Text& text = addText({640, 360}, {400, 40}, "first");
  EXPECT_TRUE(renderer->drawFrame(engine));
  EXPECT_FALSE(renderer->drawFrame(engine));
  engine.frame(1 / 60.0f);
  EXPECT_FALSE(renderer->drawFrame(engine)) << "time passing alone changes nothing";

  text.text = "second";
  EXPECT_TRUE(renderer->drawFrame(engine));
  EXPECT_FALSE(renderer->drawFrame(engine));
  image.object().setPosition({120, 100});
  EXPECT_TRUE(renderer->drawFrame(engine));
  image.color = kBlue;
  EXPECT_TRUE(renderer->drawFrame(engine));
  renderer->invalidate();
  EXPECT_TRUE(renderer->drawFrame(engine));
  EXPECT_FALSE(renderer->drawFrame(engine));
}

TEST_F(RenderTest, EachNewSpriteDrawsItsOwnPixels) {
  // Sprites made and dropped frame after frame reuse addresses; the texture cache must not mix them up.
  Image& image = addImage(*canvas, {640, 360}, {40, 40}, nullptr);
  for (int i = 0; i < 8; ++i) {
    Color colour = i % 2 ? kRed : kBlue;
    // The test keeps no hold on the earlier sprite. The picture name stays the same throughout, so
    // the change has to be noticed from the sprite itself.
    image.setSprite(solid(colour), "generated");
    EXPECT_TRUE(renderer->drawFrame(engine)) << i;
    EXPECT_TRUE(near(shoot().at(640, 360), colour)) << i;
  }
}

TEST_F(RenderTest, MessageScreenIsPlainAndDark) {
  std::vector<std::string> lines{"The game could not start.", "Config/Item.xml:3: a number was expected"};
  EXPECT_TRUE(renderer->drawMessageScreen(lines));
  // The same still-picture rule as for scenes: equal lines are not drawn twice, and an added line
  // is.
  EXPECT_FALSE(renderer->drawMessageScreen(lines));
  std::string error;
  ASSERT_TRUE(renderer->screenshot(folder / "message.png", error)) << error;
  Shot shot{Sprite::loadPng((folder / "message.png").string(), error)};
  ASSERT_TRUE(shot.png) << error;
  // An exact match, unlike most pixel checks, since a plain background involves no blending.
  EXPECT_EQ(shot.at(5, 5), (Color{18, 18, 24, 255}));
  auto ink = shot.inkIn({0, 0, 1280, 720});
  ASSERT_TRUE(ink);
  EXPECT_GE(ink->x, 64);
  EXPECT_GE(ink->y, 64);
  EXPECT_GT(ink->h, 40) << "two lines";
  lines.push_back("log: rpg.log");
  EXPECT_TRUE(renderer->drawMessageScreen(lines));
}

// The dummy video driver has windows without a display: the window path runs through the software
// renderer.
TEST(WindowRendererTest, LetterboxedCanvasAndFullSizeScreenshots) {
  Engine engine;
  engine.log().setEcho(false);
  engine.registerScene("Test", [](Engine&, Object&) {});
  ASSERT_TRUE(engine.loadSceneNow("Test"));
  Object& ui = engine.activeScene()->root->addChild("Canvas");
  ui.addComponent<engine::Canvas>();
  Object& box = ui.addChild("Box");
  box.setPosition({100, 100});
  box.setSize({50, 50});
  box.addComponent<Image>().setSprite(solid(kRed), "generated");

  std::string error;
  auto window = engine::WindowRenderer::create(error);
  // A machine that cannot open a window skips the test instead of failing it.
  if (!window) GTEST_SKIP() << "no window here: " << error;
  EXPECT_TRUE(window->drawFrame(engine));
  EXPECT_FALSE(window->drawFrame(engine));
  // The centre maps to itself whatever the bars around the canvas, provided the window opens at
  // 1280 x 720. One pixel of slack is allowed for rounding.
  Vec2 centre = window->windowToCanvas(640, 360);
  EXPECT_NEAR(centre.x, 640, 1);
  EXPECT_NEAR(centre.y, 360, 1);
  Vec2 corner = window->normalizedToCanvas(1, 1);
  EXPECT_NEAR(corner.x, 1280, 1);
  EXPECT_NEAR(corner.y, 720, 1);

  auto file = std::filesystem::temp_directory_path() / ("window_shot_" + std::to_string(::getpid()) + ".png");
  ASSERT_TRUE(window->screenshot(file, error)) << error;
  Shot shot{Sprite::loadPng(file.string(), error)};
  // Deleted before the assertion below, which would otherwise leave the file behind when it ends
  // the test early.
  std::filesystem::remove(file);
  ASSERT_TRUE(shot.png) << error;
  EXPECT_EQ(shot.png->width(), 1280);
  EXPECT_EQ(shot.png->height(), 720);
  EXPECT_TRUE(near(shot.at(100, 100), kRed));
  // The box covers 75 to 124, so this point is just beyond its right edge.
  EXPECT_TRUE(near(shot.at(130, 100), kBlack));

  window->setIntegerScaling(true);
  EXPECT_TRUE(window->integerScaling());
  EXPECT_TRUE(window->drawFrame(engine)) << "a new scaling draws again";
}

}  // namespace
