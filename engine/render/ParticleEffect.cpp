/*
 * Runs a particle effect on the CPU: Emit appends particles to a vector, and Simulate ages, moves
 * and removes them. Enabling puts the effect on the shared active list and may start it; Update
 * then passes the frame's delta to Simulate. The emitting flag governs births only, so live
 * particles keep moving after it drops.
 */
#include "engine/render/ParticleEffect.h"

#include <algorithm>
#include <cmath>
#include <random>

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"

namespace engine {

namespace {
// Effects draw from their own generator so that how many sparks fly never shifts the game's
// seeded random sequence.
std::mt19937& Rng() {
    static std::mt19937 rng(0x5eed);
    return rng;
}
float Uniform(float a, float b) {
    return Random::Float(Rng(), a, b);
}
Vec3 RandomDirection() {
    const Vec3 v = Random::InBall(Rng());
    const float len = glm::length(v);
    return len > 1e-6f ? v / len : kUp;
}
}  // namespace

void ParticleEffect::Awake() {
    particles_.reserve(static_cast<size_t>(std::max(settings.maxParticles, 0)));
}

void ParticleEffect::OnEnable() {
    active_.push_back(this);
    if (playOnAwake) Play();
}

void ParticleEffect::OnDisable() {
    std::erase(active_, this);
    emitting_ = false;
    particles_.clear();
}

void ParticleEffect::Play() {
    emitting_ = true;
    emitTime_ = 0.f;
    emitDebt_ = 0.f;
    Emit(settings.burstCount);
    // Emission ends here, yet IsAlive stays true until the burst's last particle dies.
    if (!settings.looping && settings.rate <= 0.f) emitting_ = false;  // a pure burst is done
}

void ParticleEffect::Stop() {
    emitting_ = false;
}

void ParticleEffect::Clear() {
    particles_.clear();
}

void ParticleEffect::Emit(int count) {
    const size_t cap = static_cast<size_t>(std::max(settings.maxParticles, 0));
    if (count <= 0 || particles_.size() >= cap) return;
    const Transform& t = transform();
    const Vec3 origin = t.position();
    const Vec3 up = t.up();
    const float spread = std::clamp(settings.spread, 0.f, 1.f);
    for (int i = 0; i < count && particles_.size() < cap; ++i) {
        Vec3 dir = up * (1.f - spread) + RandomDirection() * spread;
        const float len = glm::length(dir);
        // At a spread of 0.5 a random direction pointing straight down cancels `up`, leaving no
        // length to divide by.
        dir = len > 1e-5f ? dir / len : up;
        Particle p;
        p.position = origin;
        p.velocity = dir * Uniform(settings.speedMin, settings.speedMax);
        p.age = 0.f;
        p.lifetime = std::max(Uniform(settings.lifetimeMin, settings.lifetimeMax), 1e-3f);
        particles_.push_back(p);
    }
}

void ParticleEffect::Simulate(float dt) {
    if (dt <= 0.f) return;
    // Age and move first, so particles born this step start exactly at the emitter.
    const float keep = std::max(0.f, 1.f - settings.drag * dt);
    for (size_t i = 0; i < particles_.size();) {
        Particle& p = particles_[i];
        p.age += dt;
        if (p.age >= p.lifetime) {
            // The last particle fills the gap, so order is not kept; `i` stays put because the
            // moved one has not been stepped yet.
            p = particles_.back();
            particles_.pop_back();
            continue;
        }
        p.velocity = (p.velocity + settings.gravity * dt) * keep;
        p.position += p.velocity * dt;
        ++i;
    }
    if (!emitting_) return;
    emitTime_ += dt;
    if (settings.rate > 0.f) {
        emitDebt_ += settings.rate * dt;
        // Whole particles are emitted and the fraction carried over: at rate 20 and dt 0.016 the
        // debt grows by 0.32, so the fourth step reaches 1.28, emits one and keeps 0.28.
        const int n = static_cast<int>(emitDebt_);
        emitDebt_ -= float(n);
        Emit(n);
    }
    const float duration = std::max(settings.duration, 1e-3f);
    if (emitTime_ >= duration) {
        if (settings.looping) {
            // The overshoot is kept so that bursts hold their rhythm: with a duration of 1, a time
            // of 1.01 restarts at 0.01.
            emitTime_ = std::fmod(emitTime_, duration);
            Emit(settings.burstCount);
        } else {
            emitting_ = false;
        }
    }
}

void ParticleEffect::Update() {
    Simulate(Time::deltaTime());
}

}  // namespace engine
