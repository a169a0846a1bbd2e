// SoundSys: one looping music track and overlapping effects, chosen by Sound id, silenced by one switch
// that the preferences keep as "IsSoundOn".
#pragma once

#include <string>

#include "engine/object.h"
#include "game/core/registry.h"

namespace game {

class SoundSys : public engine::Component, public Registered<SoundSys> {
 public:
  void InitSys();

  bool IsSoundOn() const { return m_isSoundOn; }
  void setSoundOn(bool isOn);
  void playSoundEffect(int SoundId);
  void PlayMusic(int SoundId);
  void pauseSoundMusic();
  void unpauseSoundMusic();

  bool m_isSoundOn = true;

 private:
  // The clip of a Sound row; null (logged once) when the row is missing.
  const std::string* clipOf(int soundId);
};

}  // namespace game
