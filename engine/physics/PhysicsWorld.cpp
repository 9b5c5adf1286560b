#include "engine/physics/PhysicsWorld.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <string>

#include <btBulletDynamicsCommon.h>

#include "engine/core/DebugDraw.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"

namespace engine {

namespace {

// Which of our types a btCollisionObject's user pointer is.
enum ObjectKind { kColliderObject = 1, kBodyObject = 2 };

// Broadphase groups: which kinds of object are ever paired. Static geometry never pairs with
// static geometry or kinematic bodies (nothing would happen); triggers without a body pair only
// with things that move.
constexpr int kDynamicGroup = btBroadphaseProxy::DefaultFilter;
constexpr int kStaticGroup = btBroadphaseProxy::StaticFilter;
constexpr int kKinematicGroup = btBroadphaseProxy::KinematicFilter;
constexpr int kStaticTriggerGroup = 64;
constexpr int kBodyTriggerGroup = 128;
constexpr int kAll = btBroadphaseProxy::AllFilter;
constexpr int kDynamicMask = kAll;
constexpr int kKinematicMask = kAll ^ kStaticGroup ^ kKinematicGroup;
constexpr int kStaticMask = kAll ^ kStaticGroup ^ kKinematicGroup ^ kStaticTriggerGroup;
constexpr int kStaticTriggerMask = kDynamicGroup | kKinematicGroup | kBodyTriggerGroup;
constexpr int kBodyTriggerMask = kAll;

btVector3 ToBt(Vec3 v) {
    return btVector3(v.x, v.y, v.z);
}
Vec3 FromBt(const btVector3& v) {
    return Vec3(v.x(), v.y(), v.z());
}
btQuaternion ToBt(const Quat& q) {
    return btQuaternion(q.x, q.y, q.z, q.w);
}
Quat FromBt(const btQuaternion& q) {
    return Quat(q.w(), q.x(), q.y(), q.z());
}
btTransform Pose(Vec3 p, const Quat& q) {
    return btTransform(ToBt(q), ToBt(p));
}

// World pose of a collider's shape: its object's pose with the scaled centre applied.
btTransform ColliderPose(const Collider& c) {
    const Transform& t = c.transform();
    const Quat r = t.rotation();
    return Pose(t.position() + r * (c.center * t.lossyScale()), r);
}

// The world version of a part of a body, counted from the part up to, not including, the body:
// moving the body leaves it alone.
std::uint64_t RelativeVersion(const Transform& part, const Transform& body) {
    std::uint64_t v = 0;
    for (const Transform* p = &part; p && p != &body; p = p->parent())
        v = std::max(v, p->version());
    return v;
}

// A part's pose in its body's frame.
btTransform LocalPose(const Collider& part, const Transform& body) {
    const btTransform world = ColliderPose(part);
    const Quat inv = glm::inverse(body.rotation());
    return Pose(inv * (FromBt(world.getOrigin()) - body.position()),
                inv * FromBt(world.getRotation()));
}

// Writes a body's pose back to its Transform, leaving out what differs only by float rounding
// or by sign (q and -q are one rotation): Bullet keeps rotations as matrices, so a pose the
// engine itself set comes back a few ulps off. Writing it would bump the Transform's version
// and read as a move by game code (a navigation agent then re-places itself). True if
// anything was written.
bool WriteBack(Transform& t, Vec3 p, const Quat& q) {
    const Vec3 oldP = t.position();
    const float slack = 1e-5f * std::max(1.f, glm::length(oldP));
    const bool samePosition = glm::length(p - oldP) <= slack;
    const bool sameRotation = std::abs(glm::dot(q, t.rotation())) >= 1.f - 1e-6f;
    if (samePosition && sameRotation) return false;
    if (sameRotation)
        t.SetPosition(p);
    else if (samePosition)
        t.SetRotation(q);
    else
        t.SetPositionAndRotation(p, q);
    return true;
}

bool FinitePose(const Transform& t) {
    return IsFinite(t.position()) && IsFinite(t.rotation());
}

// Collects the wireframes Bullet draws for one object.
class LineCollector : public btIDebugDraw {
public:
    explicit LineCollector(DebugLines& out) : out_(out) {}
    void drawLine(const btVector3& from, const btVector3& to, const btVector3& color) override {
        out_.push_back({FromBt(from), FromBt(to), FromBt(color)});
    }
    void drawContactPoint(const btVector3&, const btVector3&, btScalar, int,
                          const btVector3&) override {}
    void reportErrorWarning(const char*) override {}
    void draw3dText(const btVector3&, const char*) override {}
    void setDebugMode(int mode) override { mode_ = mode; }
    int getDebugMode() const override { return mode_; }

private:
    DebugLines& out_;
    int mode_ = DBG_DrawWireframe;
};

int LayerOf(const GameObject& go) {
    return go.layer >= 0 && go.layer < PhysicsWorld::kLayerCount ? go.layer : 0;
}

// Bullet's pair filter with the layer table on top: the kinds' groups and masks first (static
// never meets static), then the two objects' layers, kept in their user index 2.
struct LayerFilter : btOverlapFilterCallback {
    std::uint32_t masks[PhysicsWorld::kLayerCount];
    LayerFilter() { std::fill(std::begin(masks), std::end(masks), ~std::uint32_t(0)); }
    bool needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const override {
        if (!(p0->m_collisionFilterGroup & p1->m_collisionFilterMask) ||
            !(p1->m_collisionFilterGroup & p0->m_collisionFilterMask))
            return false;
        // Every object of ours carries its layer; anything else meets all.
        const auto l0 = static_cast<unsigned>(
            static_cast<const btCollisionObject*>(p0->m_clientObject)->getUserIndex2());
        const auto l1 = static_cast<unsigned>(
            static_cast<const btCollisionObject*>(p1->m_clientObject)->getUserIndex2());
        if (l0 >= PhysicsWorld::kLayerCount || l1 >= PhysicsWorld::kLayerCount) return true;
        return (masks[l0] >> l1) & 1u;
    }
};

// Bullet's pools of contact manifolds and pair algorithms are made (and every slot touched)
// with each world, so with each battle load: 4096 of each by default took half a millisecond.
// A world that needs more allocates the rest as it goes.
btDefaultCollisionConstructionInfo PoolSizes() {
    btDefaultCollisionConstructionInfo info;
    info.m_defaultMaxPersistentManifoldPoolSize = 1024;
    info.m_defaultMaxCollisionAlgorithmPoolSize = 1024;
    return info;
}

}  // namespace

struct PhysicsWorld::Data {
    btDefaultCollisionConfiguration config{PoolSizes()};
    btCollisionDispatcher dispatcher{&config};
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &config};
    LayerFilter layers;
    bool layersChanged = false;  // the table changed: every pair is filtered again
    bool crowded = false;        // the broadphase looks ahead (more than kCrowdedBodies)

