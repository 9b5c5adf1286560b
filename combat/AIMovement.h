#pragma once

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {
class NavMeshAgent;
}

// Keeps an AI fighter roaming: whenever it is within 2 units of its destination it is sent to
// a random walkable point within moveRadius of where it stands.
class AIMovement : public engine::Component {
public:
    float moveRadius = 20.f;
    engine::Ref<engine::NavMeshAgent> navigationAgent;

    // Random points tried per frame before giving up until the next frame, when none of them
    // lies within moveRadius of the walkable mesh.
    static constexpr int kTriesPerFrame = 8;

    void Start() override;
    void Update() override;

private:
    bool ChooseDestination();
};
