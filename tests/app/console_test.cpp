/*
 * Runs short scripts through the console against a small fake game and compares the exit code, the
 * printed text and what happened in the game. FakeHost counts frames and clicks, and the
 * ConsoleTest fixture gives each test its own host, console and streams. Several runs within one
 * test share them, so counts and output add up unless a test clears a stream. Taps and presses
 * need a following frame before their clicks can be counted.
 */
#include "app/console.h"

#include <gtest/gtest.h>

#include <sstream>

#include "engine/input.h"
#include "engine/widgets.h"

using engine::Engine;
using engine::Object;

namespace {

// A game of one canvas with two buttons, driven frame by frame.
class FakeHost : public app::ConsoleHost {
 public:
  FakeHost() {
    engine_.registerScene("Test", [this](Engine&, Object& root) {
      Object& canvas = root.addChild("UI");
      canvas.addComponent<engine::Canvas>();
      canvas.setLocalPosition({640, 360});
      canvas.setSize({1280, 720});
      Object& wnd = canvas.addChild("LobbyWnd");
      wnd.setSize({1280, 720});
      Object& start = wnd.addChild("Btn_New");
      start.setSize({200, 60});
      start.addComponent<engine::Button>().setHandler("onBtnNewClicked", [this] { ++newClicks; });
      Object& off = wnd.addChild("Btn_Off");
      // Set 200 away from Btn_New, so that the two buttons, each 60 high, do not overlap and a tap
      // meant for one cannot land on the other.
      off.setLocalPosition({0, 200});
      off.setSize({200, 60});
      auto& offButton = off.addComponent<engine::Button>();
      offButton.setHandler("onBtnOffClicked", [this] { ++offClicks; });
      // The handler stays wired although the button is off, so a click that got through would show
      // up in offClicks.
      offButton.interactable = false;
      wnd.addChild("Text_Tittle").addComponent<engine::Text>().text = "Say \"hi\"";
    });
    engine_.loadSceneNow("Test");
  }
  Engine& engine() override { return engine_; }
  void advanceFrame() override {
    engine_.frame(1 / 60.f);
    ++frames;
    // Sampled after the frame has run, so a key held for a single frame leaves true followed by
    // false.
    spaceHeldAfterFrame.push_back(engine_.service<engine::Input>().isHeld(engine::Key::Space));
  }
  bool screenshot(const std::string&, std::string& error) override {
    error = "no renderer in this test";
    return false;
  }
  std::string dump() override { return "{\"scene\":\"Test\"}"; }
  // The answer counts as a failure: a later test expects it behind the script's line number, with
  // exit code 1. `words` must hold at least the command's name.
  std::string debugCommand(const std::vector<std::string>& words) override {
    return words[0] + ": not built yet";
  }

  int frames = 0;
  int newClicks = 0;
  int offClicks = 0;
  std::vector<bool> spaceHeldAfterFrame;

