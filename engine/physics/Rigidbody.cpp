/*
 * Takes game code's requests for one Bullet body and keeps them until a body or a step can use
 * them. Getters read the live body when there is one, otherwise the pending values or the
 * Transform. Velocities, impulses and velocity changes go straight to a live body, while forces,
 * torques and move targets are only stored here. OnEnable registers with the scene's PhysicsWorld.
 */
#include "engine/physics/Rigidbody.h"

#include <btBulletDynamicsCommon.h>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/physics/PhysicsWorld.h"

namespace engine {

namespace {

btVector3 ToBt(Vec3 v) {
    return btVector3(v.x, v.y, v.z);
}
Vec3 FromBt(const btVector3& v) {
    return Vec3(v.x(), v.y(), v.z());
}

bool Finite(Vec3 v, const Rigidbody& rb, const char* what) {
    if (IsFinite(v)) return true;
    Log::Warning(std::string("rigidbody on '") + rb.gameObject().name + "': " + what +
                 " is not finite; ignored");
    return false;
}

}  // namespace

Rigidbody::~Rigidbody() {
    if (world_) world_->Unregister(*this);
}

void Rigidbody::OnEnable() {
    gameObject().scene().GetSystem<PhysicsWorld>().Register(*this);
}

void Rigidbody::OnDisable() {
    if (world_) world_->Unregister(*this);
}

void Rigidbody::OnDestroy() {
    if (world_) world_->Unregister(*this);
}

Vec3 Rigidbody::velocity() const {
    return body_ ? FromBt(body_->getLinearVelocity()) : pendingVelocity_;
}

void Rigidbody::SetVelocity(Vec3 v) {
    if (!Finite(v, *this, "velocity")) return;
    // Until the body joins, the last value set is held and velocity() reads it back.
    if (!body_) {
        pendingVelocity_ = v;
        return;
    }
    if (kinematic_) return;
    body_->setLinearVelocity(ToBt(v));
    // Setting a velocity does not wake a sleeping Bullet body, so without this it would stay
    // still.
    body_->activate();
}

Vec3 Rigidbody::angularVelocity() const {
    return body_ ? FromBt(body_->getAngularVelocity()) : pendingAngular_;
}

void Rigidbody::SetAngularVelocity(Vec3 w) {
    if (!Finite(w, *this, "angular velocity")) return;
    if (!body_) {
        pendingAngular_ = w;
        return;
    }
    if (kinematic_) return;
    body_->setAngularVelocity(ToBt(w));
    body_->activate();
}

void Rigidbody::AddForce(Vec3 force, ForceMode mode) {
    if (!Finite(force, *this, "force")) return;
    if (kinematic_) return;
    // A zero, negative or NaN mass counts as 1, which keeps the division below finite.
    const float m = mass > 0.f ? mass : 1.f;
    switch (mode) {
        case ForceMode::Force:
            force_ += force;
            break;
        case ForceMode::Acceleration:
            // With mass 2, an acceleration of 3 is stored as a force of 6.
            force_ += force * m;
            break;
        case ForceMode::Impulse:
        case ForceMode::VelocityChange: {
            // An impulse of 10 on mass 4 changes the velocity by 2.5; a VelocityChange of 10
            // changes it by 10.
            const Vec3 dv = mode == ForceMode::Impulse ? force / m : force;
            if (!body_) {
                pendingVelocity_ += dv;
                break;
            }
            // The linear factor scales each axis, so an axis locked with factor 0 gains no speed.
            body_->setLinearVelocity(body_->getLinearVelocity() +
                                     ToBt(dv) * body_->getLinearFactor());
            body_->activate();
            break;
        }
    }
}

void Rigidbody::AddTorque(Vec3 torque, ForceMode mode) {
    if (!Finite(torque, *this, "torque")) return;
    if (kinematic_ || freezeRotation) return;
    switch (mode) {
        case ForceMode::Force:
        case ForceMode::Acceleration:
            torque_ += torque;
            break;
        case ForceMode::Impulse:
        case ForceMode::VelocityChange:
            if (!body_) {
                pendingAngular_ += torque;
                break;
            }
            if (mode == ForceMode::Impulse)
                body_->applyTorqueImpulse(ToBt(torque));
            else
                body_->setAngularVelocity(body_->getAngularVelocity() + ToBt(torque));
            body_->activate();
            break;
    }
}

void Rigidbody::SetKinematic(bool kinematic) {
    if (kinematic == kinematic_) return;
    kinematic_ = kinematic;
    if (body_ && world_) world_->ApplyKinematic(*this);
}

void Rigidbody::MovePosition(Vec3 p) {
    if (!Finite(p, *this, "move position")) return;
    movePosition_ = p;
    // A separate flag is needed because every finite position, the origin included, is a valid
    // target.
    hasMove_ = true;
}

void Rigidbody::MoveRotation(Quat q) {
    // A quaternion of almost zero length has no direction, and normalizing it would divide by
    // nearly zero.
    if (!IsFinite(q) || glm::length(q) < 1e-6f) {
        Log::Warning("rigidbody on '" + gameObject().name + "': move rotation is not finite");
        return;
    }
    moveRotation_ = glm::normalize(q);
    hasTurn_ = true;
}

Vec3 Rigidbody::position() const {
    return body_ ? FromBt(body_->getWorldTransform().getOrigin()) : transform().position();
}

Quat Rigidbody::rotation() const {
    if (!body_) return transform().rotation();
    const btQuaternion q = body_->getWorldTransform().getRotation();
    // Quat's constructor takes w first.
    return Quat(q.w(), q.x(), q.y(), q.z());
}

bool Rigidbody::IsSleeping() const {
    // A body that has not joined, or is kinematic, never counts as sleeping.
    return body_ && !kinematic_ && body_->getActivationState() == ISLAND_SLEEPING;
}

void Rigidbody::WakeUp() {
    // Passing true forces activation even for kinematic bodies, which a plain activate() skips.
    if (body_) body_->activate(true);
}

}  // namespace engine
