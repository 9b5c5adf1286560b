#pragma once

#include <cmath>

namespace engine {

// The clock the game reads. Values are set by the runtime at the start of each frame and of
// each fixed step; inside FixedUpdate and the physics step `deltaTime()` is the fixed step.
class Time {
public:
    static float deltaTime() { return inFixedStep_ ? fixedDeltaTime_ : deltaTime_; }
    static float unscaledDeltaTime() { return unscaledDeltaTime_; }
    static float fixedDeltaTime() { return fixedDeltaTime_; }
    static double time() { return time_; }  // game time: stops while timeScale is 0
    static double unscaledTime() { return unscaledTime_; }
    static double realtimeSinceStartup() { return unscaledTime_; }
    static float timeScale() { return timeScale_; }
    // Negative counts as 0; NaN or infinity is ignored, as it would spoil game time for good.
    static void SetTimeScale(float scale) {
        if (std::isfinite(scale)) timeScale_ = scale < 0.f ? 0.f : scale;
    }
    static long frameCount() { return frameCount_; }
    static bool inFixedStep() { return inFixedStep_; }

private:
    friend class Runtime;
    static void Reset();

    static inline float deltaTime_ = 0.f;
    static inline float unscaledDeltaTime_ = 0.f;
    static inline float fixedDeltaTime_ = 0.02f;
    static inline double time_ = 0.0;
    static inline double unscaledTime_ = 0.0;
    static inline float timeScale_ = 1.f;
    static inline long frameCount_ = 0;
    static inline bool inFixedStep_ = false;
};

inline void Time::Reset() {
    deltaTime_ = unscaledDeltaTime_ = 0.f;
    fixedDeltaTime_ = 0.02f;
    time_ = unscaledTime_ = 0.0;
    timeScale_ = 1.f;
    frameCount_ = 0;
    inFixedStep_ = false;
}

}  // namespace engine
