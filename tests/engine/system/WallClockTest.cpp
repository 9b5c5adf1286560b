/*
 * Exercises the process-wide clock behind WallClock::Now with three sources: the system clock, a
 * manual one held by a scope, and one driven by a Runtime's frames. Installing nullptr selects the
 * system clock, so tests that need or replace it do so explicitly.
 */
#include "engine/system/WallClock.h"

#include <gtest/gtest.h>

#include <memory>

#include "engine/core/Runtime.h"
#include "engine/core/Time.h"

using engine::DateTime;
using engine::WallClock;

TEST(WallClock, TheSystemClockReadsTodayAndMovesForward) {
    WallClock::Install(nullptr);
    const DateTime a = WallClock::Now();
    const DateTime b = WallClock::Now();
    // A fixed lower bound is enough to tell real time from an unset clock; the comparison below
    // allows equal readings, as two calls may fall on the same tick.
    EXPECT_GE(a.Year(), 2024);
    EXPECT_LE(a, b);
}

TEST(WallClock, AScopedManualClockStandsUntilMovedAndIsPutBack) {
    const DateTime start = *DateTime::FromCivil(2026, 1, 1, 8, 0, 0);
    {
        engine::ScopedWallClock clock(start);
        EXPECT_EQ(WallClock::Now(), start);
        EXPECT_EQ(WallClock::Now(), start);
        clock.Advance(25 * 3600);
        EXPECT_EQ(WallClock::Now().Text(), "2026/01/02 09:00:00");
        clock.Set(start.AddSeconds(-60));  // set back by the user
        EXPECT_EQ(WallClock::Now().Text(), "2026/01/01 07:59:00");
    }
    EXPECT_GE(WallClock::Now().Year(), 2024);
}

TEST(WallClock, ARunClockStartsAtItsStartAndFollowsTheRunsUnscaledTime) {
    auto manual = std::make_unique<engine::ManualClock>();
    engine::Runtime runtime(std::move(manual));
    const DateTime start = *DateTime::FromCivil(2026, 12, 23, 23, 59, 59);
    WallClock::Install(std::make_unique<engine::RunWallClock>(start));
    EXPECT_EQ(WallClock::Now(), start);
    engine::Time::SetTimeScale(0.f);  // a paused battle does not stop the calendar
    // 64 frames of 1/32 second make exactly 2 seconds, taking 23:59:59 over midnight to 00:00:01.
    // A step that binary floats cannot hold could leave the sum just short of the second.
    for (int i = 0; i < 64; ++i)
        runtime.StepFrame(1.f / 32.f);  // exact in binary
    EXPECT_EQ(WallClock::Now().Text(), "2026/12/24 00:00:01");
    // Drops the run clock while the Runtime it follows is still alive, and gives later tests the
    // system clock.
    WallClock::Install(nullptr);
}
