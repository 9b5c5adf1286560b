/*
 * Turns two input axes into a heading on the ground, moves the character along it in the physics
 * step, and keeps the knock-out, revive and cover state. Die either spends one of extraLives and
 * calls Protect, or clears alive and asks for the revive panel; Revive sets alive again and also
 * goes through Protect. The cover's end time, protectedUntil_, is shared: Protect extends it,
 * isProtected and protectionLeft read it, and Update blinks and hides Shield by it.
 */
#include "battle/PlayerController.h"

#include <algorithm>
#include <cmath>

#include "battle/CamAssistant.h"
#include "battle/EnemyCollectiveController.h"
#include "battle/GameManager.h"
#include "combat/HitStop.h"
#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/SameMath.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "engine/render/ParticleEffect.h"

using engine::Vec3;

namespace {

// The shorter signed turn in degrees. From 350 to 10, fmod gives -340 and adding 360 gives 20, so
// the turn passes through zero instead of going back round.
float DeltaAngle(float current, float target) {
    float d = std::fmod(target - current, 360.f);
    if (d > 180.f) d -= 360.f;
    if (d < -180.f) d += 360.f;
    return d;
}

// Yaw of a rotation: the heading of its forward axis on the ground.
float YawOf(const engine::Quat& q) {
    return engine::YawOf(q * engine::kForward);
}

}  // namespace

float PlayerController::SmoothDampAngle(float current, float target, float& velocity,
                                        float smoothTime, float deltaTime) {
    // From here on angles are plain numbers and may leave 0..360: current 350 with target 10 works
    // toward 370.
    target = current + DeltaAngle(current, target);
    smoothTime = std::max(0.0001f, smoothTime);
    const float omega = 2.f / smoothTime;
    const float x = omega * deltaTime;
    // Approximates exp(-x). It stays between 0 and 1 for x >= 0, so a long step cannot make the
    // turn blow up.
    const float decay = 1.f / (1.f + x + 0.48f * x * x + 0.235f * x * x * x);
    const float change = current - target;
    const float temp = (velocity + omega * change) * deltaTime;
    velocity = (velocity - omega * temp) * decay;
    float output = target + (change + temp) * decay;
    // Never overshoot the target.
    if ((target - current > 0.f) == (output > target)) {
        // Also reached when current already equals target; the velocity ends at zero, so no
        // leftover speed carries into the next step.
        output = target;
        velocity = deltaTime > 0.f ? (output - target) / deltaTime : 0.f;
    }
    return output;
}

void PlayerController::Start() {
    _rb = GetComponent<engine::Rigidbody>();
    if (engine::Camera* main = engine::Camera::main()) {
        cam = &main->transform();
    }
}

void PlayerController::FixedUpdate() {
    if (ispushing) return;
    const float dt = engine::Time::deltaTime();
    const float h = engine::Input::GetAxis("Horizontal");
    const float v = engine::Input::GetAxis("Vertical");
    Vec3 d(h, 0.f, v);
    const float length = glm::length(d);
    d = length > 1e-5f ? d / length : Vec3(0.f);

    const float camYaw = cam ? YawOf(cam->rotation()) : 0.f;
    const float theta = glm::degrees(engine::SameMath::Atan2(d.x, d.z)) + camYaw;
    // Runs while standing too: the turn's velocity keeps easing toward the camera's yaw.
    const float phi = SmoothDampAngle(YawOf(transform().rotation()), theta, turnSmoothVelocity,
                                      turnSmoothTime, dt);
    const Vec3 m = engine::QuatYaw(theta) * engine::kForward;

    // d has length 1 or 0 by now, so this asks whether there was a push. m cannot answer that: at
    // rest it still points along the camera's yaw.
    if (glm::length(d) >= 0.1f) {
        if (PlayerAnim) PlayerAnim->SetBool("Idle", false);
        transform().SetRotation(engine::QuatYaw(phi));
        // With speed 6, speedFactor 1 and a step of 0.02 s this is 6 x 0.02 x 15 = 1.8 units.
        const Vec3 next =
            transform().position() + glm::normalize(m) * speed * speedFactor * dt * kStepScale;
        if (_rb)
            _rb->MovePosition(next);
        else
            transform().SetPosition(next);
    } else if (PlayerAnim) {
        PlayerAnim->SetBool("Idle", true);
    }
}

void PlayerController::Die() {
    if (extraLives > 0) {
        // A sturdy fighter takes the blow on its feet: the jolt of a hit, then a short cover.
        --extraLives;
        HitStop::Freeze(HitStop::kStrike);
        CamAssistant::Shake(CamAssistant::kStruckShake);
        Protect(extraLifeCover);
        return;
    }
    // Cleared before ShowStanding is called, as Revive sets it before its own call, so the spawner
    // is told after the state has changed.
    alive = false;
    if (auto* spawner = EnemyCollectiveController::Instance.get()) spawner->ShowStanding();
    HitStop::Freeze(HitStop::kKnockOut);
    if (PlayerAnim) PlayerAnim->SetTrigger("Dead");
    if (PlayerBlood) {
        // Reactivating replays the effect; a second death on a shown effect plays it afresh.
        auto* effect = PlayerBlood->GetComponent<engine::ParticleEffect>();
        if (PlayerBlood->activeSelf() && effect)
            effect->Play();
        else
            PlayerBlood->SetActive(true);
    }
    CamAssistant::Shake(CamAssistant::kStruckShake);
    if (GameManager::Instance) GameManager::Instance->RevPanel();
}

void PlayerController::Revive(float seconds) {
    alive = true;
    if (auto* spawner = EnemyCollectiveController::Instance.get()) spawner->ShowStanding();
    Protect(seconds);
}

void PlayerController::Protect(float seconds) {
    // Covers overlap rather than add up, and a shorter one cannot cut a longer one: with cover
    // until 12, Protect(1) at time 10.5 leaves 12.
    protectedUntil_ = std::max(protectedUntil_, engine::Time::time() + seconds);
    if (Shield) Shield->SetActive(true);
}

bool PlayerController::isProtected() const {
    return engine::Time::time() < protectedUntil_;
}

float PlayerController::protectionLeft() const {
    return std::max(0.f, static_cast<float>(protectedUntil_ - engine::Time::time()));
}

void PlayerController::Update() {
    if (!Shield || !Shield->activeSelf()) return;
    const float left = protectionLeft();
    if (left <= 0.f) {
        Shield->SetActive(false);
        return;
    }
    // The bubble blinks in its last half second, so the end of the cover is no surprise.
    const bool blinkOff = left < 0.5f && std::fmod(left, 0.16f) < 0.06f;
    // The children blink, not Shield itself, because an inactive Shield would stop this method at
    // its first line. They may be off when the cover ends; the next cover's Update switches them
    // on again.
    for (engine::Transform* child : Shield->transform().children())
        child->gameObject().SetActive(!blinkOff);
}

void PlayerController::WinController() {
    if (PlayerAnim) PlayerAnim->SetTrigger("Win");
}
