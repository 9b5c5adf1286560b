/*
 * Arrival and choice take turns through one flag: LateUpdate raises it once the agent is within
 * stopping distance, and the next Update picks a new point, which lowers it again.
 */
#include "combat/WanderState.h"

#include "engine/core/Random.h"
#include "engine/nav/NavMesh.h"
#include "engine/nav/NavMeshAgent.h"

void WanderState::Start() {
    agent = GetComponent<engine::NavMeshAgent>();
    ChooseDestination();
}

void WanderState::Update() {
    if (reachedDestination) ChooseDestination();
}

void WanderState::LateUpdate() {
    if (!agent || agent->pathPending()) return;
    if (agent->remainingDistance() <= agent->stoppingDistance) reachedDestination = true;
}

void WanderState::ChooseDestination() {
    // Around the world origin, not the fighter: the crowd keeps drifting back to the middle.
    const float x = engine::Random::Range(-10.f, 10.f);
    const float z = engine::Random::Range(-10.f, 10.f);
    engine::NavMeshHit hit;
    // With no walkable point within 10 units, the flag stays as it was; when already raised,
    // Update tries again next frame.
    if (!engine::NavMesh::SamplePosition(engine::Vec3(x, 0.f, z), 10.f, hit)) return;
    if (agent) agent->SetDestination(hit.position);
    reachedDestination = false;
}
