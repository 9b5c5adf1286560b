#pragma once

union SDL_Event;

namespace engine {

// Entry point for the window's event pump: every SDL event it polls is handed here and turned
// into keyboard, mouse, gamepad and touch state for Input.
struct InputEvents {
    static void Handle(const SDL_Event& e);
};

}  // namespace engine
