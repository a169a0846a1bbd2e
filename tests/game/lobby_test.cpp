/*
 * Drives the title screen through its real buttons: the sound switch, New Game and the help
 * window. Each test calls start() first, which prepares assets and preferences, boots the game and
 * waits for the Lobby scene. After that it clicks through press() and reads the result from
 * widgets, the audio service or the game's singletons.
 */
#include <gtest/gtest.h>

#include "engine/audio.h"
#include "engine/widgets.h"
#include "game/core/res_svc.h"
#include "game/frontend/sound_sys.h"
#include "game/save/save_sys.h"
#include "support/game_fixture.h"

using testing_support::GameFixture;
using testing_support::table;

namespace game {
namespace {

// LanguageText opens with a filler element because the first row of that table is never read.
const std::map<std::string, std::string> kTables = {
    {"Sound", table("<row id=\"15\"><res>Sound/Music/lobby</res></row>\n"
                    "<row id=\"130\"><res>Sound/Effect/130</res></row>\n")},
    {"LanguageText", table("<first/>\n<row id=\"4\"><en>The Silent Bells</en></row>\n"
                           "<row id=\"5\"><en>New Game</en></row>\n<row id=\"6\"><en>Continue</en></row>\n"
                           "<row id=\"1887\"><en>Help</en></row>\n")},
};

struct LobbyTest : ::testing::Test {
  GameFixture game{kTables};
  engine::Audio* audio = nullptr;

  // Assets and the sound preference are set before boot(), so that the lobby already finds them
  // when it starts its music. Passing false stores IsSoundOn as 0, the state of a player who
  // switched sound off earlier.
  void start(bool soundOn = true) {
    game.useOwnAssets({{"Sound/Music/lobby.wav", "RIFF"}, {"Sound/Effect/130.wav", "RIFF"}});
    if (!soundOn) game.engine().service<engine::Preferences>().setInt("IsSoundOn", 0);
    audio = &game.engine().service<engine::Audio>();
    audio->open(false);
    game.boot();
    game.frames(2);  // the lobby loads, then starts
    ASSERT_EQ(game.engine().activeSceneName(), "Lobby");
  }
  // The found object is dereferenced at once, so the name must exist in the running game.
  engine::Object& part(const char* name) { return *game.engine().find(name); }
  // The extra frame lets the game act on the click before the test looks at the result.
  void press(const char* name) {
    part(name).getComponent<engine::Button>()->click();
    game.frames(1);
  }
  std::string soundSprite() { return part("btn_Sound").getComponent<engine::Image>()->spritePath(); }
};

TEST_F(LobbyTest, FirstRunShowsTheOnSpriteThePlayingTitleTrackAndTheCaptions) {
  start();
  EXPECT_EQ(soundSprite(), "Img/UI/Lobby/archive_noice_01");
  EXPECT_EQ(audio->musicClip(), "Sound/Music/lobby");
  EXPECT_TRUE(audio->musicPlaying());
  EXPECT_EQ(part("Text_Tittle").getComponent<engine::Text>()->text, "The Silent Bells");
  EXPECT_EQ(part("Text_BtnNew").getComponent<engine::Text>()->text, "New Game");
  EXPECT_EQ(part("Text_BtnOld").getComponent<engine::Text>()->text, "Continue");
}

TEST_F(LobbyTest, StartingSilentTheTitleTrackStaysSilentAfterSwitchingOn) {
  start(false);
  EXPECT_EQ(soundSprite(), "Img/UI/Lobby/archive_noice_02");
  EXPECT_FALSE(audio->musicPlaying());
  // Later counts are compared with this one, so effects played during the boot do not matter.
  int clicks = audio->effectsPlayed();
  press("btn_Sound");
  EXPECT_EQ(soundSprite(), "Img/UI/Lobby/archive_noice_01");
  EXPECT_TRUE(SoundSys::Instance->IsSoundOn());
  EXPECT_FALSE(audio->musicPlaying());        // never started
  EXPECT_EQ(audio->effectsPlayed(), clicks);  // the click was asked for while still off
  press("btn_Sound");
  EXPECT_EQ(audio->effectsPlayed(), clicks + 1);  // heard when switching off
  EXPECT_FALSE(SoundSys::Instance->IsSoundOn());
}

TEST_F(LobbyTest, NewGameResetsTheStateBeforeTheOpeningShows) {
  start();
  // Any value other than the 500 of a new game would do; it shows that the money is really reset.
  SaveSys::Instance->m_moneyNum = 12345;
  press("Btn_New");
  EXPECT_EQ(ResSvc::Instance->curSceneName, "Start");
  EXPECT_EQ(game.engine().activeSceneName(), "Start");
  EXPECT_EQ(SaveSys::Instance->m_moneyNum, 500);
}

TEST_F(LobbyTest, HelpOpensOverTheLobbyAndClosesByItsButton) {
  start();
  press("Btn_Help");
  EXPECT_TRUE(part("HelpWnd").activeSelf());
  game.frames(1);  // the window starts and sets its captions
  // Searched inside HelpWnd because the lobby has a Text_Tittle of its own, which a search by name
  // over the whole game could return instead.
  EXPECT_EQ(part("HelpWnd").findDescendant("Text_Tittle")->getComponent<engine::Text>()->text, "Help");
  part("HelpWnd").findDescendant("Btn_Close")->getComponent<engine::Button>()->click();
  game.frames(1);
  EXPECT_FALSE(part("HelpWnd").activeSelf());
}

TEST_F(LobbyTest, TheLobbyHidesWindowsLeftOpenOnTheGameRoot) {
  start();
  press("Btn_Help");
  // Reloads the lobby while the help window is still open. The window is not closed by its button
  // here, so the scene's start has to hide it.
  ResSvc::Instance->LoadScene("Lobby");
  game.frames(2);
  EXPECT_FALSE(part("HelpWnd").activeSelf());
}

}  // namespace
}  // namespace game
