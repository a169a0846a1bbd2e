/*
 * Checks the Audio service in three settings: silent, with SDL's dummy driver behind a real mixer,
 * and with the device opening on its own while the game already runs. The fixture writes small
 * wave files into a directory of its own and points Resources there, so a clip name such as
 * Sound/Music/village resolves to a generated file. Silent tests can only ask Audio for its state.
 * Device tests also ask SDL_mixer, to show that the two agree. The tests choose how to open before
 * they play, because an Audio accepts just one opening.
 */
#include "engine/audio.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_mixer.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string_view>
#include <thread>
#include <vector>

#include "engine/resources.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

// Sends out the lowest bytes first by shifting, so the result doesn't depend on the host's byte
// order: 22050 is 0x5622 and goes out in four bytes as 22 56 00 00.
void putLittleEndian(std::ofstream& out, std::uint32_t value, int bytes) {
  for (int i = 0; i < bytes; ++i) out.put(static_cast<char>((value >> (8 * i)) & 0xff));
}

// A mono 16-bit PCM square wave, loud enough to show in the mixed output.
void writeWav(const fs::path& file, double seconds) {
  constexpr std::uint32_t rate = 22050;
  // The cast drops a fraction of a sample: 0.5 s gives 11025 samples, 0.25 s gives 5512.
  const auto samples = static_cast<std::uint32_t>(seconds * rate);
  fs::create_directories(file.parent_path());
  std::ofstream out(file, std::ios::binary);
  out << "RIFF";
  // The RIFF size counts what follows its own field: 36 header bytes plus two bytes per sample, so
  // 22086 for 11025 samples.
  putLittleEndian(out, 36 + samples * 2, 4);
  out << "WAVEfmt ";
  putLittleEndian(out, 16, 4);    // format chunk size
  putLittleEndian(out, 1, 2);     // PCM
  putLittleEndian(out, 1, 2);     // channels
  putLittleEndian(out, rate, 4);  // sample rate
  // Bytes per second: one channel of two-byte samples.
  putLittleEndian(out, rate * 2, 4);
  putLittleEndian(out, 2, 2);   // block align
  putLittleEndian(out, 16, 2);  // bits per sample
  out << "data";
  putLittleEndian(out, samples * 2, 4);
  // The sign flips every 50 samples, so one wave takes 100 samples, about 220 Hz. -12000 wraps
  // when converted to unsigned, and its low two bytes, 20 D1, are the 16-bit two's complement that
  // PCM expects.
  for (std::uint32_t i = 0; i < samples; ++i) putLittleEndian(out, (i / 50) % 2 ? 12000 : -12000, 2);
}

class AudioTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The directory carries the test's name, so tests run side by side don't delete each other's
    // files.
    root_ = fs::path(::testing::TempDir()) /
            ("audio_" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
    fs::remove_all(root_);
    writeWav(root_ / "Sound/Music/village.wav", 0.5);
    writeWav(root_ / "Sound/Music/forest.wav", 0.5);
    writeWav(root_ / "Sound/Effect/click.wav", 0.25);
    // These files exist, so the resource lookup finds them and the failure has to come from
    // decoding. Their directories are already there from the writeWav calls above.
    for (const char* broken : {"Sound/Music/broken.wav", "Sound/Effect/broken.wav"}) {
      // The unnamed stream closes at the end of the statement, so the text is on disk before a
      // test reads it.
      std::ofstream(root_ / broken) << "RIFF but not really a wave file";
    }
    engine_.log().setEcho(false);
    engine_.service<Resources>().setRoot(root_);
  }
  // engine_ is still alive here: googletest destroys the fixture, and with it the engine, after
  // TearDown.
  void TearDown() override { fs::remove_all(root_); }

  Audio& audio() { return engine_.service<Audio>(); }

  fs::path root_;
  Engine engine_;
};

