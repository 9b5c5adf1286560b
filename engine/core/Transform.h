#pragma once

#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

class GameObject;

// Position, rotation and scale of a scene object, local to its parent, and the parent/child
// hierarchy. World values are computed from the parent chain on demand. Every change of its own
// values or parent bumps `version()`; `worldVersion()` changes whenever it or any parent
// changes, which lets services (physics, navigation) notice that game code moved an object.
// A change never walks the children: an animated skeleton pays once per bone it sets.
class Transform {
public:
    explicit Transform(GameObject& owner) : owner_(owner) {}
    Transform(const Transform&) = delete;
    Transform& operator=(const Transform&) = delete;

    GameObject& gameObject() const { return owner_; }
    // A transform lives and dies with its object, so a Ref<Transform> reads as gone with it.
    const std::shared_ptr<char>& aliveToken() const;

    Vec3 localPosition() const { return localPosition_; }
    Quat localRotation() const { return localRotation_; }
    Vec3 localScale() const { return localScale_; }
    void SetLocalPosition(Vec3 p);
    void SetLocalRotation(Quat q);
    void SetLocalScale(Vec3 s);
    void SetLocalEulerAngles(Vec3 degrees) { SetLocalRotation(QuatFromEuler(degrees)); }
    Vec3 localEulerAngles() const { return EulerDegrees(localRotation_); }

    Vec3 position() const;
    Quat rotation() const;
    Vec3 lossyScale() const;
    void SetPosition(Vec3 worldPosition);
    void SetRotation(Quat worldRotation);
    void SetPositionAndRotation(Vec3 worldPosition, Quat worldRotation);
    Vec3 eulerAngles() const { return EulerDegrees(rotation()); }
    void SetEulerAngles(Vec3 degrees) { SetRotation(QuatFromEuler(degrees)); }

    Vec3 forward() const { return rotation() * kForward; }
    Vec3 right() const { return rotation() * kRight; }
    Vec3 up() const { return rotation() * kUp; }

    void Translate(Vec3 worldDelta) { SetPosition(position() + worldDelta); }
    // Rotates by Euler degrees about the object's own axes.
    void Rotate(Vec3 degrees) { SetLocalRotation(localRotation_ * QuatFromEuler(degrees)); }
    // Turns the object so that its forward points at `target`, keeping `up` as up.
    void LookAt(Vec3 target, Vec3 up = kUp);

    Mat4 localToWorldMatrix() const;
    Mat4 worldToLocalMatrix() const { return glm::inverse(localToWorldMatrix()); }
    Vec3 TransformPoint(Vec3 local) const;
    Vec3 InverseTransformPoint(Vec3 world) const;

    Transform* parent() const { return parent_; }
    Transform& root();
    // Re-parents under `newParent` (nullptr: a root). With worldPositionStays the world pose is
    // kept; otherwise the local values are kept and the world pose follows the new parent.
    void SetParent(Transform* newParent, bool worldPositionStays = true);
    int childCount() const { return static_cast<int>(children_.size()); }
    Transform* GetChild(int index) const;
    const std::vector<Transform*>& children() const { return children_; }
    Transform* Find(std::string_view childName) const;  // direct children only
    bool IsChildOf(const Transform& other) const;

    std::uint64_t version() const { return version_; }
    // The latest version up the parent chain. Versions are stamps from one clock, so it grows
    // with every change of this transform or of a parent, a new parent included.
    std::uint64_t worldVersion() const;

private:
    friend class GameObject;
    friend class Runtime;
    void Touch();
    void DetachChild(Transform* child);

    GameObject& owner_;
    Vec3 localPosition_{0.f};
    Quat localRotation_{QuatIdentity()};
    Vec3 localScale_{1.f};
    Transform* parent_ = nullptr;
    std::vector<Transform*> children_;
    std::uint64_t version_ = 0;
};

}  // namespace engine
