#pragma once

#include <memory>

#include "engine/system/DateTime.h"

namespace engine {

// The device's local date and time, for the things that wait in calendar time (the daily
// reward, the free spin's cooldown). Game code reads it only through WallClock::Now(), so
// tests and reproducible runs swap the source with Install():
//  - SystemWallClock: the machine's local time (the default);
//  - ManualWallClock: stands where it is set, moves only by Set()/Advance() (tests);
//  - RunWallClock: a given start plus the run's own unscaled time, Time::unscaledTime(); this
//    is what --now installs, so a headless run with the same --now reads the same times.
// Now() may go backwards (the user sets the device clock back); callers must cope.
class WallClock {
public:
    virtual ~WallClock() = default;
    virtual DateTime Read() = 0;

    static DateTime Now();
    // Replaces the source until the next Install (nullptr restores the system clock).
    static void Install(std::unique_ptr<WallClock> clock);
};

class SystemWallClock : public WallClock {
public:
    DateTime Read() override;
};

class ManualWallClock : public WallClock {
public:
    explicit ManualWallClock(DateTime now) : now_(now) {}
    DateTime Read() override { return now_; }
    void Set(DateTime now) { now_ = now; }
    void Advance(double seconds) { now_ = now_.AddSeconds(seconds); }

private:
    DateTime now_;
};

class RunWallClock : public WallClock {
public:
    explicit RunWallClock(DateTime start) : start_(start) {}
    DateTime Read() override;

private:
    DateTime start_;
};

// Installs a clock for one scope (a test) and puts the system clock back after.
class ScopedWallClock {
public:
    explicit ScopedWallClock(DateTime now);
    ~ScopedWallClock();
    ScopedWallClock(const ScopedWallClock&) = delete;
    ScopedWallClock& operator=(const ScopedWallClock&) = delete;

    ManualWallClock& clock() { return *clock_; }
    void Advance(double seconds) { clock_->Advance(seconds); }
    void Set(DateTime now) { clock_->Set(now); }

private:
    ManualWallClock* clock_;
};

}  // namespace engine