TEST_F(AudioTest, SilentMusicKeepsTheSourceState) {
  // The result tells whether there is a device, not whether Audio can be used: playMusic succeeds
  // below all the same.
  EXPECT_FALSE(audio().open(false));
  EXPECT_FALSE(audio().hasDevice());
  EXPECT_TRUE(engine_.log().contains("running silent"));
  EXPECT_FALSE(audio().musicClip());
  EXPECT_FALSE(audio().musicPlaying());

  ASSERT_TRUE(audio().playMusic("Sound/Music/village"));
  EXPECT_EQ(audio().musicClip(), "Sound/Music/village");
  EXPECT_TRUE(audio().musicPlaying());

  audio().pauseMusic();
  EXPECT_FALSE(audio().musicPlaying());
  EXPECT_TRUE(audio().musicPaused());
  audio().resumeMusic();
  EXPECT_TRUE(audio().musicPlaying());
  EXPECT_FALSE(audio().musicPaused());

  // Asking again while paused starts the clip over, unpaused.
  audio().pauseMusic();
  ASSERT_TRUE(audio().playMusic("Sound/Music/village"));
  EXPECT_TRUE(audio().musicPlaying());
  EXPECT_FALSE(audio().musicPaused());

  audio().stopMusic();
  EXPECT_FALSE(audio().musicPlaying());
  // Stopping ends the playing but keeps the clip as the current one.
  EXPECT_EQ(audio().musicClip(), "Sound/Music/village");
  // Stopped music neither pauses nor resumes.
  audio().pauseMusic();
  EXPECT_FALSE(audio().musicPaused());
  audio().resumeMusic();
  EXPECT_FALSE(audio().musicPlaying());
}

TEST_F(AudioTest, SilentMissingOrRefusedClipLeavesTheMusicAlone) {
  audio().open(false);
  ASSERT_TRUE(audio().playMusic("Sound/Music/village"));
  // The two refusals differ: the first path has no file behind it, the second climbs out of the
  // resource root. Each has its own log message, and neither touches the clip in play.
  EXPECT_FALSE(audio().playMusic("Sound/Music/nowhere"));
  EXPECT_FALSE(audio().setMusicClip("../outside"));
  EXPECT_EQ(audio().musicClip(), "Sound/Music/village");
  EXPECT_TRUE(audio().musicPlaying());
  EXPECT_TRUE(engine_.log().contains("missing resource: Sound/Music/nowhere"));
  EXPECT_TRUE(engine_.log().contains("refused resource path: ../outside"));
}

TEST_F(AudioTest, ClipSetWithoutPlayingStaysSilentUntilPlayed) {
  audio().open(false);
  ASSERT_TRUE(audio().playMusic("Sound/Music/village"));
  // Choosing a different clip ends the one that was playing, and resumeMusic can't start the new
  // one, since it was never paused.
  ASSERT_TRUE(audio().setMusicClip("Sound/Music/forest"));
  EXPECT_EQ(audio().musicClip(), "Sound/Music/forest");
  EXPECT_FALSE(audio().musicPlaying());
  audio().resumeMusic();
  EXPECT_FALSE(audio().musicPlaying());

  // The current clip set again keeps it playing.
  ASSERT_TRUE(audio().playMusic("Sound/Music/forest"));
  ASSERT_TRUE(audio().setMusicClip("Sound/Music/forest"));
  EXPECT_TRUE(audio().musicPlaying());
}

TEST_F(AudioTest, SilentEffectsAreCounted) {
  audio().open(false);
  EXPECT_TRUE(audio().playEffect("Sound/Effect/click"));
  EXPECT_TRUE(audio().playEffect("Sound/Effect/click"));
  EXPECT_FALSE(audio().playEffect("Sound/Effect/nowhere"));
  // The call for the absent clip isn't counted, so three calls give 2.
  EXPECT_EQ(audio().effectsPlayed(), 2);
}

TEST_F(AudioTest, OpensOnlyOnce) {
  audio().open(false);
  // The first call settles it even though it opened no device; a later wish for one is turned
  // down.
  EXPECT_FALSE(audio().open(true));
  EXPECT_FALSE(audio().hasDevice());
  EXPECT_TRUE(engine_.log().contains("already opened"));
}

