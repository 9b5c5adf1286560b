#pragma once

#include <algorithm>
#include <cmath>

// An ease-out curve over normalised time: 0 at t = 0, exactly 1 at t = 1, fast at first and
// settling slowly, so a turning wheel visibly slows before it stops. A higher power brakes
// harder at the start and crawls longer at the end.
struct EasingCurve {
    float power = 3.f;

    float Evaluate(float t) const {
        t = std::clamp(t, 0.f, 1.f);
        return 1.f - std::pow(1.f - t, power);
    }
};
