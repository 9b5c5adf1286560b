#include "battle/PlayerCollections.h"

#include <string>

#include "battle/Collectible.h"
#include "battle/GameManager.h"
#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/physics/Collider.h"

void PlayerCollections::Start() {
    // The character's Animator sits on its model, below the root that holds this component, so
    // the children are searched when no parent has one.
    Ani = GetComponentInParent<engine::Animator>();
    if (!Ani) Ani = GetComponentInChildren<engine::Animator>(/*includeInactive=*/true);
}

void PlayerCollections::OnTriggerEnter(engine::Collider& other) {
    Collectible* collectible = other.gameObject().GetComponent<Collectible>();
    if (!collectible) return;
    if (!GameManager::Instance || GameManager::Instance->PlayerTeam != teamtype::isDefender) return;
    // Two of the body's colliders can touch the same weapon in one step; the one in the hand
    // is not taken again.
    if (currentCollectible == collectible || dropped_ == collectible) return;
    Collect(*collectible);
}

void PlayerCollections::OnTriggerExit(engine::Collider& other) {
    if (dropped_ && other.gameObject().GetComponent<Collectible>() == dropped_.get())
        dropped_.reset();
}

void PlayerCollections::Collect(Collectible& collectible) {
    if (Collectible* held = currentCollectible.get()) {
        // Lying where the hand let go, a pickup again; it overlaps the player at once, so it
        // waits until the player has stepped off it.
        held->transform().SetParent(nullptr, true);
        for (engine::Collider* c : held->gameObject().GetComponents<engine::Collider>())
            c->SetEnabled(true);
        dropped_ = *held;
    }

    currentCollectible = collectible;
    // A weapon in the hand is no pickup any more: its trigger would otherwise ride along with
    // the body and, once let go, overlap the player at once and be taken straight back.
    for (engine::Collider* c : collectible.gameObject().GetComponents<engine::Collider>())
        c->SetEnabled(false);
    if (handTransform) {
        collectible.transform().SetParent(handTransform.get(), true);
        collectible.transform().SetLocalPosition(engine::Vec3(0.f));
        collectible.transform().SetLocalRotation(engine::QuatIdentity());
    }

    const CollectibleType t = collectible.type;
    const bool gun = t == CollectibleType::Gun;
    if (GunTrigger) GunTrigger->SetActive(gun);
    if (Ani) {
        Ani->SetBool("Gun", gun);
        Ani->SetBool("Hammer", !gun);
    }
    if (HammerTrigger) HammerTrigger->SetActive(!gun);
    engine::Log::Info("Collected: " + std::string(CollectibleTypeName(t)));
}
