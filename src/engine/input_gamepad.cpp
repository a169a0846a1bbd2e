// Game controllers: opened as SDL reports them, their stick, d-pad and buttons fed as axes and keys.
#include <SDL.h>

#include <algorithm>

#include "engine/input.h"

namespace engine {

namespace {

// Below this deflection a worn stick still reports a little drift.
constexpr float kStickDeadZone = 0.25f;

Key keyFromControllerButton(Uint8 button) {
  switch (button) {
    case SDL_CONTROLLER_BUTTON_A:
      return Key::GamepadA;
    case SDL_CONTROLLER_BUTTON_B:
      return Key::GamepadB;
    case SDL_CONTROLLER_BUTTON_START:
      return Key::GamepadStart;
    default:
      return Key::Unknown;
  }
}

}  // namespace

Vec2 stickToAxes(int rawX, int rawY) {
  // SDL's range is asymmetric (-32768..32767); the clamp keeps full left equal to full right.
  Vec2 v{std::clamp(rawX / 32767.0f, -1.0f, 1.0f), -std::clamp(rawY / 32767.0f, -1.0f, 1.0f)};
  float length = v.length();
  if (length <= kStickDeadZone) return {};
  float scaled = std::min(1.0f, (length - kStickDeadZone) / (1 - kStickDeadZone));
  return v * (scaled / length);
}

Input::~Input() {
  // After SDL_Quit the controllers are already closed and freed.
  if (!SDL_WasInit(SDL_INIT_GAMECONTROLLER)) return;
  for (auto& [id, pad] : pads_)
    if (pad.controller) SDL_GameControllerClose(static_cast<SDL_GameController*>(pad.controller));
}

void Input::handleControllerEvent(const SDL_Event& event) {
  switch (event.type) {
    case SDL_CONTROLLERDEVICEADDED: {
      // `which` is a device index here, an instance id in every other controller event.
      SDL_JoystickID id = SDL_JoystickGetDeviceInstanceID(event.cdevice.which);
      // SDL also reports the devices present at start-up: never open one twice.
      if (auto known = pads_.find(id); known != pads_.end() && known->second.controller) break;
      SDL_GameController* controller = SDL_GameControllerOpen(event.cdevice.which);
      if (!controller) {
        engine_.log().warning("input", std::string("cannot open game controller: ") + SDL_GetError());
        break;
      }
      pads_[SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(controller))].controller = controller;
      engine_.log().info("input",
                         std::string("game controller connected: ") + SDL_GameControllerName(controller));
      break;
    }
    case SDL_CONTROLLERDEVICEREMOVED: {
      auto it = pads_.find(event.cdevice.which);
      if (it == pads_.end()) break;
      if (it->second.controller)
        SDL_GameControllerClose(static_cast<SDL_GameController*>(it->second.controller));
      pads_.erase(it);
      for (Key key : {Key::GamepadA, Key::GamepadB, Key::GamepadStart}) keyUp(key);
      break;
    }
    case SDL_CONTROLLERAXISMOTION: {
      Pad& pad = pads_[event.caxis.which];
      if (event.caxis.axis == SDL_CONTROLLER_AXIS_LEFTX) pad.stickX = event.caxis.value;
      if (event.caxis.axis == SDL_CONTROLLER_AXIS_LEFTY) pad.stickY = event.caxis.value;
      if (stickToAxes(pad.stickX, pad.stickY).length() > 0) lastSource_ = InputSource::Gamepad;
      break;
    }
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP: {
      bool down = event.type == SDL_CONTROLLERBUTTONDOWN;
      Pad& pad = pads_[event.cbutton.which];
      if (down) lastSource_ = InputSource::Gamepad;
      switch (event.cbutton.button) {
        case SDL_CONTROLLER_BUTTON_DPAD_UP:
          pad.up = down;
          break;
        case SDL_CONTROLLER_BUTTON_DPAD_DOWN:
          pad.down = down;
          break;
        case SDL_CONTROLLER_BUTTON_DPAD_LEFT:
          pad.left = down;
          break;
        case SDL_CONTROLLER_BUTTON_DPAD_RIGHT:
          pad.right = down;
          break;
        default:
          if (Key key = keyFromControllerButton(event.cbutton.button); key != Key::Unknown)
            down ? keyDown(key) : keyUp(key);
      }
      break;
    }
    default:
      break;
  }
}

}  // namespace engine