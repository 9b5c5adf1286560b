/*
 * Picks a new random destination whenever the agent's remaining distance gets short. Start finds
 * the agent or disables the component. Update ignores ChooseDestination's result, since the next
 * frame checks the distance again.
 */
#include "combat/AIMovement.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/nav/NavMesh.h"
#include "engine/nav/NavMeshAgent.h"

void AIMovement::Start() {
    navigationAgent = GetComponent<engine::NavMeshAgent>();
    if (!navigationAgent) {
        engine::Log::Error("AIMovement on '" + gameObject().name +
                           "': NavMeshAgent component not found");
        SetEnabled(false);
    }
}

void AIMovement::Update() {
    if (!navigationAgent) return;
    // A fresh agent with no path reports 0, so the first frame always picks a destination.
    if (navigationAgent->remainingDistance() < 2.f) ChooseDestination();
}

bool AIMovement::ChooseDestination() {
    const engine::Vec3 here = transform().position();
    for (int i = 0; i < kTriesPerFrame; ++i) {
        // The offset varies in height as well, so the raw point may lie off the mesh; the agent
        // gets the sampled position instead.
        const engine::Vec3 point = here + engine::Random::insideUnitSphere() * moveRadius;
        engine::NavMeshHit hit;
        if (engine::NavMesh::SamplePosition(point, moveRadius, hit)) {
            navigationAgent->SetDestination(hit.position);
            return true;
        }
    }
    return false;
}
