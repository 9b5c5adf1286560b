#include <gtest/gtest.h>

#include <memory>

#include "engine/core/Clock.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/render/ParticleEffect.h"

using namespace engine;

namespace {

constexpr float kDt = 1.f / 60.f;

class ParticleFixture : public ::testing::Test {
protected:
    void SetUp() override {
        runtime.RegisterScene(0, [] {});
        runtime.LoadSceneNow(0);
    }
    ParticleEffect& Make(const ParticleEffect::Settings& s, bool playOnAwake = true) {
        GameObject& go = GameObject::Create("Effect");
        go.SetActive(false);
        auto& fx = go.AddComponent<ParticleEffect>(s);
        fx.playOnAwake = playOnAwake;
        go.SetActive(true);
        return fx;
    }
    Runtime runtime{std::make_unique<ManualClock>()};
};

ParticleEffect::Settings Burst(int count, float life) {
    ParticleEffect::Settings s;
    s.burstCount = count;
    s.lifetimeMin = s.lifetimeMax = life;
    return s;
}

// A burst is alive exactly as long as its particles: the pooled effect is handed back when
// IsAlive turns false, so it must not turn false early or stay true for ever.
TEST_F(ParticleFixture, BurstIsAliveUntilItsLastParticleDies) {
    ParticleEffect& fx = Make(Burst(25, 0.5f));
    EXPECT_EQ(fx.particleCount(), 25);
    EXPECT_FALSE(fx.isPlaying());
    EXPECT_TRUE(fx.IsAlive());
    runtime.StepFrames(25, kDt);  // 0.42 s
    EXPECT_TRUE(fx.IsAlive());
    runtime.StepFrames(10, kDt);  // 0.58 s
    EXPECT_FALSE(fx.IsAlive());
    EXPECT_EQ(fx.particleCount(), 0);

    fx.Play();  // replay, as a pool does
    EXPECT_TRUE(fx.IsAlive());
    EXPECT_EQ(fx.particleCount(), 25);
}

TEST_F(ParticleFixture, LoopingLivesUntilStoppedThenDrains) {
    ParticleEffect::Settings s;
    s.looping = true;
    s.burstCount = 0;
    s.rate = 60.f;
    s.lifetimeMin = s.lifetimeMax = 0.3f;
    ParticleEffect& fx = Make(s);
    runtime.StepFrames(120, kDt);
    EXPECT_TRUE(fx.IsAlive());
    EXPECT_NEAR(fx.particleCount(), 18, 2);  // rate x lifetime in flight
    fx.Stop();
    EXPECT_TRUE(fx.IsAlive()) << "live particles finish their lives";
    runtime.StepFrames(20, kDt);
    EXPECT_FALSE(fx.IsAlive());
}

TEST_F(ParticleFixture, CapAndPlayOnAwakeAndDeactivation) {
    ParticleEffect::Settings s = Burst(500, 1.f);
    s.maxParticles = 40;
    ParticleEffect& fx = Make(s);
    EXPECT_EQ(fx.particleCount(), 40);

    fx.gameObject().SetActive(false);
    EXPECT_FALSE(fx.IsAlive()) << "an inactive effect shows nothing";
    fx.gameObject().SetActive(true);
    EXPECT_EQ(fx.particleCount(), 40) << "reactivating plays again";

    ParticleEffect& idle = Make(Burst(10, 1.f), /*playOnAwake=*/false);
    EXPECT_FALSE(idle.IsAlive());
    idle.Play();
    EXPECT_EQ(idle.particleCount(), 10);
}

// Particles start at the emitter, rise with spread 0 along the object's up, and gravity bends
// them back down.
TEST_F(ParticleFixture, ParticlesRiseFromEmitterAndFall) {
    ParticleEffect::Settings s = Burst(10, 5.f);
    s.spread = 0.f;
    s.speedMin = s.speedMax = 5.f;
    s.gravity = {0.f, -10.f, 0.f};
    s.drag = 0.f;
    GameObject& go = GameObject::Create("Fountain");
    go.transform().SetPosition({2.f, 1.f, 3.f});
    go.SetActive(false);
    auto& fx = go.AddComponent<ParticleEffect>(s);
    go.SetActive(true);
    for (const auto& p : fx.particles()) {
        EXPECT_EQ(p.position, Vec3(2.f, 1.f, 3.f));
        EXPECT_NEAR(p.velocity.y, 5.f, 1e-4f);
    }
    for (int i = 0; i < 10; ++i)
        fx.Simulate(0.05f);
    EXPECT_NEAR(fx.particles()[0].position.y, 1.f + 2.5f - 1.25f, 0.15f);  // y0 + vt - gt^2/2
    for (int i = 0; i < 20; ++i)
        fx.Simulate(0.05f);
    EXPECT_LT(fx.particles()[0].position.y, 1.f);
    EXPECT_NEAR(fx.particles()[0].position.x, 2.f, 1e-4f);
}

}  // namespace
