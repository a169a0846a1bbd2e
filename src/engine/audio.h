// Music and sound effects. Without a sound device the audio runs silent: every call still works and keeps
// its state, so the game and its tests behave the same with or without a sound card.
#pragma once

#include <future>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "engine/engine.h"

namespace engine {

class Audio : public Service {
 public:
  explicit Audio(Engine& engine);
  ~Audio() override;

  // Opens the system's sound device, else SDL's dummy device, else runs silent (also when no device is
  // wanted). True when a device is open. Call once, before playing anything.
  bool open(bool wantDevice);
  // The same opening with the slow part (probing sound servers) on a worker thread, so that it holds up
  // nothing. Until the device is there the audio runs silent, keeping its state; the first frame after
  // that plays the music as it stands. Call once, after the last change of SDL's hints.
  void openInBackground();
  // Waits for an opening in the background to end. True when a device is open.
  bool waitUntilOpen();
  bool hasDevice() const { return device_ != nullptr; }

  void beginFrame() override;

  // One looping music source holding a clip named by its resource path ("Sound/Music/village", found as
  // .ogg or .wav). A clip that is missing or cannot be decoded returns false and changes nothing.
  // Makes the clip current without starting it; a different clip stops the music.
  bool setMusicClip(std::string_view resourcePath);
  // Makes the clip current and plays it in a loop from its beginning, also when it was already playing.
  bool playMusic(std::string_view resourcePath);
  // Stops the music; the clip stays current.
  void stopMusic();
  // Only playing music pauses, and only paused music resumes.
  void pauseMusic();
  void resumeMusic();
  const std::optional<std::string>& musicClip() const { return musicClip_; }
  bool musicPlaying() const;
  bool musicPaused() const { return music_ == MusicState::Paused; }

  // Plays a clip once; effects overlap. False when the clip is missing or no channel is free.
  bool playEffect(std::string_view resourcePath);
  int effectsPlayed() const { return effectsPlayed_; }

 private:
  enum class MusicState { Stopped, Playing, Paused };
  struct Device;

  // False (logged) when the audio was opened before.
  bool firstOpening();
  // Takes the outcome of starting the mixer on the system's driver: falls back to the dummy driver, logs.
  bool finishOpening(std::optional<std::string> systemError);

  Engine& engine_;
  std::unique_ptr<Device> device_;
  bool opened_ = false;
  // The error of starting the mixer on the system's driver, while a worker opens it.
  std::future<std::optional<std::string>> opening_;
  std::optional<std::string> musicClip_;
  MusicState music_ = MusicState::Stopped;
  int effectsPlayed_ = 0;
};

}  // namespace engine
