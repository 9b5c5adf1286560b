#include "app/FrameRate.h"

#include <algorithm>

namespace app {

double FrameRate::Interval(int refreshHz, bool calm, bool away) const {
    // Where the display says nothing (or a swap does not wait for it), 60 is what a player expects.
    int fps = cap == kFollowDisplay ? (refreshHz > 0 ? refreshHz : 60) : cap;
    if (calm) fps = fps > 0 ? std::min(fps, kCalmFps) : kCalmFps;
    if (away) fps = fps > 0 ? std::min(fps, kAwayFps) : kAwayFps;
    return fps > 0 ? 1.0 / fps : 0.0;
}

}  // namespace app