    std::vector<Collider*> colliders;  // registered (enabled), joined or waiting to join
    std::vector<Rigidbody*> bodies;
    bool joinsPending = false;

    // An open trigger contact between two colliders; key orders pairs for stable callbacks.
    struct Contact {
        std::uint64_t key;
        Collider* a;
        Collider* b;
        bool operator<(const Contact& o) const { return key < o.key; }
    };
    std::vector<Contact> contacts;  // sorted by key
    std::vector<Contact> current;
    std::vector<Contact> ended;
    std::vector<Contact> begun;
    DebugLines debugLines;  // reused by the debug view
};

PhysicsWorld::PhysicsWorld(Scene& scene) : scene_(scene), d_(std::make_unique<Data>()) {
    d_->world.setGravity(ToBt(gravity_));
    d_->world.getPairCache()->setOverlapFilterCallback(&d_->layers);
    // Static geometry rarely moves; the world updates its bounds when it does (SyncCollider).
    d_->world.setForceUpdateAllAabbs(false);
}

PhysicsWorld::~PhysicsWorld() {
    // Objects may outlive the world (moved to the persistent scene): let go of them cleanly.
    for (Data::Contact& c : d_->contacts) {
        c.a->contactWorld_ = nullptr;
        c.b->contactWorld_ = nullptr;
    }
    d_->contacts.clear();
    while (!d_->colliders.empty())
        Unregister(*d_->colliders.back());
    while (!d_->bodies.empty())
        Unregister(*d_->bodies.back());
}

void PhysicsWorld::SetGravity(Vec3 g) {
    if (!IsFinite(g)) {
        Log::Warning("physics: gravity is not finite; ignored");
        return;
    }
    gravity_ = g;
    d_->world.setGravity(ToBt(g));
    for (Rigidbody* b : d_->bodies)
        if (b->body_ && b->appliedGravity_) b->body_->setGravity(ToBt(g));
}

void PhysicsWorld::IgnoreLayerCollision(int a, int b, bool ignore) {
    if (a < 0 || a >= kLayerCount || b < 0 || b >= kLayerCount) {
        Log::Warning("physics: layers " + std::to_string(a) + " and " + std::to_string(b) +
                     " are not both in 0.." + std::to_string(kLayerCount - 1) + "; ignored");
        return;
    }
    if (GetIgnoreLayerCollision(a, b) == ignore) return;
    std::uint32_t* masks = d_->layers.masks;
    if (ignore) {
        masks[a] &= ~(1u << b);
        masks[b] &= ~(1u << a);
    } else {
        masks[a] |= 1u << b;
        masks[b] |= 1u << a;
    }
    d_->layersChanged = true;
}

bool PhysicsWorld::GetIgnoreLayerCollision(int a, int b) const {
    if (a < 0 || a >= kLayerCount || b < 0 || b >= kLayerCount) return false;
    return !((d_->layers.masks[a] >> b) & 1u);
}

// Pairs are filtered when the broadphase first finds them: an object whose layer (or whose
// layers' table) changed gets a new proxy, which drops its pairs and finds them again.
void PhysicsWorld::RefreshLayer(btCollisionObject& obj, int layer) {
    obj.setUserIndex2(layer);
    if (!obj.getBroadphaseHandle()) return;
    d_->world.refreshBroadphaseProxy(&obj);
    d_->world.updateSingleAabb(&obj);
}

int PhysicsWorld::colliderCount() const {
    return static_cast<int>(d_->colliders.size());
}
int PhysicsWorld::bodyCount() const {
    return static_cast<int>(d_->bodies.size());
}
bool PhysicsWorld::crowded() const {
    return d_->crowded;
}
int PhysicsWorld::triggerContactCount() const {
    return static_cast<int>(d_->contacts.size());
}

// --- membership ------------------------------------------------------------------------------

