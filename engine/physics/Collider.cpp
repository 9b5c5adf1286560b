/*
 * Ties a collider's component hooks to its scene's physics world. Enabling registers it and
 * disabling unregisters it, but trigger contacts stay open after a disable, so destruction ends
 * them separately through contactWorld_.
 */
#include "engine/physics/Collider.h"

#include <btBulletDynamicsCommon.h>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"

namespace engine {

namespace {
std::uint32_t nextColliderId = 1;
}

Collider::Collider() : id_(nextColliderId++) {}

Collider::~Collider() {
    // Normally the world let go in OnDisable/OnDestroy; this covers a component freed without
    // its hooks (a runtime torn down mid-build).
    if (world_) world_->Unregister(*this);
    if (contactWorld_) contactWorld_->ColliderDestroyed(*this);
}

Rigidbody* Collider::attachedRigidbody() const {
    // Joining caches the body; without one, the search climbs the parents and the nearest active
    // body wins.
    if (partOf_) return partOf_;
    if (triggerBody_) return triggerBody_;
    Rigidbody* found = nullptr;
    for (const Transform* t = &gameObject().transform(); t && !found; t = t->parent())
        t->gameObject().ForEachComponent<Rigidbody>([&](Rigidbody& rb) {
            if (!found && rb.isActiveAndEnabled()) found = &rb;
        });
    return found;
}

bool Collider::CompareTag(std::string_view t) const {
    return gameObject().CompareTag(t);
}

void Collider::OnEnable() {
    gameObject().scene().GetSystem<PhysicsWorld>().Register(*this);
}

void Collider::OnDisable() {
    if (world_) world_->Unregister(*this);
}

void Collider::OnDestroy() {
    if (world_) world_->Unregister(*this);
    // Unregister clears world_ but not contactWorld_, and the contact list holds raw pointers, so
    // this must run before the memory goes.
    if (contactWorld_) contactWorld_->ColliderDestroyed(*this);
}

}  // namespace engine
