/*
 * Keeps the camera on the player and pulls it in or lifts it where walls stand in the way. Update
 * moves and turns the pivot; LateUpdate then sweeps from the head, works out the arm's length and
 * rise, and places the camera, relying on the pivot's pose being settled. Shake only raises a
 * strength that LateUpdate spends. The model and scenery fades follow the camera's place and are
 * undone when a RigDriver takes over or the component is disabled.
 */
#include "battle/CamAssistant.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/SameMath.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RigDriver.h"

void CamAssistant::Awake() {
    Instance = this;
}

void CamAssistant::Start() {
    if (!Player) return;
    // The player's heading without tilt.
    const engine::Quat q = Player->rotation();
    // Keeping only w and y and normalising leaves the turn about the vertical. When both are near
    // zero there is no heading to keep, and the pivot starts unturned.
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
    if (!self) return;
    self->shake_ = std::max(self->shake_, strength);
}

engine::Transform* CamAssistant::Camera() {
    // The rest pose is read once, before LateUpdate first writes to the camera; read later, a
    // pulled-in place would pass for the authored one.
    if (!camera_ && transform().childCount() > 0) {
        camera_ = transform().GetChild(0);
        rest_ = camera_->localPosition();
        restTurn_ = camera_->localRotation();
    }
    return camera_.get();
}

void CamAssistant::LateUpdate() {
    engine::Transform* cam = Camera();
    if (!cam) return;
    // The win sequence hands the camera to the rigs.
    if (auto* driver = cam->gameObject().GetComponent<engine::RigDriver>();
        driver && driver->enabled()) {
        FadePlayer(1.f);
        sceneryFade.Clear();
        return;
    }
    const float dt = engine::Time::deltaTime();

    // The arm, in the pivot's space (it only turns about the vertical, never scales).
    const engine::Vec3 head(0.f, kArmHeight, 0.f);
    const engine::Vec3 reach = rest_ - head;
    const float full = glm::length(reach);
    if (full < 1e-4f) return;
    const engine::Vec3 along = reach / full;
    float target = full;
    engine::PhysicsWorld::RaycastHit hit;
    const engine::Vec3 from = transform().position() + head;
    const engine::Vec3 dir = transform().rotation() * along;
    auto& physics = engine::Runtime::Get().activeScene().GetSystem<engine::PhysicsWorld>();
    if (physics.SphereCastStatic(from, kArmRadius, dir, full, hit))
        target = std::max(0.f, hit.distance - kWallMargin);
    // Outward, the easing allows for the frame time: from 1 toward a steady 3, the arm reaches
    // about 2.26 after 0.18 seconds at any frame rate.
    if (arm_ < 0.f || target < arm_)
        arm_ = target;  // in at once: never a frame behind the wall
    else
        arm_ += (target - arm_) * (1.f - engine::SameMath::Exp(-dt / kEaseOutTime));

    // Backed against something, rise over the head if that way is open enough to see from.
    const float raisedFull = glm::length(kRaisedArm);
    const engine::Vec3 up = kRaisedArm / raisedFull;
    float raised = raisedFull;
    if (physics.SphereCastStatic(from, kArmRadius, transform().rotation() * up, raisedFull, hit))
        raised = std::max(0.f, hit.distance - kWallMargin);
    // Once the rise has begun the limit goes from 1.3 to 1.8, so an arm hovering near 1.3 does not
    // send the camera up and down.
    const bool pushedIn = target < (rise_ > 0.f ? kFadeArm + 0.5f : kFadeArm);
    const float riseGoal = pushedIn && raised >= kFadeArm + 0.2f ? 1.f : 0.f;
    rise_ += (riseGoal - rise_) * (1.f - std::exp(-dt / kRiseTime));
    // The easing alone would only creep toward zero, keeping the wider limit above in force.
    if (rise_ < 0.01f && riseGoal == 0.f) rise_ = 0.f;

    engine::Vec3 local = glm::mix(head + along * arm_, head + up * raised, rise_);
    const float eye = glm::length(local - head);
    // Measured after the blend, so rising brings the model back: an eye 0.9 from the head gives
    // (0.9 - 0.5) / 0.8, half opaque.
    FadePlayer(std::clamp((eye - kHiddenArm) / (kFadeArm - kHiddenArm), 0.f, 1.f));
    if (rise_ > 0.f) {
        const engine::Vec3 look = kRaisedLook - local;
        const engine::Quat down =
            glm::quatLookAtLH(glm::normalize(look), engine::Vec3(0.f, 1.f, 0.f));
        cam->SetLocalRotation(glm::slerp(restTurn_, down, rise_));
    } else {
        cam->SetLocalRotation(restTurn_);
    }
    if (shake_ > 0.f) {
        shakeTime_ += dt;
        shake_ = std::max(0.f, shake_ - dt * 1.6f);  // gone in about a quarter second
        const float t = shakeTime_ * 60.f;
        engine::Vec3 jolt = engine::Vec3(engine::SameMath::Sin(t * 1.3f),
                                         engine::SameMath::Sin(t * 1.7f + 1.f), 0.f) *
                            shake_;
        // The sweep cleared kArmRadius round the camera; a jolt further out than that, less
        // the near plane's reach, could put the near plane into a wall beside the arm.
        const float room = kArmRadius - kNearCorner, size = glm::length(jolt);
        // A jolt of 0.35 is cut to 0.3 - 0.12 = 0.18 with its direction kept.
        if (size > room) jolt *= room / size;
        local += jolt;
    }
    cam->SetLocalPosition(local);
    if (Player) sceneryFade.Update(cam->position(), Player->position(), dt);
}

// LateUpdate stops with the component, so a fade not undone here would stay.
void CamAssistant::OnDisable() {
    FadePlayer(1.f);
    sceneryFade.Clear();
}

void CamAssistant::FadePlayer(float alpha) {
    alpha_ = alpha;
    if (alpha >= 0.999f || !Player) {
        alpha_ = 1.f;
        for (SeeThrough& f : faded_)
            f.Restore();
        faded_.clear();
        return;
    }
    // Renderers are gathered anew on each call, so one added under the player during a fade joins
    // it; faded_ keeps one entry per renderer for Restore.
    for (engine::MeshRenderer* r :
         Player->gameObject().GetComponentsInChildren<engine::MeshRenderer>()) {
        if (!r->material) continue;
        auto it = std::find_if(faded_.begin(), faded_.end(),
                               [r](const SeeThrough& f) { return f.renderer() == r; });
        if (it == faded_.end()) it = faded_.insert(faded_.end(), SeeThrough(*r));
        it->Set(alpha);
    }
}