void PhysicsWorld::Register(Collider& c) {
    if (c.world_ == this) return;
    c.world_ = this;
    c.worldIndex_ = static_cast<int>(d_->colliders.size());
    d_->colliders.push_back(&c);
    d_->joinsPending = true;
}

void PhysicsWorld::Unregister(Collider& c) {
    if (c.world_ != this) return;
    Leave(c);
    auto& list = d_->colliders;
    const int i = c.worldIndex_;
    list[i] = list.back();
    list[i]->worldIndex_ = i;
    list.pop_back();
    c.world_ = nullptr;
    c.worldIndex_ = -1;
}

void PhysicsWorld::Register(Rigidbody& b) {
    if (b.world_ == this) return;
    b.world_ = this;
    b.worldIndex_ = static_cast<int>(d_->bodies.size());
    d_->bodies.push_back(&b);
    d_->joinsPending = true;
    // Colliders already in the world below this body may belong to it now: they join again.
    b.gameObject().ForEachComponentInChildren<Collider>([this](Collider& c) {
        if (c.world_ == this && c.inWorld()) Leave(c);
    });
}

void PhysicsWorld::Unregister(Rigidbody& b) {
    if (b.world_ != this) return;
    // Its colliders stay registered and join again (as static geometry or with a parent body).
    while (!b.parts_.empty())
        Leave(*b.parts_.back());
    while (!b.triggers_.empty())
        Leave(*b.triggers_.back());
    LeaveBody(b);
    auto& list = d_->bodies;
    const int i = b.worldIndex_;
    list[i] = list.back();
    list[i]->worldIndex_ = i;
    list.pop_back();
    b.world_ = nullptr;
    b.worldIndex_ = -1;
    d_->joinsPending = true;
}

void PhysicsWorld::Join(Collider& c) {
    Rigidbody* rb = nullptr;
    for (const Transform* t = &c.transform(); t && !rb; t = t->parent())
        t->gameObject().ForEachComponent<Rigidbody>([&](Rigidbody& r) {
            if (!rb && r.world_ == this) rb = &r;
        });
    if (c.staticOnly() && rb && !c.isTrigger) {
        Log::Warning("physics: mesh collider on '" + c.gameObject().name +
                     "' is under a rigidbody; only static geometry can be a mesh");
        rb = nullptr;
    }
    if (!FinitePose(c.transform())) {
        Log::Warning("physics: collider on '" + c.gameObject().name +
                     "' has a non-finite pose; it stays out of the world until enabled again");
        return;
    }
    c.shape_ = c.MakeShape(c.transform().lossyScale());
    if (!c.shape_) return;
    // A NaN size or centre would spread into the broadphase (others then fall through floors)
    // or, for a body's part, into the body's pose.
    btVector3 lo, hi;
    c.shape_->getAabb(btTransform::getIdentity(), lo, hi);
    if (!IsFinite(c.center) || !IsFinite(FromBt(lo)) || !IsFinite(FromBt(hi))) {
        Log::Warning("physics: collider on '" + c.gameObject().name +
                     "' has a size or centre that is not finite; it stays out of the world");
        c.shape_.reset();
        return;
    }
    c.joinedAsTrigger_ = c.isTrigger;

    if (!c.isTrigger && rb) {
        c.partOf_ = rb;
        c.syncedVersion_ = RelativeVersion(c.transform(), rb->transform());
        rb->parts_.push_back(&c);
        rb->shapeDirty_ = true;
        return;
    }
    auto* obj = new btCollisionObject();
    obj->setCollisionShape(c.shape_.get());
    obj->setWorldTransform(ColliderPose(c));
    obj->setUserPointer(&c);
    obj->setUserIndex(kColliderObject);
    obj->setUserIndex2(LayerOf(c.gameObject()));
    int group = kStaticGroup;
    int mask = kStaticMask;
    if (c.isTrigger) {
        obj->setCollisionFlags(
            btCollisionObject::CF_NO_CONTACT_RESPONSE |
            (rb ? btCollisionObject::CF_KINEMATIC_OBJECT : btCollisionObject::CF_STATIC_OBJECT));
        // Always active, so a body asleep inside the trigger keeps its contact.
        obj->setActivationState(DISABLE_DEACTIVATION);
        group = kStaticTriggerGroup;
        mask = kStaticTriggerMask;
        if (rb) {
            group = kBodyTriggerGroup;
            mask = kBodyTriggerMask;
            c.triggerBody_ = rb;
            rb->triggers_.push_back(&c);
            if (rb->body_) {
                obj->setIgnoreCollisionCheck(rb->body_, true);
                rb->body_->setIgnoreCollisionCheck(obj, true);
            }
        }
    } else {
        obj->setCollisionFlags(btCollisionObject::CF_STATIC_OBJECT);
    }
    c.object_ = obj;
    c.syncedVersion_ = c.transform().worldVersion();
    d_->world.addCollisionObject(obj, group, mask);
}

// A body asleep on a collider that goes would sleep on in mid-air: whoever touches it wakes.
void PhysicsWorld::WakeToucher(btCollisionObject* gone) {
    btDispatcher* dispatcher = d_->world.getDispatcher();
    for (int i = 0; i < dispatcher->getNumManifolds(); ++i) {
        const btPersistentManifold* m = dispatcher->getManifoldByIndexInternal(i);
        const btCollisionObject* other = m->getBody0() == gone   ? m->getBody1()
                                         : m->getBody1() == gone ? m->getBody0()
                                                                 : nullptr;
        if (other) const_cast<btCollisionObject*>(other)->activate(true);
    }
}

