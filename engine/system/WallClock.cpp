/*
 * Holds the process's one current clock in a static slot that starts as the system clock. Now()
 * reads through the slot and Install() replaces its owner pointer, destroying the previous clock.
 */
#include "engine/system/WallClock.h"

#include <chrono>
#include <ctime>

#include "engine/core/Time.h"

namespace engine {
namespace {

std::unique_ptr<WallClock>& Current() {
    static std::unique_ptr<WallClock> clock = std::make_unique<SystemWallClock>();
    return clock;
}

}  // namespace

DateTime WallClock::Now() {
    return Current()->Read();
}

void WallClock::Install(std::unique_ptr<WallClock> clock) {
    Current() = clock ? std::move(clock) : std::make_unique<SystemWallClock>();
}

DateTime SystemWallClock::Read() {
    using namespace std::chrono;
    const auto now = system_clock::now();
    const std::time_t seconds = system_clock::to_time_t(now);
    std::tm local{};
    localtime_r(&seconds, &local);
    const auto fraction = duration_cast<nanoseconds>(now - system_clock::from_time_t(seconds));
    const auto day = DateTime::FromCivil(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday,
                                         local.tm_hour, local.tm_min,
                                         local.tm_sec > 59 ? 59 : local.tm_sec);  // leap second
    if (!day) return DateTime{};
    // A tick is 100 ns, so a fraction of 123,456,789 ns adds 1,234,567 ticks.
    return DateTime::FromTicks(day->Ticks() + fraction.count() / 100);
}

DateTime RunWallClock::Read() {
    // Computed from the fixed start on each read, so rounding does not build up.
    return start_.AddSeconds(Time::unscaledTime());
}

ScopedWallClock::ScopedWallClock(DateTime now) {
    auto clock = std::make_unique<ManualWallClock>(now);
    // Taken before the move empties the pointer; it stays valid only until the next Install.
    clock_ = clock.get();
    WallClock::Install(std::move(clock));
}

ScopedWallClock::~ScopedWallClock() {
    WallClock::Install(nullptr);
}

}  // namespace engine
