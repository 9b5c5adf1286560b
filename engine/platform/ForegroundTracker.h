#pragma once

namespace engine {

// Tells a real return from the background (the window was minimised or hidden, or out of
// focus a long while) from a quick alt-tab, which is not one. Fed with the window's events and
// the time they came (seconds on any steady clock).
class ForegroundTracker {
public:
    // Out of focus this long, without being hidden, still counts as having been away.
    double longAway = 60.0;

    void FocusLost(double now);
    // Minimised or hidden: away, however short.
    void Hidden(double now);
    // True when this focus gain ends a real stay in the background.
    bool FocusGained(double now);

    bool away() const { return away_; }

private:
    void Leave(double now);

    bool away_ = false;
    bool hidden_ = false;
    double since_ = 0.0;
};

}  // namespace engine
