/*
 * Shows or hides a badge according to a callback, with every trigger going through one refresh
 * that also sets the next check time.
 */
#include "frontend/rewards/RewardBadge.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"

void RewardBadge::OnEnable() {
    Refresh();
}

void RewardBadge::Start() {
    Refresh();
}

void RewardBadge::Update() {
    if (engine::Time::unscaledTime() >= nextCheck_) Refresh();
}

void RewardBadge::Refresh() {
    nextCheck_ = engine::Time::unscaledTime() + kInterval;
    if (badge) badge->SetActive(isWaiting && isWaiting());
}
