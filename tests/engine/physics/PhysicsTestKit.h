#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"

namespace physics_test {

using namespace engine;

// Records every trigger callback its object receives, as "<object>+<other object>" for an
// enter and "<object>-<other object>" for an exit, into a shared list.
struct TriggerLog : Component {
    explicit TriggerLog(std::vector<std::string>* out) : log(out) {}
    void OnTriggerEnter(Collider& other) override {
        log->push_back(gameObject().name + "+" + other.gameObject().name);
    }
    void OnTriggerExit(Collider& other) override {
        log->push_back(gameObject().name + "-" + other.gameObject().name);
    }
    std::vector<std::string>* log;
};

class PhysicsFixture : public ::testing::Test {
protected:
    static constexpr float kDt = 0.02f;

    void Steps(int n) {
        for (int i = 0; i < n; ++i)
            rt.StepFrame(kDt);
    }
    PhysicsWorld& world() { return rt.activeScene().GetSystem<PhysicsWorld>(); }

    // A 100 m square floor whose top is at y = 0.
    GameObject& Ground() {
        GameObject& g = GameObject::Create("ground");
        g.transform().SetPosition({0.f, -0.5f, 0.f});
        g.AddComponent<BoxCollider>(Vec3{100.f, 1.f, 100.f});
        return g;
    }
    GameObject& Wall(Vec3 center, Vec3 size) {
        GameObject& w = GameObject::Create("wall");
        w.transform().SetPosition(center);
        w.AddComponent<BoxCollider>(size);
        return w;
    }
    GameObject& Trigger(std::string name, Vec3 center, Vec3 size) {
        GameObject& t = GameObject::Create(std::move(name));
        t.transform().SetPosition(center);
        t.AddComponent<BoxCollider>(size).isTrigger = true;
        t.AddComponent<TriggerLog>(&log);
        return t;
    }
    // A 1 m box body without gravity.
    GameObject& Body(std::string name, Vec3 at, bool gravity = false) {
        GameObject& b = GameObject::Create(std::move(name));
        b.transform().SetPosition(at);
        b.AddComponent<BoxCollider>(Vec3{1.f});
        b.AddComponent<Rigidbody>().useGravity = gravity;
        b.AddComponent<TriggerLog>(&log);
        return b;
    }

    // Declared first so it outlives the runtime, whose teardown still delivers exits.
    std::vector<std::string> log;
    Runtime rt{std::make_unique<ManualClock>()};
};

}  // namespace physics_test
