#pragma once

namespace app {

// How fast a windowed game draws. Battles in play run at the cap: the display's refresh unless
// the player chose a number (0: no cap). Menus, pauses and full-screen ads have little that
// moves and draw at most kCalmFps; a window out of focus or minimised at most kAwayFps, so an
// idle game leaves the machine alone.
struct FrameRate {
    static constexpr int kFollowDisplay = -1;
    static constexpr int kCalmFps = 30;
    static constexpr int kAwayFps = 10;

    int cap = kFollowDisplay;

    // Seconds a frame should at least take; 0 for no limit.
    double Interval(int refreshHz, bool calm, bool away) const;
};

}  // namespace app
