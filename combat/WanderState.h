#pragma once

#include "combat/BaseState.h"
#include "engine/core/Object.h"

namespace engine {
class NavMeshAgent;
}

// Roams the arena: sends the fighter to random walkable points of the central square (-10 to
// 10 on both ground axes around the world origin), a new one each time it arrives. It keeps
// its own timing whatever state the machine is in.
class WanderState : public BaseState {
public:
    engine::Ref<engine::NavMeshAgent> agent;
    bool reachedDestination = true;

    EnemyState Tick() override { return EnemyState::wanderstate; }

    void Start() override;
    void Update() override;
    void LateUpdate() override;

private:
    void ChooseDestination();
};
