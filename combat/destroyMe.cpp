/*
 * Each enabling starts a coroutine that waits out the delay, then deactivates its own object.
 */
#include "combat/destroyMe.h"

#include "engine/core/GameObject.h"

void destroyMe::OnEnable() {
    StartRoutine(DeactivateLater());
}

engine::Routine destroyMe::DeactivateLater() {
    co_await engine::Wait(deathtimer);
    gameObject().SetActive(false);
}
