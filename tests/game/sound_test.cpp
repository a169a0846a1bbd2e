/*
 * Checks how SoundSys drives the audio service and stores its on/off switch in the preferences.
 * The start method writes the clip files, opens the audio silently and only then boots the game,
 * so each test begins with the clips in place. The tests then play by Sound row id and look at the
 * clip name, the playing and paused states and the count of effects.
 */
#include <gtest/gtest.h>

#include "engine/audio.h"
#include "engine/preferences.h"
#include "game/frontend/sound_sys.h"
#include "support/game_fixture.h"

using testing_support::GameFixture;
using testing_support::table;

namespace game {
namespace {

// Sound rows naming clips written into a temp asset root: the audio runs silent but knows its clips.
struct SoundTest : ::testing::Test {
  // Built in start and not with the fixture, so nothing is booted until a test asks for it.
  std::unique_ptr<GameFixture> game;
  engine::Audio* audio = nullptr;

  void start() {
    game = std::make_unique<GameFixture>(std::map<std::string, std::string>{
        {"Sound", table("<row id=\"1\"><res>Sound/Music/opening</res></row>\n"
                        "<row id=\"2\"><res>Sound/Music/village</res></row>\n"
                        "<row id=\"130\"><res>Sound/Effect/130</res></row>\n"
                        "<row id=\"9\"><res>Sound/Music/none</res></row>\n")}});
    // Row 9 names a clip that gets no file here, which gives the tests a valid row with a missing
    // clip.
    game->useOwnAssets({{"Sound/Music/opening.wav", "RIFF"},
                        {"Sound/Music/village.wav", "RIFF"},
                        {"Sound/Effect/130.wav", "RIFF"}});
    audio = &game->engine().service<engine::Audio>();
    audio->open(false);
    game->boot();
  }
  SoundSys& sound() { return *SoundSys::Instance; }
  engine::Preferences& prefs() { return game->engine().service<engine::Preferences>(); }
};

TEST_F(SoundTest, FirstRunReadsOnAndTheSwitchIsStored) {
  start();
  EXPECT_TRUE(sound().IsSoundOn());
  // Reading the switch must not write it: "on" is the answer for an absent key, and the key
  // appears only once setSoundOn runs.
  EXPECT_FALSE(prefs().hasKey("IsSoundOn"));
  sound().setSoundOn(false);
  // The default of -1 tells a stored 0 apart from a key that is not there.
  EXPECT_EQ(prefs().getInt("IsSoundOn", -1), 0);
  sound().setSoundOn(true);
  EXPECT_EQ(prefs().getInt("IsSoundOn", -1), 1);
}

TEST_F(SoundTest, SwitchingOffPausesAndOnResumes) {
  start();
  sound().PlayMusic(2);
  EXPECT_TRUE(audio->musicPlaying());
  sound().setSoundOn(false);
  EXPECT_TRUE(audio->musicPaused());
  // Effects asked for while the sound is off are dropped, not queued: after switching on, one more
  // request raises the count by exactly one.
  int before = audio->effectsPlayed();
  sound().playSoundEffect(130);
  EXPECT_EQ(audio->effectsPlayed(), before);
  sound().setSoundOn(true);
  EXPECT_TRUE(audio->musicPlaying());
  sound().playSoundEffect(130);
  EXPECT_EQ(audio->effectsPlayed(), before + 1);
}

TEST_F(SoundTest, MusicAskedForWhileOffStaysSilentUntilPlayedAgain) {
  start();
  sound().setSoundOn(false);
  sound().PlayMusic(1);
  // The requested clip is recorded even though nothing starts to play.
  EXPECT_EQ(audio->musicClip(), "Sound/Music/opening");
  sound().setSoundOn(true);
  EXPECT_FALSE(audio->musicPlaying());  // never started: nothing to resume
  sound().PlayMusic(1);
  EXPECT_TRUE(audio->musicPlaying());
}

TEST_F(SoundTest, IdZeroAndMissingRowsOrClipsKeepTheCurrentTrack) {
  start();
  sound().PlayMusic(2);
  // Three ways to fail: 0, an id without a row, and a row whose clip has no file. Each must leave
  // the village track playing.
  for (int id : {0, 77, 9}) {
    sound().PlayMusic(id);
    EXPECT_EQ(audio->musicClip(), "Sound/Music/village") << id;
    EXPECT_TRUE(audio->musicPlaying()) << id;
  }
  EXPECT_TRUE(game->engine().log().contains("Sound has no row 77"));
  // Nothing is asserted for these two calls; they only have to return.
  sound().playSoundEffect(0);
  sound().playSoundEffect(77);
}

TEST_F(SoundTest, ThePreferenceSurvivesARestartWithTheSameDataFolder) {
  start();
  sound().setSoundOn(false);
  std::filesystem::path file = prefs().file();
  // A second engine reads the same file while the first game is still alive, so the value must
  // already be on disk when setSoundOn returns.
  engine::Engine next;
  next.log().setEcho(false);
  next.service<engine::Preferences>().setFile(file);
  EXPECT_EQ(next.service<engine::Preferences>().getInt("IsSoundOn", -1), 0);
}

}  // namespace
}  // namespace game
