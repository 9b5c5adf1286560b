/*
 * Passes a component's requests for enabling, routines and per-frame hooks on to the current
 * Runtime, which does the work.
 */
#include "engine/core/Component.h"

#include "engine/core/Runtime.h"

namespace engine {

Component::~Component() = default;

Transform& Component::transform() const {
    return gameObject_->transform();
}

void Component::SetEnabled(bool enabled) {
    // Setting the same value again returns here, so the runtime is told only about real changes.
    if (enabled_ == enabled) return;
    enabled_ = enabled;
    Runtime& rt = Runtime::Get();
    if (enabled)
        rt.ActivateComponent(this);
    else
        rt.DeactivateComponent(this, false);
}

RoutineHandle Component::StartRoutine(Routine routine) {
    return Runtime::Get().StartRoutine(*this, std::move(routine));
}

void Component::StopRoutine(RoutineHandle handle) {
    if (handle) Runtime::Get().StopRoutine(handle.id);
}

void Component::StopAllRoutines() {
    Runtime::Get().StopRoutines(this);
}

// Runs when the class has no override of its own; index 0 stands for Update, 1 for FixedUpdate and
// 2 for LateUpdate. An override that calls this base version asks for its own removal too.
void Component::Update() {
    skip_[0] = true;
    Runtime::Get().RemoveHook(this, 0);
}

void Component::FixedUpdate() {
    skip_[1] = true;
    Runtime::Get().RemoveHook(this, 1);
}

void Component::LateUpdate() {
    skip_[2] = true;
    Runtime::Get().RemoveHook(this, 2);
}

}  // namespace engine
