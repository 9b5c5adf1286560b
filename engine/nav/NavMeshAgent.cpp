/*
 * Mirrors a game object with a slot in the crowd of its scene's NavMesh. The mesh calls
 * ApplyParams before each crowd step, to pass on changed fields or a moved Transform, and
 * AfterCrowdUpdate behind it, to write position and turn back and to notice arrival. destination_
 * is kept apart from the crowd's own target, so it can be requested again when the slot is
 * replaced or a stop ends. syncedVersion_ tells the agent's own Transform writes from those of
 * game code.
 */
#include "engine/nav/NavMeshAgent.h"

#include <DetourCrowd.h>
#include <DetourNavMeshQuery.h>

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/nav/NavMesh.h"

namespace engine {

namespace {

// An agent this close to its destination has arrived even with a stopping distance of 0:
// the crowd slows agents down as they come in, so they would otherwise creep forever.
constexpr float kArrivalSlack = 0.05f;

// Brings an angle into -180 up to but not including 180: 350 becomes -10 and -190 becomes 170.
// fmod keeps the sign of its input, hence the correction for negative results.
float WrapDegrees(float a) {
    a = std::fmod(a + 180.f, 360.f);
    if (a < 0.f) a += 360.f;
    return a - 180.f;
}

}  // namespace

void NavMeshAgent::OnEnable() {
    gameObject().scene().GetSystem<NavMesh>().Register(*this);
}

void NavMeshAgent::OnDisable() {
    if (mesh_) mesh_->Unregister(*this);
}

void NavMeshAgent::OnDestroy() {
    // After OnDisable has unregistered the agent mesh_ is null, so this does nothing a second
    // time.
    if (mesh_) mesh_->Unregister(*this);
}

bool NavMeshAgent::SetDestination(Vec3 target) {
    if (!IsFinite(target)) {
        Log::Warning("navigation agent on '" + gameObject().name +
                     "': destination is not finite; ignored");
        return false;
    }
    if (!mesh_ || !mesh_->built()) return false;
    unsigned ref = 0;
    Vec3 onMesh;
    // A target too far from the mesh leaves the previous destination in force.
    if (!mesh_->FindNearest(target, {2.f, 4.f, 2.f}, ref, onMesh)) return false;
    destination_ = onMesh;
    hasDestination_ = true;
    arrived_ = false;
    targetRequested_ = false;
    // A stopped or unplaced agent only stores the destination; SetStopped(false) or Place requests
    // it later.
    if (crowdIndex_ >= 0 && !isStopped) RequestTarget();
    return true;
}

void NavMeshAgent::RequestTarget() {
    dtCrowd* crowd = mesh_ ? mesh_->crowd_ : nullptr;
    if (!crowd || crowdIndex_ < 0) return;
    // The polygon is looked up afresh each time, because a reference from an earlier mesh or a
    // switched-off area may no longer serve.
    unsigned ref = 0;
    Vec3 onMesh;
    if (!mesh_->FindNearest(destination_, {2.f, 4.f, 2.f}, ref, onMesh) ||
        !crowd->requestMoveTarget(crowdIndex_, ref, &onMesh.x)) {
        targetRequested_ = false;
        return;
    }
    targetRequested_ = true;
}

void NavMeshAgent::ResetPath() {
    hasDestination_ = false;
    arrived_ = false;
    targetRequested_ = false;
    if (mesh_ && mesh_->crowd_ && crowdIndex_ >= 0) mesh_->crowd_->resetMoveTarget(crowdIndex_);
}

void NavMeshAgent::SetStopped(bool stopped) {
    isStopped = stopped;
    // Kept in step so that ApplyParams does not apply the same change again.
    appliedStopped_ = stopped;
    dtCrowd* crowd = mesh_ ? mesh_->crowd_ : nullptr;
    if (!crowd || crowdIndex_ < 0) return;
    if (stopped) {
        // Halt at once: no target, no velocity left to coast on.
        crowd->resetMoveTarget(crowdIndex_);
        dtCrowdAgent* ag = crowd->getEditableAgent(crowdIndex_);
        for (int i = 0; i < 3; ++i)
            ag->vel[i] = ag->nvel[i] = ag->dvel[i] = 0.f;
        targetRequested_ = false;
    } else if (hasDestination_ && !arrived_) {
        RequestTarget();
    }
}

bool NavMeshAgent::pathPending() const {
    if (!hasDestination_ || !targetRequested_ || !mesh_ || !mesh_->crowd_ || crowdIndex_ < 0)
        return false;
    const dtCrowdAgent* ag = mesh_->crowd_->getAgent(crowdIndex_);
    return ag->targetState == DT_CROWDAGENT_TARGET_REQUESTING ||
           ag->targetState == DT_CROWDAGENT_TARGET_WAITING_FOR_QUEUE ||
           ag->targetState == DT_CROWDAGENT_TARGET_WAITING_FOR_PATH;
}

float NavMeshAgent::remainingDistance() const {
    if (!hasDestination_) return 0.f;
    const Vec3 here = transform().position();
    const float straight = glm::distance(here, destination_);
    // The slack hides the small gap left on arrival, but an agent moved away afterwards reports
    // its real distance.
    if (arrived_) return straight <= kArrivalSlack ? 0.f : straight;
    if (!mesh_ || !mesh_->crowd_ || crowdIndex_ < 0 || !targetRequested_ || pathPending())
        return straight;
    const dtCrowdAgent* ag = mesh_->crowd_->getAgent(crowdIndex_);
    if (ag->ncorners == 0) return straight;
    // Along the corners the crowd steers by, then straight on from the last one.
    float length = 0.f;
    Vec3 prev(ag->npos[0], ag->npos[1], ag->npos[2]);
    for (int i = 0; i < ag->ncorners; ++i) {
        const Vec3 c(ag->cornerVerts[i * 3], ag->cornerVerts[i * 3 + 1],
                     ag->cornerVerts[i * 3 + 2]);
        length += glm::distance(prev, c);
        prev = c;
    }
    // The crowd knows only the next few corners. If the last is not the end of the path, the rest
    // is estimated as a straight line, so the result can be shorter than the true way.
    if (!(ag->cornerFlags[ag->ncorners - 1] & DT_STRAIGHTPATH_END))
        length += glm::distance(prev, destination_);
    return length;
}

Vec3 NavMeshAgent::velocity() const {
    if (!mesh_ || !mesh_->crowd_ || crowdIndex_ < 0) return Vec3(0.f);
    const dtCrowdAgent* ag = mesh_->crowd_->getAgent(crowdIndex_);
    return Vec3(ag->vel[0], ag->vel[1], ag->vel[2]);
}

bool NavMeshAgent::Warp(Vec3 position) {
    if (!IsFinite(position)) {
        Log::Warning("navigation agent on '" + gameObject().name + "': warp target is not finite");
        return false;
    }
    if (!mesh_) return false;
    // The destination survives a warp: Place requests it again from the new spot unless the agent
    // has arrived or is stopped.
    return mesh_->Place(*this, position);
}

// Before each crowd update: fields game code may have changed, and moves of the Transform.
void NavMeshAgent::ApplyParams() {
    if (isStopped != appliedStopped_) SetStopped(isStopped);
    dtCrowd* crowd = mesh_->crowd_;
    if (transform().worldVersion() != syncedVersion_) {
        // Moved by game code: continue from there.
        mesh_->Place(*this, transform().position());
        // Place has already handed over the current fields, so there is nothing left to compare.
        return;
    }
    if (crowdIndex_ < 0) return;
    if (speed != appliedSpeed_ || acceleration != appliedAcceleration_ ||
        radius != appliedRadius_ || height != appliedHeight_) {
        dtCrowdAgentParams p = crowd->getAgent(crowdIndex_)->params;
        p.maxSpeed = std::max(0.f, speed);
        p.maxAcceleration = std::max(0.f, acceleration);
        p.radius = std::max(0.01f, radius);
        p.height = std::max(0.01f, height);
        p.collisionQueryRange = NavMesh::QueryRange(p.radius, mesh_->crowded_);
        p.pathOptimizationRange = p.radius * 30.f;
        crowd->updateAgentParameters(crowdIndex_, &p);
        // The raw values are recorded, not the clamped ones; otherwise a negative speed would
        // differ from its record on every update.
        appliedSpeed_ = speed;
        appliedAcceleration_ = acceleration;
        appliedRadius_ = radius;
        appliedHeight_ = height;
    }
}

// After each crowd update: keep the agent on the mesh, note arrival, move and turn the object.
void NavMeshAgent::AfterCrowdUpdate(float dt) {
    if (crowdIndex_ < 0) return;
    dtCrowd* crowd = mesh_->crowd_;
    const dtCrowdAgent* ag = crowd->getAgent(crowdIndex_);
    const dtPolyRef poly = ag->corridor.getFirstPoly();
    if (!ag->active || ag->state == DT_CROWDAGENT_STATE_INVALID || poly == 0 ||
        !mesh_->detourMesh()->isValidPolyRef(poly)) {
        // Off the mesh (or on a polygon that no longer exists): back onto the nearest one.
        mesh_->Place(*this, Vec3(ag->npos[0], ag->npos[1], ag->npos[2]));
        return;
    }

    const Vec3 pos(ag->npos[0], ag->npos[1], ag->npos[2]);
    const Vec3 vel(ag->vel[0], ag->vel[1], ag->vel[2]);
    Transform& t = transform();
    Quat rot = t.rotation();
    const float flatSpeed = std::sqrt(vel.x * vel.x + vel.z * vel.z);
    if (updateRotation && flatSpeed > 0.1f) {
        const float current = YawOf(t.forward());
        // Wrapping picks the shorter way round: from 170 to -170 the raw difference of -340
        // becomes 20. At 120 degrees per second and a dt of 0.1 the turn is held to 12.
        const float delta = WrapDegrees(YawOf(vel) - current);
        const float maxTurn = std::max(0.f, angularSpeed) * dt;
        rot = QuatYaw(current + std::clamp(delta, -maxTurn, maxTurn));
    }
    t.SetPositionAndRotation(pos, rot);
    // Marks this write as the agent's own, so the next ApplyParams does not place it anew.
    syncedVersion_ = t.worldVersion();

    // Arrival is judged only on a finished path, as remainingDistance falls back to the straight
    // line before that, which could be short through a wall.
    if (hasDestination_ && targetRequested_ && !arrived_ && !pathPending() &&
        ag->targetState == DT_CROWDAGENT_TARGET_VALID) {
        if (remainingDistance() <= std::max(stoppingDistance, kArrivalSlack)) {
            arrived_ = true;
            // Also clears targetRequested_, while hasDestination_ stays set. Were isStopped left
            // true, the next SetDestination would store its target without setting off.
            SetStopped(true);   // halts it where it is
            isStopped = false;  // arrival is not a stop the game asked for
            appliedStopped_ = false;
        }
    }
}

}  // namespace engine
