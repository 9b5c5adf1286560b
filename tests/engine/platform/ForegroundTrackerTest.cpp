/*
 * Plays timed focus and hide events into a ForegroundTracker and checks whether the last focus
 * gain counts as a return.
 */
#include "engine/platform/ForegroundTracker.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// A step: 'l' focus lost, 'h' minimised or hidden, 'g' focus gained, each at a time.
struct Step {
    char what;
    double at;
};

struct Case {
    std::string name;
    std::vector<Step> steps;
    bool returned;  // what the last focus gain says
};

TEST(ForegroundTracker, TellsARealReturnFromAnAltTab) {
    // The minute runs from the first loss: 69.9 - 10 falls short, 70 - 10 is enough, and 61 - 0
    // passes though the second loss came only 2 s earlier.
    const std::vector<Case> cases = {
        {"a short alt-tab", {{'l', 10.0}, {'g', 13.0}}, false},
        {"out of focus for just under a minute", {{'l', 10.0}, {'g', 69.9}}, false},
        {"out of focus for a minute", {{'l', 10.0}, {'g', 70.0}}, true},
        {"minimised for a moment", {{'l', 10.0}, {'h', 10.0}, {'g', 12.0}}, true},
        {"hidden without losing focus first", {{'h', 5.0}, {'g', 6.0}}, true},
        {"a focus gain that ends nothing", {{'g', 5.0}}, false},
        {"a second loss keeps the first time", {{'l', 0.0}, {'l', 59.0}, {'g', 61.0}}, true},
        {"a return is spent once", {{'h', 0.0}, {'g', 1.0}, {'l', 2.0}, {'g', 3.0}}, false},
    };
    for (const Case& c : cases) {
        // A new tracker per case, so no earlier loss or hide carries over.
        engine::ForegroundTracker tracker;
        bool returned = false;
        for (const Step& s : c.steps) {
            if (s.what == 'l') tracker.FocusLost(s.at);
            if (s.what == 'h') tracker.Hidden(s.at);
            // A later gain overwrites the answer: in the last case true at 1.0 becomes false at
            // 3.0.
            if (s.what == 'g') returned = tracker.FocusGained(s.at);
        }
        EXPECT_EQ(returned, c.returned) << c.name;
        // Every case ends in a gain, which must end the absence whatever it returned.
        EXPECT_FALSE(tracker.away()) << c.name;
    }
}

}  // namespace
