/*
 * Turns the window's failure code into one line for the player, with the display's name or the
 * failure detail where there is one; an empty string is the caller's sign to carry on.
 */
#include "app/WindowFailure.h"

#include <cstdlib>

#include "engine/platform/Window.h"

namespace app {

std::string WindowFailure(const engine::Window& window) {
    const std::string detail =
        window.failureDetail().empty() ? "" : " (" + window.failureDetail() + ")";
    const std::string instead = "; to play without a window, run with --headless --autoplay";
    switch (window.failure()) {
        case engine::Window::Failure::None:
            return "";
        case engine::Window::Failure::NoDisplay: {
            const char* display = std::getenv("DISPLAY");
            // An unset DISPLAY and an empty one are treated alike; with :0 the text reads "the
            // display :0 cannot be opened".
            const std::string which =
                display && *display ? std::string("the display ") + display + " cannot be opened"
                                    : std::string("no display is set (DISPLAY is empty)");
            return "cannot open a window: " + which + instead;
        }
        case engine::Window::Failure::NoGl:
            return "cannot open a window: OpenGL 3.3 is not available on this display" + detail +
                   " (install Mesa's libgl1-mesa-dri or your graphics driver)" + instead;
    }
    return "";
}

}  // namespace app