// test_main selects SDL's dummy driver: a real mixer without a sound card.
TEST_F(AudioTest, DeviceMusicFollowsTheMixer) {
  ASSERT_TRUE(audio().open(true));
  EXPECT_TRUE(engine_.log().contains("sound device opened (driver dummy)"));

  ASSERT_TRUE(audio().playMusic("Sound/Music/village"));
  EXPECT_TRUE(audio().musicPlaying());
  // SDL_mixer counts paused music as playing, so the pause has to be read from Mix_PausedMusic.
  EXPECT_EQ(Mix_PlayingMusic(), 1);
  audio().pauseMusic();
  EXPECT_EQ(Mix_PausedMusic(), 1);
  EXPECT_FALSE(audio().musicPlaying());
  ASSERT_TRUE(audio().playMusic("Sound/Music/village"));
  EXPECT_EQ(Mix_PausedMusic(), 0);
  EXPECT_TRUE(audio().musicPlaying());

  // The file is found but can't be decoded. The failed call must leave village both current and
  // sounding.
  EXPECT_FALSE(audio().playMusic("Sound/Music/broken"));
  EXPECT_TRUE(engine_.log().contains("cannot load music " + (root_ / "Sound/Music/broken.wav").string()));
  EXPECT_EQ(audio().musicClip(), "Sound/Music/village");
  EXPECT_TRUE(audio().musicPlaying());

  // village is still playing here, so a different clip must halt the mixer. The stopMusic that
  // follows has nothing left to stop.
  ASSERT_TRUE(audio().setMusicClip("Sound/Music/forest"));
  EXPECT_EQ(Mix_PlayingMusic(), 0);
  audio().stopMusic();
  EXPECT_FALSE(audio().musicPlaying());
}

TEST_F(AudioTest, DeviceEffectsOverlapUntilTheChannelsRunOut) {
  ASSERT_TRUE(audio().open(true));
  EXPECT_TRUE(audio().playEffect("Sound/Effect/click"));
  EXPECT_TRUE(audio().playEffect("Sound/Effect/click"));
  // With -1 the mixer returns how many channels are sounding. Both clicks last 0.25 s and so still
  // overlap.
  EXPECT_EQ(Mix_Playing(-1), 2);

  EXPECT_FALSE(audio().playEffect("Sound/Effect/broken"));
  EXPECT_TRUE(engine_.log().contains("cannot load sound " + (root_ / "Sound/Effect/broken.wav").string()));

  // Starts at the two clicks accepted above; the broken file took no channel. The loop ends at the
  // first refusal, which comes only if the channels fill before the early clicks run out.
  int accepted = 2;
  while (audio().playEffect("Sound/Effect/click")) ++accepted;
  // An argument of -1 asks for the number of channels without changing it.
  EXPECT_EQ(accepted, Mix_AllocateChannels(-1));
  EXPECT_EQ(audio().effectsPlayed(), accepted);
  EXPECT_TRUE(engine_.log().contains("every effect channel is busy"));
}

