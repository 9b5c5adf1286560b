#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/physics/ForceMode.h"

class btCollisionShape;
class btRigidBody;

namespace engine {

class Collider;
class PhysicsWorld;

// A body moved by the physics world of its object's scene. Its shape is made of the solid
// colliders on its object and below it (down to the next Rigidbody); it joins the world at the
// start of the next physics step after OnEnable and leaves on OnDisable/OnDestroy.
//
// Guarantees a caller may rely on:
//   - Dynamic bodies write their pose to the Transform after every step. Game code may move
//     the Transform too (a teleport): the body is placed there before the next step.
//   - Kinematic bodies are not moved by forces or gravity; they follow their Transform or
//     MovePosition/MoveRotation, and they push dynamic bodies.
//   - MovePosition on a dynamic body moves it there over the next step while still colliding:
//     a body pushed into a wall stops at the wall. The move adds no lasting velocity.
//   - Non-finite positions, rotations, velocities, forces or masses are rejected with a
//     warning; the body keeps its previous state.
// Plain fields (mass, useGravity, freezeRotation, drag, angularDrag) are read at every step.
class Rigidbody : public Component {
public:
    Rigidbody() = default;
    ~Rigidbody() override;

    float mass = 1.f;             // kilograms, > 0
    bool useGravity = true;       // the world's gravity
    bool freezeRotation = false;  // no rotation from contacts: keeps a character upright
    float drag = 0.f;             // linear damping, 0..1 per second fraction
    float angularDrag = 0.05f;    // angular damping

    Vec3 velocity() const;
    void SetVelocity(Vec3 v);
    Vec3 angularVelocity() const;  // radians per second
    void SetAngularVelocity(Vec3 w);
    void AddForce(Vec3 force, ForceMode mode = ForceMode::Force);
    void AddTorque(Vec3 torque, ForceMode mode = ForceMode::Force);

    bool isKinematic() const { return kinematic_; }
    void SetKinematic(bool kinematic);  // takes effect at once, also while in the world

    // Where the body should be after the next step (world space). Repeated calls before a step
    // keep the last one.
    void MovePosition(Vec3 position);
    void MoveRotation(Quat rotation);

    Vec3 position() const;  // the body's pose (the Transform's until it joins)
    Quat rotation() const;
    bool IsSleeping() const;
    void WakeUp();

    bool inWorld() const { return body_ != nullptr; }

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    friend class Collider;
    friend class PhysicsWorld;

    PhysicsWorld* world_ = nullptr;
    int worldIndex_ = -1;
    btRigidBody* body_ = nullptr;
    btCollisionShape* shape_ = nullptr;  // a part's shape, or owned compound/empty shape
    bool ownsShape_ = false;
    bool shapeDirty_ = true;
    std::vector<Collider*> parts_;     // solid colliders making its shape
    std::vector<Collider*> triggers_;  // trigger colliders that move with it

    bool kinematic_ = false;
    // Values last handed to Bullet, so a changed field is noticed at the next step.
    float appliedMass_ = -1.f;
    bool appliedGravity_ = true;
    bool appliedFreeze_ = false;
    float appliedDrag_ = -1.f;
    float appliedAngularDrag_ = -1.f;
    std::uint64_t syncedVersion_ = 0;
    bool wasAwake_ = false;

    // Held until the body joins the world or until the next step.
    Vec3 pendingVelocity_{0.f};
    Vec3 pendingAngular_{0.f};
    Vec3 force_{0.f};
    Vec3 torque_{0.f};
    bool hasMove_ = false;
    bool hasTurn_ = false;
    Vec3 movePosition_{0.f};
    Quat moveRotation_{1.f, 0.f, 0.f, 0.f};
    Vec3 moveVelocity_{0.f};  // velocity added for a dynamic MovePosition during this step
};

}  // namespace engine
