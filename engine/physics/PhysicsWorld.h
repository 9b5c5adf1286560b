#pragma once

#include <memory>

#include "engine/core/DebugLine.h"
#include "engine/core/Math.h"
#include "engine/core/System.h"

class btCollisionObject;

namespace engine {

class Collider;
class Rigidbody;
class Scene;

// The physics world of one scene, on Bullet: `scene.GetSystem<PhysicsWorld>()`. Colliders and
// Rigidbodies register themselves; the runtime steps the active scene's world once per fixed
// step, after that step's FixedUpdate hooks.
//
// One step, in order:
//   1. colliders and bodies enabled since the last step join; changed fields are applied;
//      Transforms moved by game code are copied to their static colliders, triggers and bodies;
//   2. forces, MovePosition/MoveRotation are applied and Bullet advances by dt;
//   3. dynamic bodies write their pose to their Transforms;
//   4. trigger contacts are compared with the previous step's; OnTriggerExit for every contact
//      that ended, then OnTriggerEnter for every contact that began, each in a fixed order.
//
// Trigger contacts: a pair is a trigger and another collider (solid or trigger) that overlap,
// with at least one of the two moving with a Rigidbody, not both on the same body, and on
// layers that meet. For a pair (A, B) the callback reaches, once each: A's object with B, B's
// object with A, and the object of A's and B's Rigidbody when that is a different object. Only
// components that are enabled on active objects are called.
//
// Leaving while inside a trigger (a collider disabled, its object deactivated): the contact
// ends at the next step like any other, so OnTriggerExit is delivered then, to the components
// that are still active. If a collider is destroyed before that step, its pending exits are
// delivered at its destruction, while it still exists. Every OnTriggerEnter is thus matched
// by exactly one OnTriggerExit. Disabling and re-enabling between two steps is not seen.
// Unloading a scene destroys its colliders, so components still active at that moment get the
// exits of their open contacts.
class PhysicsWorld : public System {
public:
    explicit PhysicsWorld(Scene& scene);
    ~PhysicsWorld() override;
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    void FixedStep(float dt) override { Step(dt); }
    // One step of dt seconds (clamped to 0..0.1); the runtime calls it through FixedStep.
    void Step(float dt);

    Vec3 gravity() const { return gravity_; }
    void SetGravity(Vec3 g);

    // Layers: a collider meets others by the layer of its object (GameObject::layer), a body by
    // the layer of the body's own object, for all its parts. Every two layers meet until the
    // scene says otherwise; a pair whose layers do not meet is never tested, so two solid
    // bodies on such layers pass through each other and a trigger never reports the other.
    // Layers outside 0..kLayerCount-1 count as layer 0. A changed layer, of an object or in
    // this table, takes effect at the next step (its open trigger contacts then end).
    static constexpr int kLayerCount = 32;
    void IgnoreLayerCollision(int a, int b, bool ignore = true);
    bool GetIgnoreLayerCollision(int a, int b) const;

    int colliderCount() const;
    int bodyCount() const;
    int triggerContactCount() const;

    // Above this many bodies a step stretches each moving object's broadphase bounds ahead of
    // its motion by kLookAhead of its half size, so a crowd is not re-sorted at every step.
    // Pairs are then found earlier and kept longer; whether two colliders touch is still
    // decided by their shapes, so a trigger contact begins and ends at the same step. Bullet
    // meets its pairs in another order, which can change a solid contact by float rounding.
    static constexpr int kCrowdedBodies = 64;
    static constexpr float kLookAhead = 0.5f;
    // Whether the last step looked ahead.
    bool crowded() const;

    // Casts reach at most this far: a longer ray would lose its precision in the solver's
    // floats and pass through what it should meet.
    static constexpr float kMaxCastDistance = 10000.f;

    // Nearest solid or trigger collider hit by the ray, within maxDistance. A maxDistance above
    // kMaxCastDistance is clamped to it; a negative or non-finite one hits nothing.
    struct RaycastHit {
        Collider* collider = nullptr;
        Vec3 point{0.f};
        Vec3 normal{0.f};
        float distance = 0.f;
    };
    bool Raycast(Vec3 origin, Vec3 direction, float maxDistance, RaycastHit& hit,
                 bool hitTriggers = false) const;
    // Nearest static solid collider (one without a Rigidbody; never a trigger) met by a sphere
    // of `radius` swept from origin along direction, within maxDistance. `distance` is how far
    // the sphere's centre got. For keeping a camera out of the scenery, whatever moves in it.
    // maxDistance is clamped and refused as for Raycast.
    bool SphereCastStatic(Vec3 origin, float radius, Vec3 direction, float maxDistance,
                          RaycastHit& hit) const;

    // The debug view: wireframes of every collider in the world (static grey, dynamic green,
    // kinematic blue, sleeping dark green, triggers yellow), appended to `out`. While the
    // debug view is on (F4, DebugDraw::visible()) the world hands them to DebugDraw in LateFrame.
    void CollectDebugLines(DebugLines& out) const;
    void LateFrame() override;

private:
    friend class Collider;
    friend class Rigidbody;
    struct Data;

    void Register(Collider& c);
    void Unregister(Collider& c);
    void ColliderDestroyed(Collider& c);
    void Register(Rigidbody& b);
    void Unregister(Rigidbody& b);
    void ApplyKinematic(Rigidbody& b);

    void Prepare();
    void Join(Collider& c);
    void Leave(Collider& c);
    void WakeToucher(btCollisionObject* gone);
    void JoinBody(Rigidbody& b);
    void LeaveBody(Rigidbody& b);
    void RebuildShape(Rigidbody& b);
    void AddBody(Rigidbody& b);
    void SyncBody(Rigidbody& b, float dt);
    void SyncCollider(Collider& c);
    void SyncPart(Collider& c);
    void AfterStep(Rigidbody& b, float dt);
    void UpdateContacts();
    void RefreshLayer(btCollisionObject& obj, int layer);
    void Deliver(Collider& a, Collider& b, bool enter);
    static Collider* ColliderOf(const btCollisionObject* obj, int childIndex);

    Scene& scene_;
    Vec3 gravity_{0.f, -9.81f, 0.f};
    std::unique_ptr<Data> d_;
};

}  // namespace engine