void PhysicsWorld::Leave(Collider& c) {
    if (c.object_) {
        if (Rigidbody* rb = c.triggerBody_) {
            std::erase(rb->triggers_, &c);
            if (rb->body_) rb->body_->setIgnoreCollisionCheck(c.object_, false);
        }
        if (!c.isTrigger) WakeToucher(c.object_);
        d_->world.removeCollisionObject(c.object_);
        delete c.object_;
        c.object_ = nullptr;
        c.triggerBody_ = nullptr;
    }
    if (Rigidbody* rb = c.partOf_) {
        std::erase(rb->parts_, &c);
        c.partOf_ = nullptr;
        // The body must stop using the shape before it is freed.
        RebuildShape(*rb);
    }
    c.shape_.reset();
    if (c.world_ == this) d_->joinsPending = true;
}

void PhysicsWorld::JoinBody(Rigidbody& b) {
    const Transform& t = b.transform();
    if (!FinitePose(t)) return;
    btRigidBody::btRigidBodyConstructionInfo info(1.f, nullptr, nullptr);
    b.body_ = new btRigidBody(info);
    b.body_->setUserPointer(&b);
    b.body_->setUserIndex(kBodyObject);
    b.body_->setUserIndex2(LayerOf(b.gameObject()));
    b.body_->setWorldTransform(Pose(t.position(), t.rotation()));
    b.body_->setInterpolationWorldTransform(b.body_->getWorldTransform());
    b.syncedVersion_ = t.worldVersion();
    b.appliedMass_ = -1.f;
    b.shapeDirty_ = true;
    if (b.kinematic_) {
        b.body_->setCollisionFlags(b.body_->getCollisionFlags() |
                                   btCollisionObject::CF_KINEMATIC_OBJECT);
        b.body_->setActivationState(DISABLE_DEACTIVATION);
    }
    RebuildShape(b);
    if (!b.kinematic_) {
        b.body_->setLinearVelocity(ToBt(b.pendingVelocity_));
        b.body_->setAngularVelocity(ToBt(b.pendingAngular_));
    }
    b.pendingVelocity_ = b.pendingAngular_ = Vec3(0.f);
    for (Collider* trig : b.triggers_) {
        trig->object_->setIgnoreCollisionCheck(b.body_, true);
        b.body_->setIgnoreCollisionCheck(trig->object_, true);
    }
}

void PhysicsWorld::LeaveBody(Rigidbody& b) {
    if (!b.body_) return;
    d_->world.removeRigidBody(b.body_);
    delete b.body_;
    b.body_ = nullptr;
    if (b.ownsShape_) delete b.shape_;
    b.shape_ = nullptr;
    b.ownsShape_ = false;
    b.shapeDirty_ = true;
}

// Makes the body's shape from its parts: the part's own shape when it is a single collider at
// the body's origin, a compound otherwise. Mass properties follow.
void PhysicsWorld::RebuildShape(Rigidbody& b) {
    b.shapeDirty_ = false;
    if (!b.body_) return;
    if (b.body_->isInWorld()) d_->world.removeRigidBody(b.body_);
    btCollisionShape* old = b.ownsShape_ ? b.shape_ : nullptr;

    const Transform& bt = b.transform();
    if (b.parts_.size() == 1 && &b.parts_[0]->gameObject() == &b.gameObject() &&
        b.parts_[0]->center == Vec3(0.f)) {
        b.shape_ = b.parts_[0]->shape_.get();
        b.ownsShape_ = false;
    } else if (b.parts_.empty()) {
        b.shape_ = new btEmptyShape();
        b.ownsShape_ = true;
    } else {
        auto* compound = new btCompoundShape(false, static_cast<int>(b.parts_.size()));
        for (Collider* part : b.parts_) {
            compound->addChildShape(LocalPose(*part, bt), part->shape_.get());
            part->syncedVersion_ = RelativeVersion(part->transform(), bt);
        }
        b.shape_ = compound;
        b.ownsShape_ = true;
    }
    b.body_->setCollisionShape(b.shape_);
    delete old;

    // Fast bodies (a player moved 1.8 m per step) must not pass through thin walls.
    btVector3 lo, hi;
    b.shape_->getAabb(btTransform::getIdentity(), lo, hi);
    const btVector3 ext = (hi - lo) * 0.5f;
    const float minHalf = std::max(0.01f, std::min({ext.x(), ext.y(), ext.z()}));
    if (b.parts_.empty()) {
        b.body_->setCcdMotionThreshold(0.f);
    } else {
        b.body_->setCcdMotionThreshold(minHalf);
        b.body_->setCcdSweptSphereRadius(minHalf * 0.9f);
    }
    b.appliedMass_ = -1.f;  // mass properties are set again below
    SyncBody(b, 0.f);
    AddBody(b);
}

void PhysicsWorld::AddBody(Rigidbody& b) {
    if (b.kinematic_)
        d_->world.addRigidBody(b.body_, kKinematicGroup, kKinematicMask);
    else
        d_->world.addRigidBody(b.body_, kDynamicGroup, kDynamicMask);
}

