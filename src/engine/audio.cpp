#include "engine/audio.h"

#include <SDL.h>

#include <chrono>
#include <filesystem>
#include <map>
#include <utility>

#include "engine/mixer_library.h"
#include "engine/resources.h"

namespace engine {

namespace {

constexpr int kEffectChannels = 16;

// The mixer's functions, once a device has opened.
const MixerLibrary& mix() {
  return *loadMixerLibrary().library;
}

// Starts SDL's audio and the mixer on a driver (null: SDL's choice); the error when that fails.
std::optional<std::string> startMixer(const char* driver) {
  if (const MixerLoad& mixer = loadMixerLibrary(); !mixer.library) return mixer.error;
  if (driver) SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, driver, SDL_HINT_OVERRIDE);
  std::optional<std::string> error;
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    error = SDL_GetError();
  } else if (mix().OpenAudio(MIX_DEFAULT_FREQUENCY, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
    error = Mix_GetError();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
  }
  if (driver) SDL_ResetHint(SDL_HINT_AUDIODRIVER);
  return error;
}

// The music of a file, streamed by the mixer as it plays; null (logged once) when it cannot be read.
Mix_Music* loadMusic(Engine& engine, const std::filesystem::path& file) {
  Mix_Music* music = mix().LoadMUS(file.c_str());
  if (!music)
    engine.log().warnOnce("music:" + file.string(), "audio",
                          "cannot load music " + file.string() + ": " + Mix_GetError());
  return music;
}

}  // namespace

// The open mixer and the clips loaded into it.
struct Audio::Device {
  Mix_Music* music = nullptr;
  std::map<std::string, Mix_Chunk*, std::less<>> effects;

  Device() { mix().AllocateChannels(kEffectChannels); }
  ~Device() {
    mix().HaltChannel(-1);
    for (auto& [path, chunk] : effects) mix().FreeChunk(chunk);
    if (music) mix().FreeMusic(music);
    mix().CloseAudio();
    mix().Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
  }
  Device(const Device&) = delete;
  Device& operator=(const Device&) = delete;

  // The effect's samples, loaded on first use; null (logged) when missing or undecodable.
  Mix_Chunk* effect(std::string_view resourcePath, Engine& engine) {
    auto cached = effects.find(resourcePath);
    if (cached != effects.end()) return cached->second;
    auto file = engine.service<Resources>().locate(resourcePath, "ogg|wav");
    if (!file) return nullptr;
    Mix_Chunk* chunk = mix().LoadWAV(file->c_str());
    if (!chunk) {
      engine.log().warnOnce("effect:" + file->string(), "audio",
                            "cannot load sound " + file->string() + ": " + Mix_GetError());
      return nullptr;
    }
    effects.emplace(std::string(resourcePath), chunk);
    return chunk;
  }
};

Audio::Audio(Engine& engine) : engine_(engine) {}

Audio::~Audio() {
  // A device still opening is closed as soon as it is open.
  if (opening_.valid() && !opening_.get()) {
    mix().CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
  }
}

bool Audio::firstOpening() {
  if (opened_) engine_.log().warning("audio", "audio was already opened");
  return !std::exchange(opened_, true);
}

bool Audio::open(bool wantDevice) {
  if (!firstOpening()) return hasDevice();
  if (!wantDevice) {
    engine_.log().info("audio", "running silent (no device wanted)");
    return false;
  }
  return finishOpening(startMixer(nullptr));
}

void Audio::openInBackground() {
  if (!firstOpening()) return;
  // SDL's clock starts here rather than racing on the worker.
  SDL_GetTicks64();
  opening_ = std::async(std::launch::async, [] {
    std::optional<std::string> error = startMixer(nullptr);
    // SDL keeps per-thread data (its error text) for threads it did not start until told to drop it.
    SDL_TLSCleanup();
    return error;
  });
}

