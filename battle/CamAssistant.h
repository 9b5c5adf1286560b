#pragma once

#include <memory>
#include <vector>

#include "battle/SceneryFade.h"
#include "battle/SeeThrough.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace engine {
class GameObject;
class Material;
class MeshRenderer;
class Transform;
}  // namespace engine

// The camera pivot: sits on the player's character and turns only with horizontal swipes
// (mouse drags, the right stick), never with the character, so walking sideways or backwards
// leaves the view where it is. The main camera hangs under it (its first child), so the view
// orbits the player and the joystick's directions follow the view.
//
// The camera's authored place under the pivot is the end of a spring arm from the player's
// head: each frame a sphere swept from the head toward it stops at the first wall, parapet or
// box, the camera pulls in there at once, and eases back out when the way is clear again. The
// arm never reaches past the sphere's stop, however short that leaves it: backed against a wall
// the camera comes all the way in to the head rather than into or through the wall. Inside the
// player's own fighter it would see nothing but the model's insides, so the model fades as the
// arm shortens and is gone once the camera is within a body's width of the head.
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
    // How far the near plane's corners reach from the eye (60 degrees, 16:9, 0.1 m).
    static constexpr float kNearCorner = 0.12f;
    // The swept sphere, well past the near plane's corners, and the gap kept to a wall on top
    // of it.
    static constexpr float kArmRadius = 0.3f;
    static constexpr float kWallMargin = 0.15f;
    // Easing back out: the remaining gap shrinks by e every this many seconds.
    static constexpr float kEaseOutTime = 0.18f;
    // Below this arm the player's model starts to fade; at kHiddenArm and closer it is wholly
    // see-through (the camera is inside the body).
    static constexpr float kFadeArm = 1.3f;
    static constexpr float kHiddenArm = 0.5f;
    // Pushed in closer than kFadeArm from behind, the arm rises instead, straight up from the head
    // (a wall at the fighter's back never shuts that way) and looks down past the fighter toward
    // kRaisedLook, so the player keeps it in sight; only under a roof does the model fade. Rising
    // or settling back takes about kRiseTime.
    static constexpr engine::Vec3 kRaisedArm{0.f, 3.2f, 0.f};
    static constexpr engine::Vec3 kRaisedLook{0.f, 0.9f, 0.7f};
    static constexpr float kRiseTime = 0.2f;

    // Shakes the live pivot's camera for a moment; later calls add up to the strongest.
    static void Shake(float strength);
    static inline engine::Ref<CamAssistant> Instance;

    // The arena's scenery that fades while it stands between the camera and the fighter.
    SceneryFade sceneryFade;

    // The arm's length now, from the head to the camera.
    float armLength() const { return arm_; }
    // How opaque the player's model is drawn now (1: as authored).
    float playerAlpha() const { return alpha_; }
    // How far the arm has risen over the head, from 0 (behind, as authored) to 1.
    float rise() const { return rise_; }

    void Awake() override;
    void Start() override;
    void Update() override;
    void LateUpdate() override;
    void OnDisable() override;

private:
    engine::Transform* Camera();
    // Draws every renderer under the player with a see-through copy of its own material, or
    // gives each back the material it had.
    void FadePlayer(float alpha);

    std::vector<SeeThrough> faded_;
    float alpha_ = 1.f;

    float shake_ = 0.f;
    float shakeTime_ = 0.f;
    engine::Ref<engine::Transform> camera_;      // the first child, found at the first LateUpdate
    engine::Vec3 rest_{0.f};                     // the camera's authored local position
    engine::Quat restTurn_{1.f, 0.f, 0.f, 0.f};  // and its authored local rotation
    float rise_ = 0.f;
    float arm_ = -1.f;  // below zero until the first LateUpdate
};
