#pragma once

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {
class Animator;
class GameObject;
class Rigidbody;
class Transform;
}  // namespace engine

// Moves the player's character from the joystick, relative to where the camera looks, at full
// speed whatever the push; the facing follows the travel direction with a critically damped
// turn. Runs in the physics step.
class PlayerController : public engine::Component {
public:
    engine::Ref<engine::Animator> PlayerAnim;
    engine::Ref<engine::Transform> cam;  // the battle's camera outlives the character
    engine::Ref<engine::GameObject> PlayerBlood;
    float turnSmoothTime = 2.f;
    float turnSmoothVelocity = 0.f;
    engine::Ref<engine::Rigidbody> _rb;
    float speed = 6.f;
    // The fighter's own pace (its SPEED stat), on top of `speed`, which the speed boost sets.
    float speedFactor = 1.f;
    bool ispushing = false;
    // False from a knock-out until the revive: the bot and the HUD ask this.
    bool alive = true;
    // Shown round the character while a revive's protection lasts (may be absent).
    engine::Ref<engine::GameObject> Shield;

    // How long a revived player cannot be struck: long enough that the revive the player paid
    // for is not lost to the same strike a second later.
    static constexpr float kReviveProtection = 2.f;
    // The fighter's HEALTH: how long its revive covers it, and the knock-outs it shrugs off in a
    // battle, each followed by `extraLifeCover` seconds that no strike lands in.
    float reviveCover = kReviveProtection;
    int extraLives = 0;
    float extraLifeCover = 2.f;

    // Distance per physics step is speed x step x kStepScale.
    static constexpr float kStepScale = 15.f;

    void Die();
    void WinController();
    // Up again after a revive: alive, and safe from strikes for `seconds` of game time.
    void Revive(float seconds = kReviveProtection);
    // Safe from strikes for `seconds` of game time, the bubble showing.
    void Protect(float seconds);
    bool isProtected() const;
    float protectionLeft() const;

    void Start() override;
    void Update() override;
    void FixedUpdate() override;

    // The standard critically damped smoothing of an angle in degrees (no speed limit):
    // `target` is first moved by whole turns to lie within 180 degrees of `current`.
    static float SmoothDampAngle(float current, float target, float& velocity, float smoothTime,
                                 float deltaTime);

private:
    double protectedUntil_ = -1.0;
};