void PhysicsWorld::ApplyKinematic(Rigidbody& b) {
    btRigidBody* body = b.body_;
    d_->world.removeRigidBody(body);
    if (b.kinematic_) {
        body->setCollisionFlags(body->getCollisionFlags() | btCollisionObject::CF_KINEMATIC_OBJECT);
        body->setLinearVelocity(btVector3(0, 0, 0));
        body->setAngularVelocity(btVector3(0, 0, 0));
        body->setActivationState(DISABLE_DEACTIVATION);
    } else {
        body->setCollisionFlags(body->getCollisionFlags() &
                                ~btCollisionObject::CF_KINEMATIC_OBJECT);
        body->forceActivationState(ACTIVE_TAG);
        body->setDeactivationTime(0.f);
    }
    b.hasMove_ = b.hasTurn_ = false;
    b.force_ = b.torque_ = Vec3(0.f);
    b.appliedMass_ = -1.f;  // kinematic bodies have no mass for the solver
    SyncBody(b, 0.f);
    AddBody(b);
}

// --- the step ----------------------------------------------------------------------------------

void PhysicsWorld::Prepare() {
    if (d_->layersChanged) {
        d_->layersChanged = false;
        const btCollisionObjectArray& objects = d_->world.getCollisionObjectArray();
        for (int i = 0; i < objects.size(); ++i)
            RefreshLayer(*objects[i], objects[i]->getUserIndex2());
    }
    if (d_->joinsPending) {
        d_->joinsPending = false;
        for (Rigidbody* b : d_->bodies)
            if (!b->body_) JoinBody(*b);
        // Join may append to nothing but may leave parts; walk by index.
        for (size_t i = 0; i < d_->colliders.size(); ++i) {
            Collider& c = *d_->colliders[i];
            if (!c.inWorld()) Join(c);
        }
    }
    for (Rigidbody* b : d_->bodies)
        if (b->body_ && b->shapeDirty_) RebuildShape(*b);
}

void PhysicsWorld::SyncCollider(Collider& c) {
    if (c.isTrigger != c.joinedAsTrigger_) {
        Leave(c);
        Join(c);
        return;
    }
    if (c.partOf_) {
        SyncPart(c);
        return;
    }
    if (!c.object_) return;
    if (const int layer = LayerOf(c.gameObject()); layer != c.object_->getUserIndex2())
        RefreshLayer(*c.object_, layer);
    const std::uint64_t v = c.transform().worldVersion();
    if (v == c.syncedVersion_) return;
    if (!FinitePose(c.transform())) {
        Log::Warning("physics: collider on '" + c.gameObject().name +
                     "' was moved to a non-finite pose; kept where it was");
        c.syncedVersion_ = v;
        return;
    }
    c.syncedVersion_ = v;
    c.object_->setWorldTransform(ColliderPose(c));
    d_->world.updateSingleAabb(c.object_);
}

// A part on a child object that game code moved relative to its body (a limb, a mover on a
// child): the compound's child follows.
void PhysicsWorld::SyncPart(Collider& c) {
    Rigidbody& b = *c.partOf_;
    if (&c.gameObject() == &b.gameObject() || b.shape_ == c.shape_.get()) return;
    const std::uint64_t v = RelativeVersion(c.transform(), b.transform());
    if (v == c.syncedVersion_) return;
    c.syncedVersion_ = v;
    if (!FinitePose(c.transform())) return;
    const auto it = std::find(b.parts_.begin(), b.parts_.end(), &c);
    auto* compound = static_cast<btCompoundShape*>(b.shape_);
    compound->updateChildTransform(static_cast<int>(it - b.parts_.begin()),
                                   LocalPose(c, b.transform()), true);
    b.body_->activate();
}

