#include "engine/core/FramePacer.h"

#include <chrono>
#include <thread>

#include "engine/core/Clock.h"

namespace engine {

namespace {

void RealSleep(double seconds, void*) {
    std::this_thread::sleep_for(std::chrono::duration<double>(seconds));
}

}  // namespace

FramePacer::FramePacer(Clock& clock, Sleep sleep, void* user)
    : clock_(clock), sleep_(sleep ? sleep : RealSleep), user_(user) {}

double FramePacer::Wait() {
    const double now = clock_.Now();
    if (interval_ <= 0.0 || start_ < 0.0) {
        start_ = now;
        return 0.0;
    }
    const double due = start_ + interval_;
    if (now < due) {
        sleep_(due - now, user_);
        start_ = due;
        return due - now;
    }
    // A little late: the next frame starts now, on the old beat. Over a frame late: a new beat
    // from here, so no burst of short frames follows.
    start_ = now - due > interval_ ? now : due;
    return 0.0;
}

}  // namespace engine
