/*
 * Plays frame schedules through engine::FramePacer without real waiting. Each frame advances the
 * manual clock by its work, then Wait() sleeps through Sleeper::Sleep, which advances the same
 * clock, so later frames see the time slept.
 */
#include "engine/core/FramePacer.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Clock.h"

namespace {

// The pacer's sleeps advance a manual clock, so a schedule plays out exactly.
struct Sleeper {
    engine::ManualClock clock;
    std::vector<double> slept;
    static void Sleep(double s, void* user) {
        auto* self = static_cast<Sleeper*>(user);
        self->slept.push_back(s);
        self->clock.Advance(s);
    }
};

struct Case {
    std::string name;
    double interval;
    std::vector<double> work;   // how long each frame's own work took
    std::vector<double> sleep;  // what the pacer then slept
};

TEST(FramePacer, HoldsFramesToTheirIntervalWithoutCatchingUp) {
    // With an interval of 0.1, the slow case is due at 0.1 but arrives at 0.15 and doesn't sleep;
    // the next beat stays at 0.2, so arriving at 0.17 leaves 0.03. Arriving at 0.35 instead
    // restarts the beat there: next due 0.45, reached at 0.37, sleep 0.08.
    const std::vector<Case> cases = {
        {"quick frames wait out the rest", 0.1, {0.02, 0.02, 0.05}, {0.0, 0.08, 0.05}},
        {"a slow frame is made up on the next", 0.1, {0.0, 0.15, 0.02}, {0.0, 0.0, 0.03}},
        {"a frame late by more than one starts a new beat",
         0.1,
         {0.0, 0.35, 0.02},
         {0.0, 0.0, 0.08}},
        {"no interval, no sleep", 0.0, {0.01, 0.01}, {0.0, 0.0}},
    };
    for (const Case& c : cases) {
        Sleeper s;
        engine::FramePacer pacer(s.clock, &Sleeper::Sleep, &s);
        pacer.SetInterval(c.interval);
        for (size_t i = 0; i < c.work.size(); ++i) {
            s.clock.Advance(c.work[i]);
            EXPECT_NEAR(pacer.Wait(), c.sleep[i], 1e-9) << c.name << ", frame " << i;
        }
    }
}

}  // namespace
