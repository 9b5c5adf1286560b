/*
 * Breaks the box on contact with an object tagged Player, with a pooled effect and a sound where
 * their managers exist, and destroys it either way.
 */
#include "battle/health.h"

#include "combat/AudioManager.h"
#include "combat/Q_ObjectPooler.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"

void health::OnTriggerEnter(engine::Collider& other) {
    if (!other.gameObject().CompareTag("Player")) return;
    if (gameObject().isDestroying()) return;  // already broken in this step

    engine::GameObject* effect = nullptr;
    if (Q_ObjectPooler::instance)
        effect = Q_ObjectPooler::instance->SpawnFromPool("Explosion", transform().position(),
                                                         engine::QuatIdentity());
    if (effect) effect->transform().SetParent(&transform(), true);
    if (AudioManager::instance) AudioManager::instance->PlaySound("BoxHit");
    if (effect) {
        // Needs the box as parent; after the release the same numbers would be a place in the
        // world.
        effect->transform().SetLocalPosition(kEffectOffset);
        effect->transform().SetParent(nullptr, true);
    }
    engine::Destroy(gameObject());
}
