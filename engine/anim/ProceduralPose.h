#pragma once

#include "engine/core/Math.h"

namespace engine {

// The motions a character's states can play. They are computed, not sampled: the low-poly
// models are a few rigid parts, so a clip is a formula over normalized time.
enum class Motion {
    Idle,    // breathing bob
    Run,     // arms and legs swing in opposition, the body bobs and leans in
    Strike,  // wind-up and a fast downward swing of the right arm (one shot)
    Fall,    // the body tips over backwards and stays down (one shot)
    Jump,    // hops with both arms raised (a win)
};

// The part of a model a transform plays; several transforms may share a role (a spider's
// legs), told apart by their phase.
enum class Limb { Body, Head, ArmLeft, ArmRight, LegLeft, LegRight };

// Offset of one part from its rest pose: local position += offset, local rotation =
// rest * rotation.
struct LimbPose {
    Vec3 offset{0.f};
    Quat rotation{1.f, 0.f, 0.f, 0.f};
};

class ProceduralPose {
public:
    // Pose of `limb` for `motion` at normalized clip time `t` (one cycle per unit; one-shot
    // motions clamp to [0, 1]). `phase` shifts periodic motions by a fraction of a cycle.
    static LimbPose Evaluate(Motion motion, Limb limb, float t, float phase);
    // w = 0 gives a, w = 1 gives b.
    static LimbPose Blend(const LimbPose& a, const LimbPose& b, float w);
};

}  // namespace engine
