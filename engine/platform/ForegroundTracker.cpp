/*
 * Notes when the window first goes away and judges that stay once focus returns.
 */
#include "engine/platform/ForegroundTracker.h"

namespace engine {

void ForegroundTracker::Leave(double now) {
    // A later event in the same stay keeps the first time.
    if (away_) return;
    away_ = true;
    since_ = now;
}

void ForegroundTracker::FocusLost(double now) {
    Leave(now);
}

void ForegroundTracker::Hidden(double now) {
    Leave(now);
    hidden_ = true;
}

bool ForegroundTracker::FocusGained(double now) {
    if (!away_) return false;
    const bool returned = hidden_ || now - since_ >= longAway;
    away_ = false;
    hidden_ = false;
    return returned;
}

}  // namespace engine
