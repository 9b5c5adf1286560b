#pragma once

#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {
class Animator;
struct AnimatorController;
}  // namespace engine

// The inner frame's punch: while its Animator plays the state "Punch", the frame swells by up
// to `strength` and wobbles back to its authored scale by the end of the clip. The Animator
// does the timing (trigger "Punch", clip length); this turns its clock into a scale.
class PanelPunch : public engine::Component {
public:
    static constexpr const char* kTrigger = "Punch";
    static constexpr const char* kState = "Punch";

    engine::Ref<engine::Animator> animator;  // its own object's when left empty
    float strength = 0.09f;

    // Idle and Punch, the trigger "Punch" restarting the punch even while one plays.
    static std::shared_ptr<const engine::AnimatorController> Controller(float seconds = 0.32f);
    // The scale factor at normalised clip time t (1 at both ends, overshooting in between).
    static float Curve(float t, float strength);

    void Awake() override;
    void LateUpdate() override;

private:
    engine::Vec3 rest_{1.f};
};
