/*
 * Chooses the win camera's follow offset each time the component is enabled. Awake stores the
 * rig's offset in shot, and OnEnable turns that, not its own last result, by 0, then 20 and -20,
 * then 40 and -40 degrees, up to 180. The first clear sweep ends the search; otherwise the
 * candidate with the farthest hit is used, shortened.
 */
#include "battle/WinShot.h"

#include <algorithm>

#include "battle/CamAssistant.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/CameraRig.h"

void WinShot::Awake() {
    if (auto* rig = GetComponent<engine::CameraRig>()) shot = rig->followOffset;
}

void WinShot::OnEnable() {
    auto* rig = GetComponent<engine::CameraRig>();
    engine::Transform* target = rig ? rig->follow() : nullptr;
    auto* physics = engine::Runtime::Get().activeScene().FindSystem<engine::PhysicsWorld>();
    if (!target || !physics) return;
    const engine::Vec3 eye = target->position() + rig->lookAtOffset;
    // As the rig turns its offset.
    const engine::Quat yaw = rig->offsetInTargetYaw
                                 ? engine::QuatYaw(engine::YawOf(target->forward()))
                                 : engine::QuatIdentity();
    engine::Vec3 best = shot;
    // Below zero so that even a hit at distance 0 gives a first candidate.
    float bestReach = -1.f;
    for (int i = 0; i * kTurnStep <= 180.f; ++i)
        for (int side : {1, -1}) {
            // No turn is the same on both sides, so one cast will do.
            if (i == 0 && side < 0) continue;
            const engine::Vec3 offset = engine::QuatYaw(side * i * kTurnStep) * shot;
            const engine::Vec3 to = target->position() + yaw * offset - eye;
            const float full = glm::length(to);
            engine::PhysicsWorld::RaycastHit hit;
            if (!physics->SphereCastStatic(eye, CamAssistant::kArmRadius, to, full, hit)) {
                rig->followOffset = offset;
                return;
            }
            // On a tie the earlier, smaller turn stays.
            if (hit.distance > bestReach) {
                bestReach = hit.distance;
                // Short of the wall, along the same line from the look-at point.
                const float keep = std::max(0.f, hit.distance - CamAssistant::kWallMargin) / full;
                best = rig->lookAtOffset + (offset - rig->lookAtOffset) * keep;
            }
        }
    rig->followOffset = best;
}
