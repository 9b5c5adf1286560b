#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

// The camera pivot: sits on the player's character and turns with horizontal swipes. The main
// camera hangs under it (its first child), so the view orbits the player and the joystick's
// directions follow the view.
class CamAssistant : public engine::Component {
public:
    engine::Transform* Player = nullptr;

    static constexpr float kDegreesPerSwipeUnit = 4.f;
    // Camera shake strengths (world units of offset) for the player's strike and death.
    static constexpr float kStrikeShake = 0.12f;
    static constexpr float kStruckShake = 0.35f;

    // Shakes the live pivot's camera for a moment; later calls add up to the strongest.
    static void Shake(float strength);
    static inline engine::Ref<CamAssistant> Instance;

    void Awake() override;
    void Start() override;
    void Update() override;
    void LateUpdate() override;

private:
    float shake_ = 0.f;
    engine::Transform* shaken_ = nullptr;  // the camera under the pivot while it shakes
    engine::Vec3 shakeRest_{0.f};
    float shakeTime_ = 0.f;
};
