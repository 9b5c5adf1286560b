#pragma once

#include <chrono>

namespace engine {

// Where the runtime reads real time from. Tests and headless runs use ManualClock so every
// frame has an exact, repeatable delta.
class Clock {
public:
    virtual ~Clock() = default;
    virtual double Now() = 0;  // seconds, monotonic
};

class SteadyClock : public Clock {
public:
    double Now() override {
        using namespace std::chrono;
        return duration<double>(steady_clock::now().time_since_epoch()).count();
    }
};

class ManualClock : public Clock {
public:
    double Now() override { return now_; }
    void Advance(double seconds) { now_ += seconds; }

private:
    double now_ = 0.0;
};

}  // namespace engine
