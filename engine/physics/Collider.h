#pragma once

#include <cstdint>
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

class btCollisionObject;
class btCollisionShape;

namespace engine {

class PhysicsWorld;
class Rigidbody;

// Base of the collision shapes. A collider takes part in the physics world of its object's scene
// while it is enabled on an active object:
//   - it joins the world at the start of the next physics step after OnEnable, so shape values
//     (center, size, isTrigger) set right after AddComponent are the ones used;
//   - shape values are read when it joins; a later change to center/size/radius/height takes
//     effect after SetEnabled(false) + SetEnabled(true). `isTrigger` may be changed at any time
//     and is applied at the next step;
//   - a solid collider on a Rigidbody's object (or below it, with no nearer Rigidbody) is part
//     of that body and moves with it; any other solid collider is static geometry that follows
//     its Transform when game code moves it;
//   - a trigger never pushes anything. See PhysicsWorld.h for when trigger callbacks run.
// The tag of a collider is its object's tag (`gameObject().tag`).
class Collider : public Component {
public:
    ~Collider() override;

    bool isTrigger = false;
    Vec3 center{0.f};  // in the object's local space

    // The live Rigidbody this collider moves with (self, then parents), or nullptr.
    Rigidbody* attachedRigidbody() const;
    bool CompareTag(std::string_view t) const;

    // True once the collider has joined the world (from the first step after it was enabled).
    bool inWorld() const { return object_ != nullptr || partOf_ != nullptr; }

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

protected:
    Collider();
    // The Bullet shape for this collider's size under world scale `scale` (centre not applied).
    virtual std::unique_ptr<btCollisionShape> MakeShape(Vec3 scale) const = 0;
    // True for shapes that can only be static geometry (triangle meshes).
    virtual bool staticOnly() const { return false; }

private:
    friend class PhysicsWorld;
    friend class Rigidbody;

    PhysicsWorld* world_ = nullptr;         // the world it is registered with, while enabled
    PhysicsWorld* contactWorld_ = nullptr;  // the world holding its trigger contacts
    int worldIndex_ = -1;
    std::uint32_t id_;  // stable order for trigger callbacks
    std::unique_ptr<btCollisionShape> shape_;
    // Exactly one of these is set while it is in the world.
    btCollisionObject* object_ = nullptr;  // own object: static geometry or a trigger
    Rigidbody* partOf_ = nullptr;          // a child shape of this body
    Rigidbody* triggerBody_ = nullptr;     // a trigger moving with this body
    bool joinedAsTrigger_ = false;
    std::uint64_t syncedVersion_ = 0;  // the Transform's world version (a part's: up to its body)
};

}  // namespace engine
