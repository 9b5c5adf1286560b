/*
 * Plays an animator controller as a state machine and poses bound body parts procedurally. Each
 * LateUpdate takes at most one transition, advances the current state's clock and fires the events
 * it crosses, moves any fade along, then writes the blended pose to the bound transforms. State
 * time is counted in clip lengths, so 1.0 is one full play. Event handlers run in the middle of
 * the step and may swap the controller, which Evaluate checks for after each stage that can fire
 * them.
 */
#include "engine/anim/Animator.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"

namespace engine {

using Controller = AnimatorController;

Animator::Animator(std::shared_ptr<const AnimatorController> controller) {
    SetController(std::move(controller));
}

void Animator::SetController(std::shared_ptr<const AnimatorController> controller) {
    controller_ = std::move(controller);
    // Playback and parameters restart with the new controller, while limb bindings and event
    // receivers are kept.
    values_.clear();
    triggers_.clear();
    current_ = {};
    previous_ = {};
    fadeDuration_ = fadeElapsed_ = 0.f;
    if (!controller_) return;
    for (const auto& p : controller_->parameters) {
        // values_ and triggers_ grow together, one entry per parameter, so an index from
        // ParamIndex fits both.
        values_.push_back(p.type == Controller::ParamType::Trigger ? 0.f : p.defaultValue);
        triggers_.push_back(0);
    }
    // An out-of-range default is pulled in: 7 with three states becomes 2. The check for an empty
    // list keeps clamp's upper bound from falling to -1.
    if (!controller_->states.empty())
        current_.state = std::clamp(controller_->defaultState, 0,
                                    static_cast<int>(controller_->states.size()) - 1);
}

int Animator::ParamIndex(std::string_view name, bool warn) const {
    if (controller_) {
        const auto& params = controller_->parameters;
        for (size_t i = 0; i < params.size(); ++i)
            if (params[i].name == name) return static_cast<int>(i);
    }
    // Each unknown name is logged once per animator, so a setter called every frame does not flood
    // the log.
    if (warn && std::find(warned_.begin(), warned_.end(), name) == warned_.end()) {
        warned_.emplace_back(name);
        Log::Warning("Animator on '" + gameObject().name + "': no parameter '" + std::string(name) +
                     "'");
    }
    return -1;
}

void Animator::SetTrigger(std::string_view name) {
    // The trigger stays set until a transition that tests it is taken or ResetTrigger clears it.
    if (int i = ParamIndex(name, true); i >= 0) triggers_[i] = 1;
}
void Animator::ResetTrigger(std::string_view name) {
    if (int i = ParamIndex(name, true); i >= 0) triggers_[i] = 0;
}
void Animator::SetBool(std::string_view name, bool value) {
    if (int i = ParamIndex(name, true); i >= 0) values_[i] = value ? 1.f : 0.f;
}
void Animator::SetFloat(std::string_view name, float value) {
    // A NaN or infinity could reach a state's clock through its speed parameter, so the old value
    // is kept instead.
    if (!std::isfinite(value)) return;
    if (int i = ParamIndex(name, true); i >= 0) values_[i] = value;
}
bool Animator::GetBool(std::string_view name) const {
    int i = ParamIndex(name, false);
    return i >= 0 && values_[i] != 0.f;
}
float Animator::GetFloat(std::string_view name) const {
    int i = ParamIndex(name, false);
    return i >= 0 ? values_[i] : 0.f;
}
bool Animator::IsTriggerSet(std::string_view name) const {
    int i = ParamIndex(name, false);
    return i >= 0 && triggers_[i] != 0;
}
bool Animator::HasParameter(std::string_view name) const {
    return ParamIndex(name, false) >= 0;
}

void Animator::BindLimb(Transform& part, Limb limb, float phase) {
    // The part's pose at this moment becomes its rest pose, and later poses are offsets from it,
    // so bind before anything moves the part.
    bindings_.push_back({&part, Ref<GameObject>(part.gameObject()), limb, phase,
                         part.localPosition(), part.localRotation()});
}

void Animator::BindEvent(const std::string& function, Component& receiver,
                         std::function<void()> call) {
    receivers_.push_back({function, Ref<Component>(receiver), std::move(call)});
}

const std::string& Animator::currentStateName() const {
    static const std::string none;
    if (!controller_ || current_.state < 0) return none;
    return controller_->states[current_.state].name;
}

// All conditions must hold, and a missing parameter counts as failure. With no conditions and no
// exit time, the transition is taken at the first chance.
bool Animator::ConditionsHold(const Controller::Transition& t) const {
    for (const auto& c : t.conditions) {
        const int i = ParamIndex(c.parameter, false);
        if (i < 0) return false;
        const bool isTrigger = controller_->parameters[i].type == Controller::ParamType::Trigger;
        const float v = isTrigger ? static_cast<float>(triggers_[i]) : values_[i];
        switch (c.mode) {
            case Controller::ConditionMode::If:
                if (v == 0.f) return false;
                break;
            case Controller::ConditionMode::IfNot:
                if (v != 0.f) return false;
                break;
            case Controller::ConditionMode::Greater:
                // Both comparisons are strict: a value of 0.5 against a threshold of 0.5 passes
                // neither Greater nor Less.
                if (!(v > c.threshold)) return false;
                break;
            case Controller::ConditionMode::Less:
                if (!(v < c.threshold)) return false;
                break;
        }
    }
    // A looping state's time is not wrapped, so once it passes an exit time of 0.9 the test stays
    // true in later cycles.
    if (t.hasExitTime && current_.time < t.exitTime) return false;
    return true;
}

void Animator::TakeTransitions() {
    const auto& transitions = controller_->transitions;
    // Any-state transitions come first, then those leaving the current state.
    for (int pass = 0; pass < 2; ++pass) {
        for (const auto& t : transitions) {
            const bool anyState = t.from == Controller::kAnyState;
            if (pass == 0 ? !anyState : (anyState || t.from != current_.state)) continue;
            if (t.to < 0 || t.to >= static_cast<int>(controller_->states.size())) continue;
            if (anyState && t.to == current_.state && !t.canTransitionToSelf) continue;
            if (!ConditionsHold(t)) continue;
            // Only the triggers of the transition taken are spent; others stay set for later
            // frames. The index needs no check because ConditionsHold has just found every
            // parameter.
            for (const auto& c : t.conditions) {
                const int i = ParamIndex(c.parameter, false);
                if (controller_->parameters[i].type == Controller::ParamType::Trigger)
                    triggers_[i] = 0;
            }
            Enter(t.to, t.duration);
            return;
        }
    }
}

void Animator::Enter(int state, float fadeSeconds) {
    // Interrupting a fade drops its older source: going to C during a fade from A to B blends from
    // B alone.
    previous_ = current_;
    current_ = {state, 0.f};
    fadeElapsed_ = 0.f;
    fadeDuration_ = std::max(0.f, fadeSeconds);
    // Events at time 0 belong to the start of the clip.
    for (const auto& e : controller_->states[state].events)
        if (e.normalizedTime <= 0.f) Fire(e.function);
}

float Animator::StateRate(int state) const {
    const auto& s = controller_->states[state];
    // The rate is in clip lengths per second: a 2-second clip at a combined speed of 1.5 gives
    // 0.75. The lower bound on length avoids dividing by zero.
    float rate = s.speed * speed / std::max(s.length, 1e-3f);
    if (!s.speedParameter.empty()) {
        const int i = ParamIndex(s.speedParameter, false);
        if (i >= 0) rate *= values_[i];
    }
    return rate;
}

void Animator::Advance(Playing& p, float dt, bool fireEvents) {
    const auto& s = controller_->states[p.state];
    const float before = p.time;
    float after = before + dt * StateRate(p.state);
    // A one-shot state stops at 1 and then fires nothing more; a looping one keeps counting, its
    // whole part being the completed cycles.
    if (!s.loop) after = std::min(after, 1.f);
    p.time = after;
    // Standing still or playing backwards fires no events.
    if (!fireEvents || after <= before) return;
    for (const auto& e : s.events) {
        if (e.normalizedTime <= 0.f && s.loop) {
            // Fires at each new cycle after the first.
            if (std::floor(after) > std::floor(before)) Fire(e.function);
        } else if (e.normalizedTime > 0.f) {
            // Shifting by the event's time turns crossing it into crossing a whole number. For an
            // event at 0.4, a step from 1.3 to 1.5 goes from floor(0.9) = 0 to floor(1.1) = 1 and
            // fires. A step spanning several cycles still fires it once.
            if (std::floor(after - e.normalizedTime) > std::floor(before - e.normalizedTime))
                Fire(e.function);
        }
    }
}

void Animator::Fire(const std::string& function) {
    // A receiver may bind or drop others; walk by index over what existed at the start.
    const size_t count = receivers_.size();
    for (size_t i = 0; i < count && i < receivers_.size(); ++i) {
        if (receivers_[i].function != function || !receivers_[i].target) continue;
        // Called through a copy, since a handler that binds another event may reallocate
        // receivers_ and destroy the function being run.
        auto call = receivers_[i].call;
        call();
    }
}

void Animator::ApplyPose() {
    if (bindings_.empty()) return;
    const auto& states = controller_->states;
    const Motion now = states[current_.state].motion;
    const bool fading = fadeDuration_ > 0.f && previous_.state >= 0;
    // The weight of the incoming motion: 0.1 s into a 0.4 s fade gives 0.25.
    const float w = fading ? std::clamp(fadeElapsed_ / fadeDuration_, 0.f, 1.f) : 1.f;
    for (const Binding& b : bindings_) {
        // b.part is a raw pointer, so it may be used only while the object it belongs to is alive.
        if (!b.alive) continue;
        LimbPose pose = ProceduralPose::Evaluate(now, b.limb, current_.time, b.phase);
        if (fading) {
            const Motion was = states[previous_.state].motion;
            pose = ProceduralPose::Blend(
                ProceduralPose::Evaluate(was, b.limb, previous_.time, b.phase), pose, w);
        }
        // Built from the rest pose rather than the current one, so offsets do not pile up from
        // frame to frame.
        b.part->SetLocalPosition(b.restPosition + pose.offset);
        b.part->SetLocalRotation(b.restRotation * pose.rotation);
    }
}

void Animator::Evaluate(float dt) {
    if (!controller_ || current_.state < 0) return;
    // Event handlers may swap or drop the controller; this one stays alive while its states
    // are walked, and a swap ends the step (the new controller starts afresh next frame).
    const std::shared_ptr<const Controller> playing = controller_;
    // Transitions come before time advances, so a newly entered state already gets this frame's
    // dt.
    TakeTransitions();
    if (controller_ != playing) return;
    Advance(current_, dt, true);
    if (controller_ != playing) return;
    if (fadeDuration_ > 0.f) {
        // The outgoing state keeps moving so the blend does not freeze, but its events stay
        // silent.
        Advance(previous_, dt, false);
        fadeElapsed_ += dt;
        // Zeroing the duration ends the fade, and ApplyPose below already uses the current state
        // alone.
        if (fadeElapsed_ >= fadeDuration_) fadeDuration_ = fadeElapsed_ = 0.f;
    }
    ApplyPose();
}

void Animator::LateUpdate() {
    Evaluate(Time::deltaTime());
}

}  // namespace engine
