#include "combat/HitStop.h"

#include <algorithm>

#include "engine/core/Time.h"

void HitStop::Awake() {
    Instance = this;
}

void HitStop::Freeze(double seconds) {
    HitStop* self = Instance.get();
    if (!self || seconds <= 0.0) return;
    const float scale = engine::Time::timeScale();
    if (scale <= 0.f) return;                      // paused: nothing to hold
    if (!self->holding() && scale != 1.f) return;  // someone else owns the clock's speed
    self->until_ = std::max(self->until_, engine::Time::unscaledTime() + seconds);
    engine::Time::SetTimeScale(kHeldScale);
}

void HitStop::Update() {
    if (!holding() || engine::Time::unscaledTime() < until_) return;
    until_ = 0.0;
    // Only our own hold is let go: a pause that came meanwhile stays.
    if (engine::Time::timeScale() == kHeldScale) engine::Time::SetTimeScale(1.f);
}

void HitStop::OnDestroy() {
    if (holding() && engine::Time::timeScale() == kHeldScale) engine::Time::SetTimeScale(1.f);
    until_ = 0.0;
}
