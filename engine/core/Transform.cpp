/*
 * Keeps a local pose per object and works out world values by walking the parent pointers on each
 * call, with nothing cached. The world setters convert into the parent's space and end in the
 * local setters, which stamp the change. Re-parenting updates both child lists and the parent
 * pointer together, then tells the owning object.
 */
#include "engine/core/Transform.h"

#include <algorithm>

#include "engine/core/GameObject.h"

namespace engine {

const std::shared_ptr<char>& Transform::aliveToken() const {
    return owner_.aliveToken();
}

namespace {
// One clock for every transform (all change on the main loop): a change stamps its transform
// later than anything before it.
std::uint64_t lastStamp = 0;
}  // namespace

void Transform::Touch() {
    version_ = ++lastStamp;
}

// With this transform stamped 5 and its parent 7 the result is 7; moving this one next stamps it 8
// and the result becomes 8.
std::uint64_t Transform::worldVersion() const {
    std::uint64_t v = version_;
    for (const Transform* t = parent_; t; t = t->parent_)
        v = std::max(v, t->version_);
    return v;
}

void Transform::SetLocalPosition(Vec3 p) {
    localPosition_ = p;
    Touch();
}

void Transform::SetLocalRotation(Quat q) {
    // Normalised because rotations are multiplied down the chain and length errors would build up.
    localRotation_ = glm::normalize(q);
    Touch();
}

void Transform::SetLocalScale(Vec3 s) {
    localScale_ = s;
    Touch();
}

Mat4 Transform::localToWorldMatrix() const {
    // Applied right to left: scale, then rotation, then translation.
    Mat4 local = glm::translate(Mat4(1.f), localPosition_) * glm::toMat4(localRotation_) *
                 glm::scale(Mat4(1.f), localScale_);
    return parent_ ? parent_->localToWorldMatrix() * local : local;
}

Vec3 Transform::position() const {
    return parent_ ? Vec3(parent_->localToWorldMatrix() * Vec4(localPosition_, 1.f))
                   : localPosition_;
}

Quat Transform::rotation() const {
    return parent_ ? parent_->rotation() * localRotation_ : localRotation_;
}

Vec3 Transform::lossyScale() const {
    return parent_ ? parent_->lossyScale() * localScale_ : localScale_;
}

void Transform::SetPosition(Vec3 worldPosition) {
    SetLocalPosition(parent_ ? parent_->InverseTransformPoint(worldPosition) : worldPosition);
}

void Transform::SetRotation(Quat worldRotation) {
    SetLocalRotation(parent_ ? glm::inverse(parent_->rotation()) * worldRotation : worldRotation);
}

void Transform::SetPositionAndRotation(Vec3 worldPosition, Quat worldRotation) {
    SetPosition(worldPosition);
    SetRotation(worldRotation);
}

void Transform::LookAt(Vec3 target, Vec3 up) {
    Vec3 dir = target - position();
    // A target within about 1e-6 units gives no usable direction, so the rotation stays as it is.
    if (glm::dot(dir, dir) < 1e-12f) return;
    dir = glm::normalize(dir);
    // With `up` within about 0.8 degrees of the view line there is no sideways axis to build from,
    // so forward stands in for it.
    if (std::abs(glm::dot(dir, glm::normalize(up))) > 0.9999f) up = kForward;
    // quatLookAtLH gives a rotation whose +Z looks along dir, matching our forward.
    SetRotation(glm::quatLookAtLH(dir, up));
}

Vec3 Transform::TransformPoint(Vec3 local) const {
    return Vec3(localToWorldMatrix() * Vec4(local, 1.f));
}

Vec3 Transform::InverseTransformPoint(Vec3 world) const {
    return Vec3(worldToLocalMatrix() * Vec4(world, 1.f));
}

Transform& Transform::root() {
    Transform* t = this;
    while (t->parent_)
        t = t->parent_;
    return *t;
}

Transform* Transform::GetChild(int index) const {
    if (index < 0 || index >= childCount()) return nullptr;
    return children_[static_cast<size_t>(index)];
}

Transform* Transform::Find(std::string_view childName) const {
    for (Transform* c : children_)
        if (c->gameObject().name == childName) return c;
    return nullptr;
}

// Counts the transform itself, so SetParent's cycle check also refuses to make an object its own
// parent.
bool Transform::IsChildOf(const Transform& other) const {
    for (const Transform* t = this; t; t = t->parent_)
        if (t == &other) return true;
    return false;
}

void Transform::DetachChild(Transform* child) {
    children_.erase(std::remove(children_.begin(), children_.end(), child), children_.end());
}

void Transform::SetParent(Transform* newParent, bool worldPositionStays) {
    if (newParent == parent_) return;
    if (newParent && newParent->IsChildOf(*this)) return;  // would make a cycle
    // Read before parent_ changes, since these getters go through the old parent.
    const Vec3 worldPos = position();
    const Quat worldRot = rotation();
    const Vec3 worldScale = lossyScale();
    if (parent_) parent_->DetachChild(this);
    parent_ = newParent;
    if (parent_) parent_->children_.push_back(this);
    if (worldPositionStays) {
        SetPosition(worldPos);
        SetRotation(worldRot);
        // World scale 6 under a parent of scale 2 gives local scale 3.
        const Vec3 ps = parent_ ? parent_->lossyScale() : Vec3(1.f);
        localScale_ = worldScale / ps;
    }
    // Needed even when the local values are kept, as the new parent moves the world pose.
    Touch();
    owner_.OnParentChanged();
}

}  // namespace engine
