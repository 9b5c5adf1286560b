/*
 * Switches a character between its normal and see-through looks by swapping materials. Start
 * checks the three assets and prepares a see-through copy for each extra part. Invisibility then
 * starts a routine that flips the toggle and has ShowLook apply one set or the other. That routine
 * also stores the deadline from which the remaining time is read.
 */
#include "battle/InvisiblePlayer.h"

#include <algorithm>

#include "battle/Enemy.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"

void InvisiblePlayer::Start() {
    // An AI defender hides with the same look, but the HUD's and the strikes' one is the player's.
    if (!GetComponent<Enemy>()) Instance = this;
    bool complete = true;
    if (!playerRenderer) {
        engine::Log::Error("Player renderer not assigned!");
        complete = false;
    }
    if (!defaultMaterial) {
        engine::Log::Error("Default material not assigned!");
        complete = false;
    }
    if (!invisibleMaterial) {
        engine::Log::Error("Invisible material not assigned!");
        complete = false;
    }
    // Decided after all three checks, so that each missing asset gets its own log line.
    if (!complete) SetEnabled(false);
    if (playerRenderer) playerRenderer->SetMaterial(defaultMaterial);
    // Needs invisibleMaterial, whose alpha CollectParts reads without a check.
    if (complete) CollectParts();
}

void InvisiblePlayer::CollectParts() {
    parts_.clear();
    if (!lookRoot) return;
    const float alpha = invisibleMaterial->color.a;
    for (engine::MeshRenderer* r :
         lookRoot->GetComponentsInChildren<engine::MeshRenderer>(/*includeInactive=*/true)) {
        // The main renderer is left out because ShowLook swaps it separately.
        if (r == playerRenderer.get() || !r->material) continue;
        // Changing a copy leaves the part's own material intact, so it can be put back later.
        auto seeThrough = std::make_shared<engine::Material>(*r->material);
        seeThrough->color.a = alpha;
        seeThrough->castShadows = false;
        parts_.push_back({r, r->material, std::move(seeThrough)});
    }
}

void InvisiblePlayer::ShowLook(bool invisible) {
    if (playerRenderer)
        playerRenderer->SetMaterial(invisible ? invisibleMaterial : defaultMaterial);
    for (Part& p : parts_)
        if (p.renderer) p.renderer->SetMaterial(invisible ? p.seeThrough : p.normal);
}

float InvisiblePlayer::invisibleLeft() const {
    if (!isInVisible) return 0.f;
    // Used at time 20, the deadline is 28, so at 25 this gives 3; the clamp covers a routine that
    // resumes slightly late.
    return std::max(0.f, static_cast<float>(invisibleUntil_ - engine::Time::time()));
}

void InvisiblePlayer::Invisibility() {
    StartRoutine(ToggleInvisibility());
}

engine::Routine InvisiblePlayer::ToggleInvisibility() {
    isVisible = !isVisible;
    if (!isVisible) {
        ShowLook(true);
        isInVisible = true;
        invisibleUntil_ = engine::Time::time() + kInvisibleSeconds;
        co_await engine::Wait(kInvisibleSeconds);
    }
    ShowLook(false);
    isInVisible = false;
}