 private:
  Engine engine_;
};

struct ConsoleTest : ::testing::Test {
  FakeHost host;
  // Built from host, which therefore has to be declared before it.
  app::Console console{host};
  std::ostringstream out, err;
  int run(const std::string& script) {
    std::istringstream in(script);
    return console.run(in, out, err);
  }
};

TEST_F(ConsoleTest, FramesAndSecondsAdvanceTime) {
  // The script opens with a UTF-8 byte order mark, which has to be skipped just like the blank
  // line and the comments.
  EXPECT_EQ(run("\xEF\xBB\xBF"
                "frames 3\nseconds 0.5  # thirty frames\n\n# a comment\nseconds 0.01\n"),
            0);
  // At 60 frames a second, 0.5 seconds are 30 frames, and 0.01 seconds are 0.6 of a frame and
  // still advance one.
  EXPECT_EQ(host.frames, 3 + 30 + 1);
}

TEST_F(ConsoleTest, TimeOutOfRangeIsRefusedNamingTheLimit) {
  struct Case {
    const char* line;
    const char* error;
  };
  // Five hours are 18000 seconds, or 1080000 frames at 60 a second. 1e999 is too large for a
  // double and nan fails every ordered comparison, so both need more care than a plain range test.
  const Case cases[] = {
      {"frames 1e19", "frames needs a number from 0 to 1080000 (five hours), not \"1e19\""},
      {"frames 1080001", "frames needs a number from 0 to 1080000 (five hours), not \"1080001\""},
      {"frames -1", "frames needs a number from 0 to 1080000 (five hours), not \"-1\""},
      {"frames inf", "frames needs a number from 0 to 1080000 (five hours), not \"inf\""},
      {"seconds 1e300", "seconds needs a number from 0 to 18000 (five hours), not \"1e300\""},
      {"seconds 1e999", "seconds needs a number from 0 to 18000 (five hours), not \"1e999\""},
      {"seconds nan", "seconds needs a number from 0 to 18000 (five hours), not \"nan\""},
      {"seconds x", "seconds needs a number from 0 to 18000 (five hours), not \"x\""},
      {"frames 1.5", "frames needs a whole number, not \"1.5\""},
  };
  for (const Case& c : cases) {
    err.str("");
    EXPECT_EQ(run(std::string(c.line) + "\n"), 1) << c.line;
    EXPECT_EQ(err.str(), "line 1: " + std::string(c.error) + "\n");
  }
  EXPECT_EQ(host.frames, 0);
}

TEST_F(ConsoleTest, AFailingCommandStopsTheScriptWithItsLineNumber) {
  EXPECT_EQ(run("frames 1\nfly away\nframes 5\n"), 1);
  EXPECT_EQ(err.str(), "line 2: unknown command \"fly\"\n");
  EXPECT_EQ(host.frames, 1);
}

TEST_F(ConsoleTest, KeyGoesDownForOneFrameThenUp) {
  EXPECT_EQ(run("key space\nframes 2\n"), 0);
  EXPECT_EQ(host.spaceHeldAfterFrame, (std::vector<bool>{true, false}));
  EXPECT_EQ(run("key warp-drive\n"), 1);
}

TEST_F(ConsoleTest, TapsAndPressesTakeEffectInTheNextFrame) {
  EXPECT_EQ(run("press LobbyWnd onBtnNewClicked\n"), 0);
  // The press is accepted, but no frame has run yet to deliver it.
  EXPECT_EQ(host.newClicks, 0);
  // The first frame delivers the press left waiting by the script before, the second one the tap,
  // which makes two clicks.
  EXPECT_EQ(run("frames 1\ntap LobbyWnd/Btn_New\nframes 1\n"), 0);
  EXPECT_EQ(host.newClicks, 2);
}

TEST_F(ConsoleTest, TapAndPressRefuseWhatAPlayerCouldNotPress) {
  const char* scripts[] = {"tap LobbyWnd/Btn_Off\n", "press LobbyWnd onBtnOffClicked\n",
                           "tap LobbyWnd/Text_Tittle\n", "tap LobbyWnd/Nothing\n",
                           "press LobbyWnd onBtnMissingClicked\n"};
  for (const char* script : scripts) {
    err.str("");
    // The added frame would deliver a tap or press that was wrongly accepted, and offClicks would
    // then no longer be 0.
    EXPECT_EQ(run(std::string(script) + "frames 1\n"), 1) << script;
    EXPECT_FALSE(err.str().empty());
  }
  EXPECT_EQ(host.offClicks, 0);
}

TEST_F(ConsoleTest, TextShownAndDumpPrintOneLineEach) {
  EXPECT_EQ(run("text LobbyWnd/Text_Tittle\nshown LobbyWnd\ndump\n"), 0);
  EXPECT_EQ(out.str(), "\"Say \\\"hi\\\"\"\ntrue\n{\"scene\":\"Test\"}\n");
}

TEST_F(ConsoleTest, CommandsOfSystemsNotBuiltFailSayingSo) {
  EXPECT_EQ(run("story 1\n"), 1);
  EXPECT_EQ(err.str(), "line 1: story: not built yet\n");
}

TEST_F(ConsoleTest, ArgumentsAreChecked) {
  for (const char* script : {"frames\n", "axis 2 0\n", "tapxy 1\n"}) {
    EXPECT_EQ(run(script), 1) << script;
  }
}

}  // namespace

TEST_F(ConsoleTest, AFrameLimitEndsEveryLaterFrameCommand) {
  console.limitFrames(5);
  EXPECT_EQ(run("frames 3\nframes 10\nseconds 1\n"), 0);
  // Three frames come from the first command and two of the ten from the second; the last command
  // adds none. Reaching the limit is no error, hence the exit code 0.
  EXPECT_EQ(host.frames, 5);
  EXPECT_FALSE(console.framesLeft());
}

TEST_F(ConsoleTest, MonkeyReportsTheFirstBrokenInvariantWithSeedFrameSceneAndInputs) {
  // The test scene is none of the game's: the first frame already breaks a rule.
  EXPECT_EQ(run("monkey 7 200\n"), 1);
  // Frames are numbered from 0 in the report, so "frame 0" goes with one frame run.
  EXPECT_EQ(host.frames, 1);
  // rfind from position 0 only matches at the very start, so this tests the beginning and leaves
  // the list of inputs open.
  EXPECT_EQ(err.str().rfind(
                "line 1: monkey seed 7, frame 0, scene Test: the scene \"Test\" is not one of the game's"
                "; last inputs:",
                0),
            0u)
      << err.str();
  EXPECT_NE(out.str().find("monkey: seed 7, 1 frames; Test 1;"), std::string::npos) << out.str();
  // In turn: no arguments, a seed that is not a number, a negative count and one argument too
  // many.
  for (const char* bad : {"monkey\n", "monkey x 10\n", "monkey 1 -1\n", "monkey 1 2 3\n"}) {
    err.str("");
    EXPECT_EQ(run(bad), 1) << bad;
    EXPECT_NE(err.str().find("monkey"), std::string::npos) << bad;
  }
}
