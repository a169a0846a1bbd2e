/*
 * Runs dialogue lines in a booted game, one frame at a time, and checks what the window shows.
 * Setting a story group makes StorySys open its first line, the write effect then reveals the text
 * over the following frames, and a tap or the space key first completes the line and later moves
 * to the next. The expected values count frames from the moment the group is set, so an extra
 * frame in a helper would shift them. The last two tests check the text cutting and the effect
 * without the game.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/input.h"
#include "game/story/story_sys.h"
#include "game/story/text_write_effect.h"
#include "support/game_fixture.h"

using testing_support::GameFixture;
using testing_support::table;

namespace game {
namespace {

const std::string kIndent = "\u00A0\u00A0\u00A0\u00A0";

// Group 10 spans story rows 1 to 2, whose strWords are ids in LanguageText. Row 0 there is a
// filler: that table's first node is never read, so without it text 101 would be lost. Speaker 2
// has no StoryNpc row on purpose.
const std::map<std::string, std::string> kTables = {
    {"Story", table("<row id=\"1\"><speakerId>1</speakerId><type>1</type><strWords>101</strWords></row>\n"
                    "<row id=\"2\"><speakerId>2</speakerId><type>0</type><strWords>102</strWords></row>\n")},
    {"StoryGroup", table("<row id=\"10\"><min>1</min><max>2</max></row>\n")},
    {"StoryNpc", table("<row id=\"1\"><headIcon>Img/Head/hero</headIcon></row>\n")},
    {"LanguageText", table("<row id=\"0\"/>\n<row id=\"101\"><en>你好</en></row>\n"
                           "<row id=\"102\"><en>Go <b>now</b></en></row>\n")},
};

struct DialogueTest : ::testing::Test {
  GameFixture game{kTables};
  StorySys* story = nullptr;
  StoryWnd* wnd = nullptr;

  // A failed ASSERT here keeps the test body from running, so the tests can use story and wnd
  // without checking them for null.
  void SetUp() override {
    game.boot();
    game.frames(1);
    story = StorySys::Instance;
    ASSERT_NE(story, nullptr);
    wnd = story->m_StoryWnd.get();
    ASSERT_NE(wnd, nullptr);
  }
  engine::Input& input() { return game.engine().service<engine::Input>(); }
  const std::string& shown() const { return wnd->Text_Words->text; }
  void tapWindow() {
    input().tapAt({640, 360});
    game.frames(1);
  }
  void pressSpace() {
    input().keyDown(engine::Key::Space);
    game.frames(1);
    // Released only after the frame has run, so that frame sees the key go down and a later call
    // counts as a new press.
    input().keyUp(engine::Key::Space);
  }
};

TEST_F(DialogueTest, ALineTypesOneUnitEveryThreeFramesIndentFirstChineseByCharacter) {
  story->setCurSoryGroupId(10);
  EXPECT_EQ(shown(), "");
  const std::string full = kIndent + "你好";
  std::vector<std::string> seen;
  // Four indent spaces and two characters make six units, and at three frames each the last one
  // appears on frame 18.
  for (int frame = 1; frame <= 18; ++frame) {
    game.frames(1);
    if (frame % 3 != 0) continue;
    seen.push_back(shown());
  }
  const std::vector<std::string> expected = {"\u00A0", "\u00A0\u00A0", "\u00A0\u00A0\u00A0",
                                             kIndent,  kIndent + "你", full};
  EXPECT_EQ(seen, expected);
  EXPECT_FALSE(wnd->m_textWriteEffect->isPlaying());
}

TEST_F(DialogueTest, AShortIntervalStillRevealsOneUnitPerFrame) {
  story->setCurSoryGroupId(10);
  // Despite its name the value works as the time between units: a smaller one types faster. Even
  // at a thousandth of a second no frame reveals more than one unit.
  wnd->m_textWriteEffect->charsPerSecond = 0.001f;
  for (std::size_t units = 1; units <= 5; ++units) {
    game.frames(1);
    EXPECT_EQ(utf16Length(shown()), units);
  }
}

TEST_F(DialogueTest, ATapCompletesTheLineThenAdvancesOnlyHalfASecondAfterItWasSet) {
  story->setCurSoryGroupId(10);
  game.frames(2);
  tapWindow();  // frame 3: completes the typing, never skips the line
  EXPECT_EQ(shown(), kIndent + "你好");
  EXPECT_FALSE(wnd->m_textWriteEffect->isPlaying());
  EXPECT_EQ(story->m_curStoryId, 1);
  game.frames(24);
  pressSpace();  // frame 28: under 0.5 s, ignored
  EXPECT_EQ(story->m_curStoryId, 1);
  game.frames(2);
  // The half second runs from when the line was set, not from when it was completed. At 60 frames
  // a second, frame 28 is at 0.47 s and frame 31 at 0.52 s, but only 28 frames after the
  // completion on frame 3.
  tapWindow();  // frame 31
  EXPECT_EQ(story->m_curStoryId, 2);
  EXPECT_TRUE(wnd->m_textWriteEffect->isPlaying());  // the next line types from nothing
}

TEST_F(DialogueTest, TypeOneMirrorsTheWindowWithReadableTextAndTypeZeroRestoresIt) {
  story->setCurSoryGroupId(10);
  game.frames(1);
  EXPECT_EQ(wnd->object().localScale(), (engine::Vec2{-1, 1}));
  // The window's -1 and the text's own mirroring cancel out, so the words are not drawn backwards.
  EXPECT_EQ(wnd->Text_Words->object().worldScale(), (engine::Vec2{1, 1}));
  engine::Object& portrait = wnd->Img_Speaker->object();
  EXPECT_GT(portrait.position().x, 640);  // the portrait sits on the right
  EXPECT_TRUE(wnd->Img_Speaker->visible);
  EXPECT_EQ(portrait.size(), (engine::Vec2{192, 192}));  // 48 px drawn at 4x
  wnd->onWndClicked();
  game.frames(30);
  wnd->onWndClicked();
  ASSERT_EQ(story->m_curStoryId, 2);
  EXPECT_EQ(wnd->object().localScale(), (engine::Vec2{1, 1}));
  EXPECT_EQ(wnd->Text_Words->object().localScale(), (engine::Vec2{1, 1}));
  EXPECT_LT(portrait.position().x, 640);
  EXPECT_FALSE(wnd->Img_Speaker->visible);  // speaker 2 has no row
}

// Opens a story on the action key, as the hero does; the same key press must not reach the new window.
struct OpensOnKey : engine::Component {
  void update(float) override {
    if (engine()->service<engine::Input>().actionWentDown()) StorySys::Instance->setCurSoryGroupId(10);
  }
};

TEST_F(DialogueTest, TheKeyThatOpensADialogueDoesNotCompleteItsFirstLine) {
  game.engine().find("GameRoot")->addChild("Opener").addComponent<OpensOnKey>();
  // As on the map: no window with buttons takes the key first.
  game.engine().find("LobbyWnd")->setActive(false);
  // The one frame run here both opens the dialogue and carries the key press. If the window also
  // took the press, the line would be complete and isPlaying false.
  pressSpace();
  ASSERT_TRUE(wnd->object().activeSelf());
  EXPECT_TRUE(wnd->m_textWriteEffect->isPlaying());
}

TEST(TypedPrefixTest, HalfPairsAndPartialTagsWaitUntilWhole) {
  struct Case {
    const char* words;
    std::size_t units;
    bool rich;
    const char* shown;
  };
  // Units are UTF-16, so the emoji takes two and a cut at 2 falls inside it. In "x<b>y</b>" the
  // opening tag fills units 2 to 4 and appears whole at 4; the closing one appears at 9. A count
  // past the end gives the whole text.
  const Case cases[] = {
      {"a\U0001F600b", 1, true, "a"},
      {"a\U0001F600b", 2, true, "a"},  // half of the pair
      {"a\U0001F600b", 3, true, "a\U0001F600"},
      {"x<b>y</b>", 2, true, "x"},
      {"x<b>y</b>", 3, true, "x"},
      {"x<b>y</b>", 4, true, "x<b>"},
      {"x<b>y</b>", 5, true, "x<b>y"},
      {"x<b>y</b>", 8, true, "x<b>y"},
      {"x<b>y</b>", 9, true, "x<b>y</b>"},
      {"a<c", 2, true, "a<"},     // not a tag
      {"a</c>", 3, true, "a</"},  // not a tag either
      {"a<b>", 2, false, "a<"},   // plain text has no tags
      {"你好", 1, true, "你"},
      {"ab", 9, true, "ab"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(typedPrefix(c.words, c.units, c.rich), c.shown) << c.words << " " << c.units;
  EXPECT_EQ(utf16Length("a\U0001F600你"), 4u);
}

TEST(TextWriteEffectTest, AnEmptyTextFinishesAtItsFirstTick) {
  engine::Engine engine;
  engine.registerScene("S", [](engine::Engine&, engine::Object&) {});
  ASSERT_TRUE(engine.loadSceneNow("S"));
  engine::Object& label = engine.roots().front()->addChild("Label");
  label.addComponent<engine::Text>();
  auto& effect = label.addComponent<TextWriteEffect>();
  effect.StartEffect();
  // StartEffect does not finish even an empty text by itself; the effect counts as playing until a
  // frame ticks it.
  EXPECT_TRUE(effect.isPlaying());
  engine.frame(1 / 60.f);
  EXPECT_FALSE(effect.isPlaying());
  EXPECT_EQ(label.getComponent<engine::Text>()->text, "");
}

}  // namespace
}  // namespace game
