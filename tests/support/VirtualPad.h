#pragma once

#include <SDL2/SDL.h>

#include <memory>
#include <string>

#include "engine/core/Runtime.h"
#include "engine/platform/Window.h"

// SDL's virtual gamepad, for tests on a machine with no pad: its events take the game's own
// road, through the pump of a small off-screen window. Detached again when the test ends.
class VirtualPad {
public:
    VirtualPad() = default;
    ~VirtualPad() {
        if (!joystick_) return;
        const SDL_JoystickID id = SDL_JoystickInstanceID(joystick_);
        SDL_JoystickClose(joystick_);
        for (int i = 0; i < SDL_NumJoysticks(); ++i)
            if (SDL_JoystickGetDeviceInstanceID(i) == id) SDL_JoystickDetachVirtual(i);
    }
    VirtualPad(const VirtualPad&) = delete;
    VirtualPad& operator=(const VirtualPad&) = delete;

    // The off-screen window whose pump brings the pad's events; without GL it has no pump.
    static engine::Window& AddWindow(engine::Runtime& rt) {
        engine::Window::Options o;
        o.mode = engine::Window::Mode::Offscreen;
        o.width = 320;
        o.height = 180;
        return rt.AddSystem(std::make_unique<engine::Window>(o));
    }

    // Attaches and opens the pad: empty when attached, else why SDL has none to give (the test
    // skips). It may still fail to open: see opened().
    std::string Attach() {
        // The hidden window never has focus, and SDL drops pad input of unfocused apps.
        SDL_SetHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS, "1");
        if (SDL_InitSubSystem(SDL_INIT_JOYSTICK | SDL_INIT_GAMECONTROLLER) != 0)
            return SDL_GetError();
        const int device =
            SDL_JoystickAttachVirtual(SDL_JOYSTICK_TYPE_GAMECONTROLLER, SDL_CONTROLLER_AXIS_MAX,
                                      SDL_CONTROLLER_BUTTON_MAX, 0);
        if (device < 0) return std::string("no virtual joystick: ") + SDL_GetError();
        joystick_ = SDL_JoystickOpen(device);
        return "";
    }
    bool opened() const { return joystick_ != nullptr; }

    void SetButton(SDL_GameControllerButton button, bool down) {
        SDL_JoystickSetVirtualButton(joystick_, button, down ? 1 : 0);
    }
    void SetAxis(SDL_GameControllerAxis axis, Sint16 value) {
        SDL_JoystickSetVirtualAxis(joystick_, axis, value);
    }

private:
    SDL_Joystick* joystick_ = nullptr;
};
