/*
 * Start gathers the effect and those below it; Update destroys the object once none of them is
 * alive.
 */
#include "combat/ParticlesAutoDestroy.h"

#include "engine/core/GameObject.h"
#include "engine/render/ParticleEffect.h"

void ParticlesAutoDestroy::Start() {
    ps = GetComponent<engine::ParticleEffect>();
    children_.clear();
    if (!ps) return;
    // Inactive effects are gathered too, so one switched on later can still hold off the
    // destruction.
    for (engine::ParticleEffect* e :
         gameObject().GetComponentsInChildren<engine::ParticleEffect>(/*includeInactive=*/true))
        if (e != ps.get()) children_.emplace_back(e);
}

void ParticlesAutoDestroy::Update() {
    if (!ps || gameObject().isDestroying()) return;
    if (ps->IsAlive()) return;
    for (const auto& child : children_)
        if (child && child->IsAlive()) return;
    engine::Destroy(gameObject());
}
