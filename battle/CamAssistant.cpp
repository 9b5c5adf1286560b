#include "battle/CamAssistant.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"

void CamAssistant::Awake() {
    Instance = this;
}

void CamAssistant::Start() {
    if (!Player) return;
    // The player's heading without tilt.
    const engine::Quat q = Player->rotation();
    engine::Quat heading(q.w, 0.f, q.y, 0.f);
    const float n = glm::length(heading);
    transform().SetRotation(n > 1e-6f ? heading / n : engine::QuatIdentity());
}

void CamAssistant::Update() {
    if (Player) transform().SetPosition(Player->position());
    const float turn = engine::Input::GetAxis("Mouse X") * kDegreesPerSwipeUnit;
    transform().Rotate(engine::Vec3(0.f, turn, 0.f));
}

void CamAssistant::Shake(float strength) {
    CamAssistant* self = Instance.get();
    if (!self || self->transform().childCount() == 0) return;
    if (!self->shaken_) {
        self->shaken_ = self->transform().GetChild(0);
        self->shakeRest_ = self->shaken_->localPosition();
    }
    self->shake_ = std::max(self->shake_, strength);
}

void CamAssistant::LateUpdate() {
    if (!shaken_) return;
    const float dt = engine::Time::deltaTime();
    shakeTime_ += dt;
    shake_ = std::max(0.f, shake_ - dt * 1.6f);  // gone in about a quarter second
    if (shake_ <= 0.f) {
        shaken_->SetLocalPosition(shakeRest_);
        shaken_ = nullptr;
        return;
    }
    const float t = shakeTime_ * 60.f;
    shaken_->SetLocalPosition(
        shakeRest_ + engine::Vec3(std::sin(t * 1.3f), std::sin(t * 1.7f + 1.f), 0.f) * shake_);
}
