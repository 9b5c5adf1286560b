#pragma once

#include <functional>

namespace engine {

// Runs the game's frames. On the desktop a plain loop; in the browser each frame is one of
// the page's animation frames (the page must get control back between frames to show them),
// unless the run is free-running (headless, nothing to show), which loops as on the desktop.
class FrameLoop {
public:
    enum class Pace { Display, Free };
    // Calls `frame` until it returns false, with `wait` (the pause until the next frame is
    // due) between frames, then returns `finish()`. In the browser with Pace::Display the
    // animation frames do the waiting, and this does not return: the program ends with
    // finish()'s code.
    static int Run(Pace pace, const std::function<bool()>& frame, const std::function<void()>& wait,
                   const std::function<int()>& finish);
};

}  // namespace engine
