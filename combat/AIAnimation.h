#pragma once

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {
class Animator;
class NavMeshAgent;
}  // namespace engine

// Runs an AI fighter's legs: the animation bool "Idle" follows whether its agent is moving.
// Looks only; nothing in the battle reads it.
class AIAnimation : public engine::Component {
public:
    engine::Ref<engine::Animator> animator;
    engine::Ref<engine::NavMeshAgent> agent;

    static constexpr float kMovingSpeed = 0.3f;  // metres per second

    void LateUpdate() override;
};