void PhysicsWorld::SyncBody(Rigidbody& b, float dt) {
    btRigidBody* body = b.body_;
    // Fields game code may have changed.
    if (b.mass != b.appliedMass_) {
        if (!(b.mass > 0.f) || !std::isfinite(b.mass)) {
            Log::Warning("rigidbody on '" + b.gameObject().name +
                         "': mass must be positive; kept at " +
                         std::to_string(b.appliedMass_ > 0.f ? b.appliedMass_ : 1.f));
            b.mass = b.appliedMass_ > 0.f ? b.appliedMass_ : 1.f;
        }
        b.appliedMass_ = b.mass;
        if (b.kinematic_) {
            body->setMassProps(0.f, btVector3(0, 0, 0));
        } else {
            btVector3 inertia(1, 1, 1);
            if (!b.parts_.empty()) b.shape_->calculateLocalInertia(b.mass, inertia);
            body->setMassProps(b.mass, inertia);
        }
        body->updateInertiaTensor();
    }
    if (b.useGravity != b.appliedGravity_ || dt == 0.f) {
        b.appliedGravity_ = b.useGravity;
        if (b.useGravity) {
            body->setFlags(body->getFlags() & ~BT_DISABLE_WORLD_GRAVITY);
            body->setGravity(ToBt(gravity_));
        } else {
            body->setFlags(body->getFlags() | BT_DISABLE_WORLD_GRAVITY);
            body->setGravity(btVector3(0, 0, 0));
        }
    }
    if (b.freezeRotation != b.appliedFreeze_) {
        b.appliedFreeze_ = b.freezeRotation;
        body->setAngularFactor(b.freezeRotation ? 0.f : 1.f);
        if (b.freezeRotation) body->setAngularVelocity(btVector3(0, 0, 0));
    }
    if (b.drag != b.appliedDrag_ || b.angularDrag != b.appliedAngularDrag_) {
        b.appliedDrag_ = b.drag;
        b.appliedAngularDrag_ = b.angularDrag;
        body->setDamping(std::clamp(b.drag, 0.f, 1.f), std::clamp(b.angularDrag, 0.f, 1.f));
    }
    if (dt <= 0.f) return;
    if (const int layer = LayerOf(b.gameObject()); layer != body->getUserIndex2())
        RefreshLayer(*body, layer);

    // Game code moved the Transform: place the body there (a teleport, velocity kept).
    const Transform& t = b.transform();
    const std::uint64_t v = t.worldVersion();
    if (v != b.syncedVersion_) {
        b.syncedVersion_ = v;
        if (FinitePose(t)) {
            const btTransform pose = Pose(t.position(), t.rotation());
            body->setWorldTransform(pose);
            body->setInterpolationWorldTransform(pose);
            body->activate();
        } else {
            Log::Warning("rigidbody on '" + b.gameObject().name +
                         "': its transform was moved to a non-finite pose; ignored");
        }
    }

    if (b.kinematic_) {
        // Bullet derives a kinematic body's velocity from the old and new pose, so it pushes.
        if (b.hasMove_ || b.hasTurn_) {
            btTransform pose = body->getWorldTransform();
            if (b.hasMove_) pose.setOrigin(ToBt(b.movePosition_));
            if (b.hasTurn_) pose.setRotation(ToBt(b.moveRotation_));
            body->setWorldTransform(pose);
        }
        b.hasMove_ = b.hasTurn_ = false;
        b.force_ = b.torque_ = Vec3(0.f);
        return;
    }

    if (b.hasTurn_) {
        btTransform pose = body->getWorldTransform();
        pose.setRotation(ToBt(b.moveRotation_));
        body->setWorldTransform(pose);
        body->setInterpolationWorldTransform(pose);
        b.hasTurn_ = false;
        body->activate();
    }
    b.moveVelocity_ = Vec3(0.f);
    if (b.hasMove_) {
        b.moveVelocity_ = (b.movePosition_ - FromBt(body->getWorldTransform().getOrigin())) / dt;
        body->setLinearVelocity(body->getLinearVelocity() + ToBt(b.moveVelocity_));
        b.hasMove_ = false;
        body->activate();
    }
    if (b.force_ != Vec3(0.f)) {
        body->applyCentralForce(ToBt(b.force_));
        b.force_ = Vec3(0.f);
        body->activate();
    }
    if (b.torque_ != Vec3(0.f)) {
        body->applyTorque(ToBt(b.torque_));
        b.torque_ = Vec3(0.f);
        body->activate();
    }
}

void PhysicsWorld::AfterStep(Rigidbody& b, float /*dt*/) {
    btRigidBody* body = b.body_;
    if (b.kinematic_) {
        b.wasAwake_ = false;
        const btTransform& pose = body->getWorldTransform();
        Transform& t = b.transform();
        if (WriteBack(t, FromBt(pose.getOrigin()), FromBt(pose.getRotation())))
            b.syncedVersion_ = t.worldVersion();
        return;
    }
    if (b.moveVelocity_ != Vec3(0.f)) {
        // Take back what is left of the move velocity, never more: a wall that stopped the
        // move leaves nothing to take back (and no bounce).
        const float len = glm::length(b.moveVelocity_);
        const btVector3 dir = ToBt(b.moveVelocity_ / len);
        btVector3 vel = body->getLinearVelocity();
        const float along = std::clamp(static_cast<float>(vel.dot(dir)), 0.f, len);
        vel -= dir * along;
        body->setLinearVelocity(vel);
        b.moveVelocity_ = Vec3(0.f);
    }
    const bool awake = body->isActive();
    if (!awake && !b.wasAwake_) return;
    b.wasAwake_ = awake;
    const btTransform& pose = body->getWorldTransform();
    Transform& t = b.transform();
    if (WriteBack(t, FromBt(pose.getOrigin()), FromBt(pose.getRotation())))
        b.syncedVersion_ = t.worldVersion();
}

void PhysicsWorld::Step(float dt) {
    if (!(dt > 0.f)) return;
    dt = std::min(dt, 0.1f);
    // With tight bounds every moving object leaves its box at each step and is tested against
    // the whole tree again; in a crowd that is most of the broadphase. Bounds stretched ahead
    // of the motion are left only every few steps. A smaller world keeps tight bounds, so its
    // pairs, and the order in which they are met, stay what they always were.
    if (const bool crowded = bodyCount() > kCrowdedBodies; crowded != d_->crowded) {
        d_->crowded = crowded;
        d_->broadphase.m_prediction = crowded ? kLookAhead : 0.f;
    }
    Prepare();
    for (size_t i = 0; i < d_->colliders.size(); ++i)
        SyncCollider(*d_->colliders[i]);
    for (Rigidbody* b : d_->bodies)
        if (b->body_) SyncBody(*b, dt);
    d_->world.stepSimulation(dt, 0);
    for (Rigidbody* b : d_->bodies)
        if (b->body_) AfterStep(*b, dt);
    UpdateContacts();
}

// --- trigger contacts ----------------------------------------------------------------------------

