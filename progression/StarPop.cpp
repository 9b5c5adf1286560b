/*
 * Each enable restarts a timer, which Update turns into progress from 0 to 1 and Apply into a pose
 * relative to the scale and angles read in Awake.
 */
#include "progression/StarPop.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"

float StarPop::ScaleAt(float t, float overshoot) {
    t = std::clamp(t, 0.f, 1.f);
    // Back-out easing: from 0, past 1, landing on 1.
    const float u = t - 1.f;
    // With overshoot 3, t = 0.5 gives u = -0.5 and 1 + 0.25 * (-2 + 3) = 1.25.
    return 1.f + u * u * ((overshoot + 1.f) * u + overshoot);
}

void StarPop::Awake() {
    restScale_ = transform().localScale();
    restEuler_ = transform().localEulerAngles();
}

void StarPop::OnEnable() {
    elapsed_ = 0.f;
    playing_ = true;
    Apply(0.f);  // no full-size flash on the frame it appears
}

void StarPop::Update() {
    if (!playing_) return;
    elapsed_ += engine::Time::deltaTime();
    const float t = duration > 0.f ? elapsed_ / duration : 1.f;
    Apply(t);
    // Cleared only after Apply, so the last pose is exactly the rest pose.
    if (t >= 1.f) playing_ = false;
}

void StarPop::Apply(float t) {
    t = std::clamp(t, 0.f, 1.f);
    transform().SetLocalScale(restScale_ * ScaleAt(t, overshoot));
    const float ease = 1.f - (1.f - t) * (1.f - t) * (1.f - t);
    transform().SetLocalEulerAngles(restEuler_ +
                                    engine::Vec3{0.f, 0.f, spinDegrees * (1.f - ease)});
}
