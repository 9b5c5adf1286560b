#pragma once

namespace engine {

class Clock;

// Holds the frame loop to a rate: after each frame, Wait sleeps until the next frame is due.
// A frame a little late is made up on the next one; a frame late by more than a whole interval
// is not made up for with a burst of short ones: the schedule starts again from it. An interval of
// 0 lets frames run as fast as they come. The sleep is the caller's to give (the real one, or a
// test's), so the schedule can be checked without a clock.
class FramePacer {
public:
    using Sleep = void (*)(double seconds, void* user);

    explicit FramePacer(Clock& clock, Sleep sleep = nullptr, void* user = nullptr);

    void SetInterval(double seconds) { interval_ = seconds > 0.0 ? seconds : 0.0; }
    double interval() const { return interval_; }

    // Call once a frame, after it is shown. Returns the seconds it slept.
    double Wait();

private:
    Clock& clock_;
    Sleep sleep_;
    void* user_;
    double interval_ = 0.0;
    double start_ = -1.0;  // when the frame now ending was due to start; negative before any
};

}  // namespace engine