// The collider behind one side of a contact: its own object, or the part of a body's
// (compound) shape that the contact point names.
Collider* PhysicsWorld::ColliderOf(const btCollisionObject* obj, int childIndex) {
    if (obj->getUserIndex() == kColliderObject)
        return static_cast<Collider*>(obj->getUserPointer());
    if (obj->getUserIndex() != kBodyObject) return nullptr;
    const auto& parts = static_cast<Rigidbody*>(obj->getUserPointer())->parts_;
    if (parts.empty()) return nullptr;
    if (childIndex >= 0 && childIndex < static_cast<int>(parts.size())) return parts[childIndex];
    return parts[0];
}

void PhysicsWorld::UpdateContacts() {
    auto& current = d_->current;
    current.clear();
    const int n = d_->dispatcher.getNumManifolds();
    for (int i = 0; i < n; ++i) {
        const btPersistentManifold* m = d_->dispatcher.getManifoldByIndexInternal(i);
        const btCollisionObject* oa = m->getBody0();
        const btCollisionObject* ob = m->getBody1();
        if (!((oa->getCollisionFlags() | ob->getCollisionFlags()) &
              btCollisionObject::CF_NO_CONTACT_RESPONSE))
            continue;
        int p = -1;
        for (int k = 0; k < m->getNumContacts(); ++k)
            if (m->getContactPoint(k).getDistance() <= 0.f) {
                p = k;
                break;
            }
        if (p < 0) continue;
        const btManifoldPoint& pt = m->getContactPoint(p);
        Collider* a = ColliderOf(oa, pt.m_index0);
        Collider* b = ColliderOf(ob, pt.m_index1);
        if (!a || !b || a == b) continue;
        if (!a->joinedAsTrigger_ && !b->joinedAsTrigger_) continue;
        Rigidbody* ra = a->partOf_ ? a->partOf_ : a->triggerBody_;
        Rigidbody* rb = b->partOf_ ? b->partOf_ : b->triggerBody_;
        if (ra && ra == rb) continue;
        if (!ra && !rb) continue;
        if (a->id_ > b->id_) std::swap(a, b);
        current.push_back({(std::uint64_t(a->id_) << 32) | b->id_, a, b});
    }
    std::sort(current.begin(), current.end());
    current.erase(
        std::unique(current.begin(), current.end(),
                    [](const Data::Contact& x, const Data::Contact& y) { return x.key == y.key; }),
        current.end());

    auto& ended = d_->ended;
    auto& begun = d_->begun;
    ended.clear();
    begun.clear();
    std::set_difference(d_->contacts.begin(), d_->contacts.end(), current.begin(), current.end(),
                        std::back_inserter(ended));
    std::set_difference(current.begin(), current.end(), d_->contacts.begin(), d_->contacts.end(),
                        std::back_inserter(begun));
    if (ended.empty() && begun.empty()) {
        d_->contacts.swap(current);
        return;
    }
    for (Data::Contact& c : ended) {
        c.a->contactWorld_ = nullptr;
        c.b->contactWorld_ = nullptr;
    }
    d_->contacts.swap(current);
    for (Data::Contact& c : d_->contacts) {
        c.a->contactWorld_ = this;
        c.b->contactWorld_ = this;
    }

    // Callbacks may disable colliders or create new ones; they never touch these copies.
    std::vector<Data::Contact> exits(ended.begin(), ended.end());
    std::vector<Data::Contact> enters(begun.begin(), begun.end());
    for (const Data::Contact& c : exits)
        Deliver(*c.a, *c.b, false);
    for (const Data::Contact& c : enters)
        Deliver(*c.a, *c.b, true);
}

void PhysicsWorld::Deliver(Collider& a, Collider& b, bool enter) {
    Ref<Collider> ra(a), rb(b);
    GameObject* targets[4];
    Collider* others[4];
    int n = 0;
    auto add = [&](GameObject* go, Collider* other) {
        for (int i = 0; i < n; ++i)
            if (targets[i] == go && others[i] == other) return;
        targets[n] = go;
        others[n] = other;
        ++n;
    };
    add(&a.gameObject(), &b);
    add(&b.gameObject(), &a);
    if (Rigidbody* body = a.attachedRigidbody()) add(&body->gameObject(), &b);
    if (Rigidbody* body = b.attachedRigidbody()) add(&body->gameObject(), &a);
    std::vector<Ref<GameObject>> refs(targets, targets + n);
    for (int i = 0; i < n; ++i) {
        GameObject* go = refs[i].get();
        if (!go || !ra || !rb) continue;
        if (enter)
            go->SendTriggerEnter(*others[i]);
        else
            go->SendTriggerExit(*others[i]);
    }
}

void PhysicsWorld::ColliderDestroyed(Collider& c) {
    // Its contacts end now, while it can still be handed to the other side.
    std::vector<Data::Contact> gone;
    std::erase_if(d_->contacts, [&](const Data::Contact& k) {
        if (k.a != &c && k.b != &c) return false;
        gone.push_back(k);
        return true;
    });
    c.contactWorld_ = nullptr;
    for (const Data::Contact& k : gone) {
        Collider* other = k.a == &c ? k.b : k.a;
        if (std::none_of(d_->contacts.begin(), d_->contacts.end(),
                         [&](const Data::Contact& o) { return o.a == other || o.b == other; }))
            other->contactWorld_ = nullptr;
    }
    for (const Data::Contact& k : gone)
        Deliver(*k.a, *k.b, false);
}