// The game asks for music from its first frame on, while the device may still be opening: what it asked for
// last is what the mixer does once the device is there.
TEST_F(AudioTest, MusicAskedWhileTheDeviceOpensIsWhatPlaysOnceItIsOpen) {
  struct Case {
    const char* name;
    std::function<void(Audio&)> ask;
    // What the mixer should report: a paused clip has both set, because paused music still counts
    // as playing there.
    bool playing, paused;
  };
  const Case cases[] = {
      {"played", [](Audio& a) { a.playMusic("Sound/Music/village"); }, true, false},
      {"paused",
       [](Audio& a) {
         a.playMusic("Sound/Music/village");
         a.pauseMusic();
       },
       true, true},
      {"chosen, not played", [](Audio& a) { a.setMusicClip("Sound/Music/village"); }, false, false},
      {"played, then stopped",
       [](Audio& a) {
         a.playMusic("Sound/Music/village");
         a.stopMusic();
       },
       false, false},
      {"undecodable", [](Audio& a) { a.playMusic("Sound/Music/broken"); }, false, false},
      {"nothing", [](Audio&) {}, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case needs a fresh engine, as Audio opens once. It is destroyed at the end of the pass,
    // before the next case opens the device.
    Engine engine;
    engine.log().setEcho(false);
    engine.service<Resources>().setRoot(root_);
    Audio& audio = engine.service<Audio>();
    audio.openInBackground();
    // The request may land before or after the device is ready; the outcome below has to be the
    // same either way.
    c.ask(audio);
    ASSERT_TRUE(audio.waitUntilOpen());
    EXPECT_EQ(Mix_PlayingMusic() == 1, c.playing);
    // The mixer's pause flag outlives the music it paused: it counts only while music plays.
    if (c.playing) {
      EXPECT_EQ(Mix_PausedMusic() == 1, c.paused);
    }
    EXPECT_EQ(audio.musicPlaying(), c.playing && !c.paused);
    // Wrapping the name in a string_view compares the characters; two plain char pointers would
    // compare addresses.
    EXPECT_EQ(engine.log().contains("cannot load music"), std::string_view(c.name) == "undecodable");
  }
}

TEST_F(AudioTest, DeviceOpenedInTheBackgroundArrivesAtALaterFrame) {
  audio().openInBackground();
  ASSERT_TRUE(audio().playMusic("Sound/Music/village"));
  EXPECT_TRUE(audio().musicPlaying()) << "silent until the device is there";
  // Gives the device up to 600 frames with a 10 ms sleep each, at least 6 s, and stops as soon as
  // it arrives.
  for (int frame = 0; frame < 600 && !audio().hasDevice(); ++frame) {
    engine_.frame(1.0f / 60);
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  ASSERT_TRUE(audio().hasDevice());
  // The clip asked for while there was no device has been handed to the mixer.
  EXPECT_EQ(Mix_PlayingMusic(), 1);
  EXPECT_TRUE(engine_.log().contains("sound device opened (driver dummy)"));
  audio().openInBackground();
  EXPECT_TRUE(engine_.log().contains("already opened"));
}

TEST_F(AudioTest, AudioGoneWhileTheDeviceOpensClosesIt) {
  {
    Engine engine;
    // The engine dies at the closing brace, possibly in the middle of opening. By then the audio
    // subsystem has to be shut down again, which the mask of 0 shows.
    engine.service<Audio>().openInBackground();
  }
  EXPECT_EQ(SDL_WasInit(SDL_INIT_AUDIO), 0u);
}

// For tests that change SDL's environment variables. These belong to the whole process, so
// TearDown puts the dummy driver back even after a failed assertion; otherwise later tests would
// open another driver.
class AudioDriverTest : public AudioTest {
 protected:
  void TearDown() override {
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    unsetenv("SDL_DISKAUDIOFILE");
    AudioTest::TearDown();
  }
};

TEST_F(AudioDriverTest, UnusableDeviceFallsBackToTheDummyDriver) {
  setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
  ASSERT_TRUE(audio().open(true));
  EXPECT_TRUE(engine_.log().contains("using the dummy driver"));
  ASSERT_TRUE(audio().playMusic("Sound/Music/village"));
  EXPECT_EQ(Mix_PlayingMusic(), 1);
}

TEST_F(AudioDriverTest, DiskDriverRecordsAudibleMusic) {
  const fs::path output = root_ / "mixed.raw";
  // SDL reads both variables when audio starts, so they must be set before open. The disk driver
  // writes the mixed sound to the named file instead of playing it.
  setenv("SDL_AUDIODRIVER", "disk", 1);
  setenv("SDL_DISKAUDIOFILE", output.c_str(), 1);
  {
    // A local engine, so that leaving the block closes the device and the recording is finished
    // before it is read.
    Engine engine;
    engine.log().setEcho(false);
    engine.service<Resources>().setRoot(root_);
    Audio& audio = engine.service<Audio>();
    ASSERT_TRUE(audio.open(true));
    ASSERT_TRUE(audio.playMusic("Sound/Music/village"));
    // Shorter than the 0.5 s clip, so music is being mixed the whole time.
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
  }
  std::ifstream in(output, std::ios::binary);
  std::vector<char> bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  ASSERT_FALSE(bytes.empty());
  // Passes if at least one byte isn't zero; a recording of pure silence would be all zeros.
  EXPECT_NE(std::count(bytes.begin(), bytes.end(), 0), static_cast<std::ptrdiff_t>(bytes.size()));
}

}  // namespace
}  // namespace engine
