/*
 * Computes how far one limb is from its rest pose for a motion and a normalized time, by formula
 * and with no stored state. Evaluate picks the function for the motion: periodic ones add the
 * phase to the time for most limbs, while one-shot ones get a clamped time and no phase. Angles
 * are in degrees until Rot turns them into a quaternion. A limb that a motion does not move gets
 * the default pose, which is no offset at all.
 */
#include "engine/anim/ProceduralPose.h"

#include <algorithm>
#include <cmath>

#include "engine/core/SameMath.h"

namespace engine {

namespace {

constexpr float kTau = 6.2831853f;

LimbPose Rot(Vec3 eulerDegrees, Vec3 offset = Vec3(0.f)) {
    return {offset, QuatFromEuler(eulerDegrees)};
}

// Eases from 0 at edge0 to 1 at edge1 with zero slope at both ends, and holds those values
// outside. The edges must differ, as their distance is the divisor. Smooth(0.35, 0.5, 0.3875) has
// u = 0.25 and gives 0.15625.
float Smooth(float edge0, float edge1, float x) {
    const float u = std::clamp((x - edge0) / (edge1 - edge0), 0.f, 1.f);
    return u * u * (3.f - 2.f * u);
}

// Mirrors sideways angles between left and right. Body and Head also get -1, so it only means
// something for arms and legs.
float Side(Limb limb) {
    return (limb == Limb::ArmLeft || limb == Limb::LegLeft) ? 1.f : -1.f;
}

LimbPose Idle(Limb limb, float t, float phase) {
    const float s = SameMath::Sin(kTau * (t + phase));
    switch (limb) {
        case Limb::Body:
            return {Vec3(0.f, 0.015f * s, 0.f), QuatIdentity()};
        case Limb::Head:
            return Rot(Vec3(2.f * s, 0.f, 0.f));
        case Limb::ArmLeft:
        case Limb::ArmRight:
            // (1 + s) / 2 stays within 0 to 1, so each arm moves 0 to 4 degrees to its own side
            // and never past rest.
            return Rot(Vec3(0.f, 0.f, 4.f * Side(limb) * (1.f + s) * 0.5f));
        default:
            return {};
    }
}

LimbPose Run(Limb limb, float t, float phase) {
    const float s = SameMath::Sin(kTau * (t + phase));
    // The absolute value gives two bobs per cycle, one per step, with peaks at t = 0.25 and 0.75.
    // Phase is left out, so body and head bob alike whatever their phase.
    const float bob = std::abs(SameMath::Sin(kTau * t));
    switch (limb) {
        case Limb::Body:
            return Rot(Vec3(8.f, 0.f, 0.f), Vec3(0.f, 0.06f * bob, 0.f));
        case Limb::Head:
            return Rot(Vec3(-4.f + 3.f * bob, 0.f, 0.f));
        // Arms swing opposite to the leg on their side.
        case Limb::ArmLeft:
            return Rot(Vec3(40.f * s, 0.f, 0.f));
        case Limb::ArmRight:
            return Rot(Vec3(-40.f * s, 0.f, 0.f));
        case Limb::LegLeft:
            return Rot(Vec3(-35.f * s, 0.f, 0.f));
        case Limb::LegRight:
            return Rot(Vec3(35.f * s, 0.f, 0.f));
    }
    return {};
}

LimbPose Strike(Limb limb, float t) {
    // 0-35 %: wind up overhead; 35-50 %: the swing lands; then recover.
    const float windUp = Smooth(0.f, 0.35f, t);
    const float swing = Smooth(0.35f, 0.5f, t);
    const float recover = Smooth(0.6f, 1.f, t);
    // windUp stays at 1 once reached, so swing adds to it: -150 degrees at t = 0.35 and -30 at
    // 0.5, held until recover starts at 0.6. At 0.8 recover is 0.5 and the arm is at -15.
    const float raised = -150.f * windUp + 120.f * swing;  // ends at -30 (arm forward)
    const float arm = raised * (1.f - recover);
    // Every angle in this motion carries the (1 - recover) factor, so the strike ends exactly at
    // rest.
    const float twist = (-20.f * windUp + 35.f * swing) * (1.f - recover);
    switch (limb) {
        case Limb::Body:
            return Rot(Vec3(10.f * swing * (1.f - recover), twist, 0.f));
        case Limb::ArmRight:
            return Rot(Vec3(arm, 0.f, 0.f));
        case Limb::ArmLeft:
            return Rot(Vec3(-30.f * windUp * (1.f - recover), 0.f, 0.f));
        case Limb::LegLeft:
            return Rot(Vec3(-15.f * swing * (1.f - recover), 0.f, 0.f));
        default:
            return {};
    }
}

LimbPose Fall(Limb limb, float t) {
    const float u = Smooth(0.f, 0.6f, t);
    // Half a sine wave over the last 40 %: 0 at t = 0.6, 0.06 at 0.8 and practically 0 again at 1,
    // so the body does not end up raised.
    const float bounce = SameMath::Sin(std::clamp((t - 0.6f) / 0.4f, 0.f, 1.f) * 3.14159f) * 0.06f;
    switch (limb) {
        // Tips over backwards about its feet; a small settle when it hits the ground.
        case Limb::Body:
            return Rot(Vec3(-90.f * u, 0.f, 0.f), Vec3(0.f, bounce, 0.f));
        case Limb::Head:
            return Rot(Vec3(-20.f * u, 0.f, 0.f));
        case Limb::ArmLeft:
        case Limb::ArmRight:
            return Rot(Vec3(-60.f * u, 0.f, 50.f * Side(limb) * u));
        case Limb::LegLeft:
        case Limb::LegRight:
            return Rot(Vec3(20.f * u, 0.f, 10.f * Side(limb) * u));
    }
    return {};
}

LimbPose Jump(Limb limb, float t, float phase) {
    // Half the rate of `wave`, made positive, gives one hop per cycle that peaks at t = 0.5 and
    // joins up at whole cycles.
    const float hop = std::abs(SameMath::Sin(3.14159f * (t + phase)));
    const float wave = SameMath::Sin(kTau * (t + phase));
    switch (limb) {
        case Limb::Body:
            return {Vec3(0.f, 0.45f * hop, 0.f), QuatIdentity()};
        case Limb::Head:
            return Rot(Vec3(-10.f * hop, 0.f, 0.f));
        case Limb::ArmLeft:
        case Limb::ArmRight:
            // The sideways angle runs from 3 to 27 degrees, so the waving arms never cross over.
            return Rot(Vec3(-165.f, 0.f, Side(limb) * (15.f + 12.f * wave)));
        case Limb::LegLeft:
        case Limb::LegRight:
            return Rot(Vec3(-25.f * hop, 0.f, 0.f));
    }
    return {};
}

}  // namespace

// Time is not wrapped here: periodic motions repeat by themselves, so t = 2.25 poses like 0.25.
// One-shot motions need the clamp to hold their last pose; at t = 3 Fall is still lying down.
LimbPose ProceduralPose::Evaluate(Motion motion, Limb limb, float t, float phase) {
    switch (motion) {
        case Motion::Idle:
            return Idle(limb, t, phase);
        case Motion::Run:
            return Run(limb, t, phase);
        case Motion::Strike:
            return Strike(limb, std::clamp(t, 0.f, 1.f));
        case Motion::Fall:
            return Fall(limb, std::clamp(t, 0.f, 1.f));
        case Motion::Jump:
            return Jump(limb, t, phase);
    }
    return {};
}

// `w` is not clamped here, so a value above 1 carries the offset past b.
LimbPose ProceduralPose::Blend(const LimbPose& a, const LimbPose& b, float w) {
    return {glm::mix(a.offset, b.offset, w), Slerp(a.rotation, b.rotation, w)};
}

}  // namespace engine
