/*
 * Turns sound ids into clips through the Sound table and plays them on the engine's audio service,
 * under one on/off switch. The switch is read from the preferences in InitSys and written back by
 * setSoundOn. Effects requested while it is off are dropped, whereas music is paused and can
 * resume.
 */
#include "game/frontend/sound_sys.h"

#include "engine/audio.h"
#include "engine/engine.h"
#include "engine/preferences.h"
#include "game/core/res_svc.h"

namespace game {

namespace {

constexpr const char* kSoundPreference = "IsSoundOn";

}  // namespace

void SoundSys::InitSys() {
  publishInstance();
  auto& preferences = engine()->service<engine::Preferences>();
  // Without a stored value, sound starts on.
  m_isSoundOn = preferences.hasKey(kSoundPreference) ? preferences.getInt(kSoundPreference, 1) != 0 : true;
}

void SoundSys::setSoundOn(bool isOn) {
  // Set first: unpauseSoundMusic tests this flag and would do nothing while it is still false.
  m_isSoundOn = isOn;
  if (isOn)
    unpauseSoundMusic();
  else
    engine()->service<engine::Audio>().pauseMusic();
  engine()->service<engine::Preferences>().setInt(kSoundPreference, isOn ? 1 : 0);
}

const std::string* SoundSys::clipOf(int soundId) {
  const Cfg_Sound* row = ResSvc::Instance ? ResSvc::Instance->GetCfg_Sound(soundId) : nullptr;
  if (!row || !row->res) {
    std::string message = row ? "Sound row " + std::to_string(soundId) + " has no res"
                              : "Sound has no row " + std::to_string(soundId);
    engine()->log().warnOnce("content: " + message, "content", message);
    return nullptr;
  }
  // Points into the table row, not at a copy.
  return &*row->res;
}

void SoundSys::playSoundEffect(int SoundId) {
  if (SoundId == 0 || !m_isSoundOn) return;
  if (const std::string* res = clipOf(SoundId)) engine()->service<engine::Audio>().playEffect(*res);
}

void SoundSys::PlayMusic(int SoundId) {
  if (SoundId == 0) return;
  const std::string* res = clipOf(SoundId);
  if (!res) return;  // a content error: the music goes on as it is
  auto& audio = engine()->service<engine::Audio>();
  if (audio.musicClip() != *res && !audio.setMusicClip(*res)) return;  // the clip cannot load: keep the music
  // With sound off, the new clip is set but not started.
  if (m_isSoundOn) audio.playMusic(*res);
}

void SoundSys::pauseSoundMusic() {
  engine()->service<engine::Audio>().pauseMusic();
}

void SoundSys::unpauseSoundMusic() {
  // Only paused music resumes: music that never started stays silent until the next PlayMusic.
  if (m_isSoundOn) engine()->service<engine::Audio>().resumeMusic();
}

}  // namespace game
