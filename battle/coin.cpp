/*
 * Takes the coin on contact with an object tagged Player: borrows a pooled effect, places it by
 * the coin, plays a sound and destroys the coin. A missing pool or audio manager skips only its
 * own part.
 */
#include "battle/coin.h"

#include "combat/AudioManager.h"
#include "combat/Q_ObjectPooler.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"

void coin::OnTriggerEnter(engine::Collider& other) {
    if (!other.gameObject().CompareTag("Player")) return;
    if (gameObject().isDestroying()) return;  // already taken in this step

    engine::GameObject* effect = nullptr;
    if (Q_ObjectPooler::instance)
        effect = Q_ObjectPooler::instance->SpawnFromPool("CoinsTick", transform().position(),
                                                         engine::QuatIdentity());
    if (effect) effect->transform().SetParent(&transform(), true);
    if (AudioManager::instance) AudioManager::instance->PlaySound("CoinPickUP");
    if (effect) {
        // Set while the coin is still the parent, so the height is measured from it.
        effect->transform().SetLocalPosition(engine::Vec3(0.f, kEffectHeight, 0.f));
        effect->transform().SetLocalRotation(engine::QuatIdentity());
        // The pool owns the sparkle: it must outlive the coin.
        effect->transform().SetParent(nullptr, true);
    }
    engine::Destroy(gameObject());
}