// --- queries
// ---------------------------------------------------------------------------------------

namespace {

struct RayCallback : btCollisionWorld::ClosestRayResultCallback {
    RayCallback(const btVector3& from, const btVector3& to, bool triggers)
        : ClosestRayResultCallback(from, to), hitTriggers(triggers) {}
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        if (!ClosestRayResultCallback::needsCollision(proxy)) return false;
        auto* obj = static_cast<const btCollisionObject*>(proxy->m_clientObject);
        return hitTriggers || obj->hasContactResponse();
    }
    btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorld) override {
        childIndex = r.m_localShapeInfo ? r.m_localShapeInfo->m_triangleIndex : -1;
        return ClosestRayResultCallback::addSingleResult(r, normalInWorld);
    }
    bool hitTriggers;
    int childIndex = -1;
};

struct StaticSweepCallback : btCollisionWorld::ClosestConvexResultCallback {
    StaticSweepCallback(const btVector3& from, const btVector3& to, int bodyIndex)
        : ClosestConvexResultCallback(from, to), bodyObject(bodyIndex) {}
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        if (!ClosestConvexResultCallback::needsCollision(proxy)) return false;
        auto* obj = static_cast<const btCollisionObject*>(proxy->m_clientObject);
        return obj->hasContactResponse() && obj->getUserIndex() != bodyObject;
    }
    int bodyObject;
};

}  // namespace

bool PhysicsWorld::SphereCastStatic(Vec3 origin, float radius, Vec3 direction, float maxDistance,
                                    RaycastHit& hit) const {
    hit = RaycastHit{};
    if (!IsFinite(origin) || !IsFinite(direction) || !std::isfinite(maxDistance) ||
        !std::isfinite(radius) || radius <= 0.f || maxDistance <= 0.f ||
        glm::length(direction) < 1e-6f)
        return false;
    maxDistance = std::min(maxDistance, kMaxCastDistance);
    const Vec3 dir = glm::normalize(direction);
    btTransform from, to;
    from.setIdentity();
    to.setIdentity();
    from.setOrigin(ToBt(origin));
    to.setOrigin(ToBt(origin + dir * maxDistance));
    btSphereShape sphere(radius);
    StaticSweepCallback cb(from.getOrigin(), to.getOrigin(), kBodyObject);
    d_->world.convexSweepTest(&sphere, from, to, cb);
    if (!cb.hasHit()) return false;
    hit.collider = ColliderOf(cb.m_hitCollisionObject, -1);
    hit.point = FromBt(cb.m_hitPointWorld);
    hit.normal = FromBt(cb.m_hitNormalWorld);
    hit.distance = cb.m_closestHitFraction * maxDistance;
    return true;
}

bool PhysicsWorld::Raycast(Vec3 origin, Vec3 direction, float maxDistance, RaycastHit& hit,
                           bool hitTriggers) const {
    hit = RaycastHit{};
    if (!IsFinite(origin) || !IsFinite(direction) || !std::isfinite(maxDistance) ||
        glm::length(direction) < 1e-6f) {
        Log::Warning("physics: raycast with a non-finite or zero ray; nothing hit");
        return false;
    }
    if (maxDistance < 0.f) return false;  // a ray cast backwards would report a negative hit
    maxDistance = std::min(maxDistance, kMaxCastDistance);
    const Vec3 dir = glm::normalize(direction);
    const btVector3 from = ToBt(origin);
    const btVector3 to = ToBt(origin + dir * maxDistance);
    RayCallback cb(from, to, hitTriggers);
    d_->world.rayTest(from, to, cb);
    if (!cb.hasHit()) return false;
    const btCollisionObject* obj = cb.m_collisionObject;
    hit.collider = ColliderOf(obj, cb.childIndex);
    hit.point = FromBt(cb.m_hitPointWorld);
    hit.normal = FromBt(cb.m_hitNormalWorld);
    hit.distance = cb.m_closestHitFraction * maxDistance;
    return hit.collider != nullptr;
}

void PhysicsWorld::LateFrame() {
    if (!DebugDraw::visible()) return;
    d_->debugLines.clear();
    CollectDebugLines(d_->debugLines);
    DebugDraw::Lines(d_->debugLines);
}

void PhysicsWorld::CollectDebugLines(DebugLines& out) const {
    LineCollector drawer(out);
    btDiscreteDynamicsWorld& world = d_->world;
    btIDebugDraw* previous = world.getDebugDrawer();
    world.setDebugDrawer(&drawer);
    const btCollisionObjectArray& objects = world.getCollisionObjectArray();
    for (int i = 0; i < objects.size(); ++i) {
        const btCollisionObject* obj = objects[i];
        btVector3 color(0.6f, 0.6f, 0.6f);
        if (!obj->hasContactResponse())
            color = btVector3(1.f, 0.9f, 0.1f);
        else if (obj->isKinematicObject())
            color = btVector3(0.3f, 0.5f, 1.f);
        else if (!obj->isStaticObject())
            color = obj->isActive() ? btVector3(0.2f, 1.f, 0.3f) : btVector3(0.1f, 0.45f, 0.15f);
        world.debugDrawObject(obj->getWorldTransform(), obj->getCollisionShape(), color);
    }
    world.setDebugDrawer(previous);
}

}  // namespace engine
