#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

// The camera pivot: sits on the player's character and turns only with horizontal swipes
// (mouse drags, the right stick), never with the character, so walking sideways or backwards
// leaves the view where it is. The main camera hangs under it (its first child), so the view
// orbits the player and the joystick's directions follow the view.
//
// The camera's authored place under the pivot is the end of a spring arm from the player's
// head: each frame a sphere swept from the head toward it stops at the first wall, parapet or
// box, the camera pulls in there at once, and eases back out when the way is clear again.
class CamAssistant : public engine::Component {
public:
    engine::Ref<engine::Transform> Player;

    static constexpr float kDegreesPerSwipeUnit = 4.f;
    // Camera shake strengths (world units of offset) for the player's swing, a landed strike
    // and the player's knock-out.
    static constexpr float kStrikeShake = 0.06f;
    static constexpr float kHitShake = 0.14f;
    static constexpr float kStruckShake = 0.35f;
    // The arm starts this high above the pivot (the player's head).
    static constexpr float kArmHeight = 1.6f;
    // The swept sphere: about the camera's near-plane half-size, and the gap kept to a wall.
    static constexpr float kArmRadius = 0.3f;
    static constexpr float kWallMargin = 0.15f;
    static constexpr float kShortestArm = 0.6f;
    // Easing back out: the remaining gap shrinks by e every this many seconds.
    static constexpr float kEaseOutTime = 0.18f;

    // Shakes the live pivot's camera for a moment; later calls add up to the strongest.
    static void Shake(float strength);
    static inline engine::Ref<CamAssistant> Instance;

    // The arm's length now, from the head to the camera.
    float armLength() const { return arm_; }

    void Awake() override;
    void Start() override;
    void Update() override;
    void LateUpdate() override;

private:
    engine::Transform* Camera();

    float shake_ = 0.f;
    float shakeTime_ = 0.f;
    engine::Ref<engine::Transform> camera_;  // the first child, found at the first LateUpdate
    engine::Vec3 rest_{0.f};                 // the camera's authored local position
    float arm_ = -1.f;                       // below zero until the first LateUpdate
};
