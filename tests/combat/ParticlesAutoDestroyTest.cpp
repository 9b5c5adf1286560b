/*
 * Checks that ParticlesAutoDestroy removes its object once the particle effects on it and below it
 * have run out, and leaves an object without an effect alone.
 */
#include <gtest/gtest.h>

#include <memory>

#include "combat/ParticlesAutoDestroy.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/render/ParticleEffect.h"

using engine::GameObject;

namespace {

class ParticlesAutoDestroyTest : public ::testing::Test {
protected:
    void SetUp() override { engine::Log::SetConsoleEnabled(false); }

    engine::ParticleEffect::Settings Burst(float lifetime) {
        engine::ParticleEffect::Settings s;
        s.burstCount = 10;
        // Equal minimum and maximum give every particle the same life, so the end of the burst is
        // predictable.
        s.lifetimeMin = s.lifetimeMax = lifetime;
        return s;
    }

    engine::Runtime rt{std::make_unique<engine::ManualClock>()};
};

TEST_F(ParticlesAutoDestroyTest, DestroysTheObjectOnceItsEffectsHaveDiedOut) {
    // The child effect is in place before the build ends and the components start.
    rt.BeginBuild();
    GameObject& fx = GameObject::Create("fx");
    fx.AddComponent<engine::ParticleEffect>(Burst(0.5f));
    // A longer-lived effect below keeps the object alive until it is done too.
    GameObject::Create("smoke", &fx.transform()).AddComponent<engine::ParticleEffect>(Burst(1.5f));
    fx.AddComponent<ParticlesAutoDestroy>();
    rt.EndBuild();
    // The Ref turns false when the object is destroyed, where a plain reference would dangle.
    engine::Ref<GameObject> ref(fx);

    rt.StepFrames(50, 0.02f);  // 1 s: the first effect is out, the smoke is not
    EXPECT_TRUE(ref);
    // 90 frames of 0.02 s make 1.8 s, past the smoke's 1.5 s.
    rt.StepFrames(40, 0.02f);
    EXPECT_FALSE(ref);
}

TEST_F(ParticlesAutoDestroyTest, AnObjectWithoutAnEffectIsNeverDestroyed) {
    GameObject& plain = GameObject::Create("plain");
    plain.AddComponent<ParticlesAutoDestroy>();
    engine::Ref<GameObject> ref(plain);
    // Ten seconds of game time.
    rt.StepFrames(500, 0.02f);
    EXPECT_TRUE(ref);
    EXPECT_FALSE(plain.GetComponent<ParticlesAutoDestroy>()->ps);
}

}  // namespace
