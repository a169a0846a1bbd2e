/*
 * Opens SDL_mixer at run time and fills a table of its functions, so that a machine without the
 * library gets an error text instead of a program that cannot start. The outcome is worked out
 * once and shared by all callers.
 */
#include "engine/mixer_library.h"

#include <dlfcn.h>

namespace engine {

namespace {

constexpr const char* kLibrary = "libSDL2_mixer-2.0.so.0";

MixerLoad load() {
  MixerLoad out;
  void* library = dlopen(kLibrary, RTLD_NOW | RTLD_LOCAL);
  if (!library) {
    const char* why = dlerror();
    out.error = std::string("SDL_mixer cannot be loaded: ") + (why ? why : kLibrary);
    return out;
  }
  MixerLibrary mixer{};
  bool complete = true;
  // Every function is looked up by the name it has in SDL_mixer.h; the library stays loaded for good.
  auto find = [&](auto& function, const char* name) {
    function = reinterpret_cast<std::remove_reference_t<decltype(function)>>(dlsym(library, name));
    // Only the first missing name is reported; later lookups still run but leave the error alone.
    if (!function && complete) {
      complete = false;
      out.error = std::string("SDL_mixer lacks ") + name;
    }
  };
#define RPG_MIXER_FUNCTION(name) find(mixer.name, "Mix_" #name)
  RPG_MIXER_FUNCTION(Init);
  RPG_MIXER_FUNCTION(Quit);
  RPG_MIXER_FUNCTION(OpenAudio);
  RPG_MIXER_FUNCTION(CloseAudio);
  RPG_MIXER_FUNCTION(AllocateChannels);
  RPG_MIXER_FUNCTION(LoadMUS);
  RPG_MIXER_FUNCTION(FreeMusic);
  RPG_MIXER_FUNCTION(PlayMusic);
  RPG_MIXER_FUNCTION(HaltMusic);
  RPG_MIXER_FUNCTION(PauseMusic);
  RPG_MIXER_FUNCTION(ResumeMusic);
  RPG_MIXER_FUNCTION(PlayingMusic);
  RPG_MIXER_FUNCTION(LoadWAV);
  RPG_MIXER_FUNCTION(FreeChunk);
  RPG_MIXER_FUNCTION(PlayChannel);
  RPG_MIXER_FUNCTION(HaltChannel);
#undef RPG_MIXER_FUNCTION
  // The table is handed out only when every lookup succeeded, so callers need no null checks per
  // function.
  if (complete) out.library = mixer;
  return out;
}

}  // namespace

const MixerLoad& loadMixerLibrary() {
  // A static local is initialised once even when threads race here; a failure is kept too and not
  // retried.
  static const MixerLoad loaded = load();
  return loaded;
}

}  // namespace engine
