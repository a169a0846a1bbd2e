/*
 * Checks the opening screen from its raw text to the change of scene: escapes are turned into
 * characters, the text is typed out while the music plays, and the skip button leads to the map.
 */
#include <gtest/gtest.h>

#include "engine/audio.h"
#include "engine/widgets.h"
#include "game/frontend/start_wnd.h"
#include "game/story/text_write_effect.h"
#include "support/game_fixture.h"

using testing_support::GameFixture;
using testing_support::table;

namespace game {
namespace {

TEST(OpeningTest, OnlyTheOpeningTurnsEscapesIntoBreaksAndNoBreakSpaces) {
  // The last part holds two backslashes and an n: the second backslash and the n become a break,
  // the first backslash stays.
  EXPECT_EQ(openingText("One\\nTwo\\u00A0three \\\\n"), "One\nTwo\u00A0three \\\n");
  EXPECT_EQ(openingText("\\u00a0 stays"), "\\u00a0 stays");  // the sequence is exact
}

TEST(OpeningTest, TheOpeningTypesItsTextToTheTrackOneAndSkipsToTheMap) {
  GameFixture game(
      {{"Sound", table("<row id=\"1\"><res>Sound/Music/opening</res></row>\n")},
       {"LanguageText", table("<first/>\n<row id=\"7\"><en>Long ago\\nthe bells rang.</en></row>\n")}});
  game.useOwnAssets({{"Sound/Music/opening.wav", "RIFF"}});
  game.engine().service<engine::Audio>().open(false);
  game.boot();
  // An empty scene is enough, since only the change to it is checked.
  game.engine().registerScene("Map", [](engine::Engine&, engine::Object&) {});
  ResSvc::Instance->LoadScene("Start");
  game.frames(2);
  EXPECT_EQ(game.engine().service<engine::Audio>().musicClip(), "Sound/Music/opening");
  engine::Object& story = *game.engine().find("text_Story");
  auto& typing = *story.getComponent<TextWriteEffect>();
  EXPECT_TRUE(typing.isPlaying());
  EXPECT_EQ(typing.words, "Long ago\nthe bells rang.");
  // Two frames in, typing must still be under way.
  EXPECT_LT(story.getComponent<engine::Text>()->text.size(), typing.words.size());
  game.frames(600);  // reaching the end does not leave the screen
  EXPECT_EQ(story.getComponent<engine::Text>()->text, "Long ago\nthe bells rang.");
  EXPECT_EQ(game.engine().activeSceneName(), "Start");
  game.engine().find("Btn_Skip")->getComponent<engine::Button>()->click();
  // The name changes with the click, the active scene only a frame later.
  EXPECT_EQ(ResSvc::Instance->curSceneName, "Map");
  game.frames(1);
  EXPECT_EQ(game.engine().activeSceneName(), "Map");
}

}  // namespace
}  // namespace game
