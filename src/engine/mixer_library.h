// Engine-private: SDL_mixer, loaded when the first sound device opens rather than linked in. Linked, the
// library and the decoders it pulls in (MOD, MIDI with its synthesiser, FLAC, MP3, Opus) would load and set
// themselves up before the game's first line runs: some 20 ms of every start, headless runs included.
#pragma once

#include <SDL_mixer.h>

#include <optional>
#include <string>

namespace engine {

// The functions the audio uses, named as in SDL_mixer without "Mix_".
struct MixerLibrary {
  decltype(&Mix_Init) Init;
  decltype(&Mix_Quit) Quit;
  decltype(&Mix_OpenAudio) OpenAudio;
  decltype(&Mix_CloseAudio) CloseAudio;
  decltype(&Mix_AllocateChannels) AllocateChannels;
  decltype(&Mix_LoadMUS) LoadMUS;
  decltype(&Mix_FreeMusic) FreeMusic;
  decltype(&Mix_PlayMusic) PlayMusic;
  decltype(&Mix_HaltMusic) HaltMusic;
  decltype(&Mix_PauseMusic) PauseMusic;
  decltype(&Mix_ResumeMusic) ResumeMusic;
  decltype(&Mix_PlayingMusic) PlayingMusic;
  decltype(&Mix_LoadWAV) LoadWAV;
  decltype(&Mix_FreeChunk) FreeChunk;
  decltype(&Mix_PlayChannel) PlayChannel;
  decltype(&Mix_HaltChannel) HaltChannel;
};

struct MixerLoad {
  std::optional<MixerLibrary> library;
  std::string error;  // why it is missing
};

// Loads the library on the first call, from any thread; later calls return the same outcome.
const MixerLoad& loadMixerLibrary();

}  // namespace engine
