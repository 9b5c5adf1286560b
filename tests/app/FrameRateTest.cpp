/*
 * Checks the frame interval that app::FrameRate derives from a cap, the display's refresh rate and
 * the calm and away flags, one table row at a time.
 */
#include "app/FrameRate.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

struct Case {
    std::string name;
    int cap, refresh;
    bool calm, away;
    double fps;  // 0: no limit
};

TEST(FrameRate, FollowsTheDisplayInPlayAndSlowsDownWhenLittleMoves) {
    // Rows that combine inputs pin down which one wins: away beats calm (10, not 30), and calm
    // lowers a rate but never raises it, so a cap of 24 stays.
    const std::vector<Case> cases = {
        {"a battle follows the display", app::FrameRate::kFollowDisplay, 144, false, false, 144},
        {"a display that does not say: 60", app::FrameRate::kFollowDisplay, 0, false, false, 60},
        {"a chosen cap", 90, 144, false, false, 90},
        {"no cap at all", 0, 144, false, false, 0},
        {"a menu or a pause", app::FrameRate::kFollowDisplay, 144, true, false, 30},
        {"a menu under a low cap keeps it", 24, 144, true, false, 24},
        {"a menu without a cap is still calm", 0, 144, true, false, 30},
        {"out of focus", 0, 144, false, true, 10},
        {"out of focus in a menu", app::FrameRate::kFollowDisplay, 60, true, true, 10},
    };
    for (const Case& c : cases) {
        app::FrameRate rate{.cap = c.cap};
        const double interval = rate.Interval(c.refresh, c.calm, c.away);
        // A limit of 0 expects an interval of 0, which also avoids dividing by zero.
        EXPECT_NEAR(interval, c.fps > 0 ? 1.0 / c.fps : 0.0, 1e-12) << c.name;
    }
}

}  // namespace
