/*
 * Builds the two-state controller that times the punch and, each frame, turns the Animator's
 * position in that state into a scale. The scale is computed from the one stored in Awake, not
 * from the current one, so repeated punches can't add up.
 */
#include "progression/PanelPunch.h"

#include <algorithm>
#include <cmath>

#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/core/GameObject.h"

using engine::AnimatorController;

std::shared_ptr<const AnimatorController> PanelPunch::Controller(float seconds) {
    auto c = std::make_shared<AnimatorController>();
    c->name = "Level complete panel";
    c->AddParameter(kTrigger, AnimatorController::ParamType::Trigger);
    const int idle = c->AddState("Idle", engine::Motion::Idle, 1.f);
    const int punch = c->AddState(kState, engine::Motion::Idle, seconds, false);
    auto& in = c->AddTransition(AnimatorController::kAnyState, punch,
                                {{kTrigger, AnimatorController::ConditionMode::If, 0.f}});
    in.duration = 0.f;
    in.canTransitionToSelf = true;
    auto& out = c->AddTransition(punch, idle);
    out.hasExitTime = true;
    out.exitTime = 1.f;
    out.duration = 0.f;
    c->defaultState = idle;
    return c;
}

// With strength 0.09 the factor is about 1.12 at t = 1/6, 0.93 at 1/2 and 1.02 at 5/6. The (1 - t)
// term brings it to 1 at the end, and the clamp holds it there for later times.
float PanelPunch::Curve(float t, float strength) {
    t = std::clamp(t, 0.f, 1.f);
    // A damped one-and-a-half wobble: out, a little in, settle.
    constexpr float kPi = 3.14159265f;
    return 1.f + strength * std::sin(3.f * kPi * t) * (1.f - t) * 1.6f;
}

void PanelPunch::Awake() {
    if (!animator) animator = GetComponent<engine::Animator>();
    rest_ = transform().localScale();
}

void PanelPunch::LateUpdate() {
    const engine::Animator* anim = animator.get();
    // Outside the punch state the factor is 1, so the frame returns to rest even when the state is
    // left early.
    float k = 1.f;
    if (anim && anim->currentStateName() == kState) k = Curve(anim->normalizedTime(), strength);
    transform().SetLocalScale(rest_ * k);
}
