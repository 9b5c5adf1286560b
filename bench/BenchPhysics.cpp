#include <benchmark/benchmark.h>
#include <btBulletDynamicsCommon.h>

#include <memory>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"

using namespace engine;

// N one-metre boxes on a ground, stepped at 0.02 s; every 50 steps each gets the same upward
// kick so the pile never settles into sleep. The wrapper runs through a whole runtime frame
// (one fixed step); the raw version is the same scene in Bullet alone, with the settings the
// wrapper uses at that size (a crowded world's broadphase looks ahead).
namespace {

constexpr float kStep = 0.02f;
constexpr int kKickEvery = 50;

// Fills rows of 32 along x, then 32 rows along z, then a new layer 1.5 m higher every 1024 boxes.
// Box 33 starts at (-30, 0.5, -30), resting on the ground, whose top is at y 0. The ranges used
// here, up to 1000, fill one layer only.
Vec3 StartPosition(int i) {
    const int side = 32;
    return {-32.f + 2.f * static_cast<float>(i % side), 0.5f + 1.5f * static_cast<float>(i / 1024),
            -32.f + 2.f * static_cast<float>((i / side) % side)};
}
// The sideways part differs between neighbours: box 4 gets x = 0 and z = 0.2.
Vec3 Kick(int i) {
    return {0.1f * static_cast<float>(i % 3 - 1), 4.f, 0.1f * static_cast<float>(i % 5 - 2)};
}

void BM_PhysicsStep(benchmark::State& state) {
    Runtime rt{std::make_unique<ManualClock>()};
    const int n = static_cast<int>(state.range(0));
    GameObject& ground = GameObject::Create("ground");
    ground.transform().SetPosition({0.f, -0.5f, 0.f});
    ground.AddComponent<BoxCollider>(Vec3{200.f, 1.f, 200.f});
    std::vector<Rigidbody*> bodies;
    for (int i = 0; i < n; ++i) {
        GameObject& go = GameObject::Create("box");
        go.transform().SetPosition(StartPosition(i));
        go.AddComponent<BoxCollider>(Vec3{1.f});
        bodies.push_back(&go.AddComponent<Rigidbody>());
    }
    rt.StepFrames(10, kStep);
    int step = 0;
    for (auto _ : state) {
        if (++step % kKickEvery == 0)
            for (int i = 0; i < n; ++i)
                bodies[i]->AddForce(Kick(i), ForceMode::Impulse);
        rt.StepFrame(kStep);
    }
    state.SetItemsProcessed(state.iterations() * n);
}
BENCHMARK(BM_PhysicsStep)->Arg(10)->Arg(100)->Arg(200)->Arg(1000)->Unit(benchmark::kMicrosecond);

void BM_RawBulletStep(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    btDefaultCollisionConfiguration config;
    btCollisionDispatcher dispatcher(&config);
    btDbvtBroadphase broadphase;
    if (n > PhysicsWorld::kCrowdedBodies) broadphase.m_prediction = PhysicsWorld::kLookAhead;
    btSequentialImpulseConstraintSolver solver;
    btDiscreteDynamicsWorld world(&dispatcher, &broadphase, &solver, &config);
    world.setGravity(btVector3(0, -9.81f, 0));

    btBoxShape groundShape(btVector3(100.f, 0.5f, 100.f));
    btCollisionObject ground;
    ground.setCollisionShape(&groundShape);
    ground.setWorldTransform(btTransform(btQuaternion::getIdentity(), btVector3(0, -0.5f, 0)));
    ground.setCollisionFlags(btCollisionObject::CF_STATIC_OBJECT);
    world.addCollisionObject(&ground, btBroadphaseProxy::StaticFilter,
                             btBroadphaseProxy::AllFilter ^ btBroadphaseProxy::StaticFilter);

    std::vector<std::unique_ptr<btBoxShape>> shapes;
    std::vector<std::unique_ptr<btRigidBody>> bodies;
    for (int i = 0; i < n; ++i) {
        shapes.push_back(std::make_unique<btBoxShape>(btVector3(0.5f, 0.5f, 0.5f)));
        btVector3 inertia;
        shapes.back()->calculateLocalInertia(1.f, inertia);
        btRigidBody::btRigidBodyConstructionInfo info(1.f, nullptr, shapes.back().get(), inertia);
        const Vec3 p = StartPosition(i);
        info.m_startWorldTransform =
            btTransform(btQuaternion::getIdentity(), btVector3(p.x, p.y, p.z));
        bodies.push_back(std::make_unique<btRigidBody>(info));
        // As the wrapper sets up every body: swept against thin walls past half its size a
        // step, and a Rigidbody's default angular drag.
        bodies.back()->setCcdMotionThreshold(0.5f);
        bodies.back()->setCcdSweptSphereRadius(0.45f);
        bodies.back()->setDamping(0.f, 0.05f);
        world.addRigidBody(bodies.back().get());
    }
    for (int i = 0; i < 10; ++i)
        world.stepSimulation(kStep, 0);
    int step = 0;
    for (auto _ : state) {
        if (++step % kKickEvery == 0)
            for (int i = 0; i < n; ++i) {
                const Vec3 k = Kick(i);
                bodies[i]->applyCentralImpulse(btVector3(k.x, k.y, k.z));
                bodies[i]->activate();
            }
        world.stepSimulation(kStep, 0);
    }
    state.SetItemsProcessed(state.iterations() * n);
    for (auto& b : bodies)
        world.removeRigidBody(b.get());
    world.removeCollisionObject(&ground);
}
BENCHMARK(BM_RawBulletStep)->Arg(10)->Arg(100)->Arg(200)->Arg(1000)->Unit(benchmark::kMicrosecond);

}  // namespace
