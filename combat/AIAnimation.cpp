/*
 * Sets the animator's "Idle" bool from the agent's horizontal speed, comparing squares to avoid a
 * root; vertical motion is ignored.
 */
#include "combat/AIAnimation.h"

#include "engine/anim/Animator.h"
#include "engine/nav/NavMeshAgent.h"

void AIAnimation::LateUpdate() {
    if (!animator || !agent) return;
    const engine::Vec3 v = agent->velocity();
    const bool moving = !agent->isStopped && v.x * v.x + v.z * v.z > kMovingSpeed * kMovingSpeed;
    animator->SetBool("Idle", !moving);
}
