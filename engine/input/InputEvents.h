#pragma once

#include <string>

union SDL_Event;

namespace engine {

// Entry point for the window's event pump: every SDL event it polls is handed here and turned
// into keyboard, mouse, gamepad and touch state for Input.
struct InputEvents {
    static void Handle(const SDL_Event& e);

    // The game's own gamepad mappings (SDL's text format), read when gamepads start up.
    static void SetMappingFile(const std::string& path);
    // Reads the mappings of `path`, then SDL_GAMECONTROLLERCONFIG's, which so win over the
    // file's; returns how many the file held (-1 if it could not be read). Needs SDL's
    // gamepad subsystem.
    static int LoadMappings(const std::string& path);
};

}  // namespace engine
