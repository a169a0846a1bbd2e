// The keyboard: SDL scancodes and console names as keys, and the SDL events that carry them.
#include <SDL.h>

#include <algorithm>
#include <cctype>

#include "engine/input.h"

namespace engine {

namespace {

struct KeyName {
  std::string_view name;
  Key key;
};
// keyFromName returns the first entry that matches, so two names may share a key, as "return" and
// "enter" do. Names here must be lower case, because only the caller's text is lowered before the
// comparison.
constexpr KeyName kKeyNames[] = {
    {"space", Key::Space},
    {"return", Key::Return},
    {"enter", Key::Return},
    {"escape", Key::Escape},
    {"tab", Key::Tab},
    {"backspace", Key::Backspace},
    {"up", Key::Up},
    {"down", Key::Down},
    {"left", Key::Left},
    {"right", Key::Right},
    {"w", Key::W},
    {"a", Key::A},
    {"s", Key::S},
    {"d", Key::D},
    {"f11", Key::F11},
    {"alt", Key::Alt},
    {"pad_a", Key::GamepadA},
    {"pad_b", Key::GamepadB},
    {"pad_start", Key::GamepadStart},
};

// Scancodes, not key symbols: WASD stays where the fingers are on any keyboard layout.
Key keyFromScancode(SDL_Scancode code) {
  // Left and right Alt fold into one key, as do Return and the keypad's Enter, so later code
  // cannot tell the pairs apart.
  switch (code) {
    case SDL_SCANCODE_SPACE:
      return Key::Space;
    case SDL_SCANCODE_RETURN:
    case SDL_SCANCODE_KP_ENTER:
      return Key::Return;
    case SDL_SCANCODE_ESCAPE:
      return Key::Escape;
    case SDL_SCANCODE_TAB:
      return Key::Tab;
    case SDL_SCANCODE_BACKSPACE:
      return Key::Backspace;
    case SDL_SCANCODE_UP:
      return Key::Up;
    case SDL_SCANCODE_DOWN:
      return Key::Down;
    case SDL_SCANCODE_LEFT:
      return Key::Left;
    case SDL_SCANCODE_RIGHT:
      return Key::Right;
    case SDL_SCANCODE_W:
      return Key::W;
    case SDL_SCANCODE_A:
      return Key::A;
    case SDL_SCANCODE_S:
      return Key::S;
    case SDL_SCANCODE_D:
      return Key::D;
    case SDL_SCANCODE_F11:
      return Key::F11;
    case SDL_SCANCODE_LALT:
    case SDL_SCANCODE_RALT:
      return Key::Alt;
    default:
      return Key::Unknown;
  }
}

}  // namespace

Key keyFromName(std::string_view name) {
  auto same = [name](std::string_view candidate) {
    // The four-iterator form also compares lengths, so "spac" does not match "space". The cast
    // matters because tolower is undefined for a negative char.
    return std::equal(name.begin(), name.end(), candidate.begin(), candidate.end(),
                      [](char a, char b) { return std::tolower(static_cast<unsigned char>(a)) == b; });
  };
  for (const auto& entry : kKeyNames)
    if (same(entry.name)) return entry.key;
  return Key::Unknown;
}

void Input::handleSdlEvent(const SDL_Event& event) {
  switch (event.type) {
    case SDL_KEYDOWN:
      // A held key repeats SDL_KEYDOWN; dropping the repeats gives one keyDown for each physical
      // press. Unmapped scancodes still go through, as Key::Unknown.
      if (!event.key.repeat) keyDown(keyFromScancode(event.key.keysym.scancode));
      break;
    case SDL_KEYUP:
      keyUp(keyFromScancode(event.key.keysym.scancode));
      break;
    case SDL_WINDOWEVENT:
      // Keys released while another window has the focus never reach us.
      if (event.window.event == SDL_WINDOWEVENT_FOCUS_LOST) queue_.push_back({Pending::Kind::ReleaseAll});
      break;
    default:
      // Both handlers get every event not taken above. Each ignores the types it does not list,
      // and the two lists share none, so their order does not matter.
      handlePointerEvent(event);
      handleControllerEvent(event);
  }
}

}  // namespace engine