bool Audio::waitUntilOpen() {
  if (opening_.valid()) finishOpening(opening_.get());
  return hasDevice();
}

void Audio::beginFrame() {
  if (opening_.valid() && opening_.wait_for(std::chrono::seconds(0)) == std::future_status::ready)
    waitUntilOpen();
}

bool Audio::finishOpening(std::optional<std::string> systemError) {
  Log& log = engine_.log();
  if (systemError) {
    // The dummy driver starts at once: no need for a worker.
    auto dummyError = startMixer("dummy");
    if (dummyError) {
      log.warning("audio",
                  "no sound device (" + *systemError + ", dummy: " + *dummyError + "); running silent");
      return false;
    }
    log.warning("audio", "no sound device (" + *systemError + "); using the dummy driver");
  } else {
    log.info("audio", std::string("sound device opened (driver ") + SDL_GetCurrentAudioDriver() + ")");
  }
  device_ = std::make_unique<Device>();
  if ((mix().Init(MIX_INIT_OGG) & MIX_INIT_OGG) == 0)
    log.warning("audio", std::string("no Ogg Vorbis decoder: ") + Mix_GetError());
  // The music the game chose while the device was opening.
  if (!musicClip_) return true;
  auto file = engine_.service<Resources>().locate(*musicClip_, "ogg|wav");
  device_->music = file ? loadMusic(engine_, *file) : nullptr;
  if (!device_->music) {
    music_ = MusicState::Stopped;
  } else if (music_ != MusicState::Stopped) {
    if (mix().PlayMusic(device_->music, -1) != 0) {
      log.warning("audio", "cannot play music " + *musicClip_ + ": " + Mix_GetError());
      music_ = MusicState::Stopped;
    } else if (music_ == MusicState::Paused) {
      mix().PauseMusic();
    }
  }
  return true;
}

bool Audio::setMusicClip(std::string_view resourcePath) {
  if (musicClip_ == resourcePath) return true;
  auto file = engine_.service<Resources>().locate(resourcePath, "ogg|wav");
  if (!file) return false;
  if (device_) {
    Mix_Music* music = loadMusic(engine_, *file);
    if (!music) return false;
    if (device_->music) mix().FreeMusic(device_->music);
    device_->music = music;
  }
  musicClip_ = std::string(resourcePath);
  music_ = MusicState::Stopped;
  return true;
}

bool Audio::playMusic(std::string_view resourcePath) {
  if (!setMusicClip(resourcePath)) return false;
  if (device_ && mix().PlayMusic(device_->music, -1) != 0) {
    engine_.log().warning("audio", "cannot play music " + *musicClip_ + ": " + Mix_GetError());
    music_ = MusicState::Stopped;
    return false;
  }
  music_ = MusicState::Playing;
  return true;
}

void Audio::stopMusic() {
  if (device_) mix().HaltMusic();
  music_ = MusicState::Stopped;
}

void Audio::pauseMusic() {
  if (music_ != MusicState::Playing) return;
  if (device_) mix().PauseMusic();
  music_ = MusicState::Paused;
}

void Audio::resumeMusic() {
  if (music_ != MusicState::Paused) return;
  if (device_) mix().ResumeMusic();
  music_ = MusicState::Playing;
}

bool Audio::musicPlaying() const {
  return music_ == MusicState::Playing && (!device_ || mix().PlayingMusic() != 0);
}

bool Audio::playEffect(std::string_view resourcePath) {
  if (device_) {
    Mix_Chunk* chunk = device_->effect(resourcePath, engine_);
    if (!chunk) return false;
    if (mix().PlayChannel(-1, chunk, 0) < 0) {
      engine_.log().warnOnce("effect-channels", "audio",
                             "every effect channel is busy; an effect was dropped");
      return false;
    }
  } else if (!engine_.service<Resources>().locate(resourcePath, "ogg|wav")) {
    return false;
  }
  ++effectsPlayed_;
  return true;
}

}  // namespace engine
