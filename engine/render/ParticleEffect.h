#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

// A CPU particle effect drawn as soft round billboards. A burst effect emits `burstCount`
// particles at once when played; a looping one emits `rate` per second until stopped (and a
// burst at each start if burstCount > 0). Particles live in world space, so moving the effect
// does not drag the ones already out. With `playOnAwake` the effect plays when its object is
// first activated; reactivating the object plays it again. Simulated in Update with game time.
class ParticleEffect : public Component {
public:
    struct Settings {
        bool looping = false;
        int burstCount = 30;
        float rate = 0.f;      // particles per second while playing (looping)
        float duration = 1.f;  // a non-looping effect with a rate emits for this long
        float lifetimeMin = 0.6f, lifetimeMax = 1.2f;
        float speedMin = 2.f, speedMax = 5.f;
        float spread = 1.f;  // 0: straight up along the object's +Y, 1: in every direction
        float startSize = 0.35f, endSize = 0.05f;
        Vec4 startColor{1.f, 0.85f, 0.35f, 1.f};  // sRGB, alpha fades to endColor's
        Vec4 endColor{1.f, 0.3f, 0.1f, 0.f};
        Vec3 gravity{0.f, -6.f, 0.f};
        float drag = 0.8f;     // fraction of speed lost per second
        bool additive = true;  // glows (sparks, magic); false: plain see-through (dust, smoke)
        int maxParticles = 256;
    };

    ParticleEffect() = default;
    explicit ParticleEffect(const Settings& s) : settings(s) {}

    Settings settings;
    bool playOnAwake = true;

    void Play();   // restarts emission (a new burst); particles already out live on
    void Stop();   // stops emitting; live particles finish their lives
    void Clear();  // removes every live particle
    bool isPlaying() const { return emitting_; }
    // True while emitting or while any particle is still alive.
    bool IsAlive() const { return emitting_ || !particles_.empty(); }
    int particleCount() const { return static_cast<int>(particles_.size()); }

    // Advances the simulation; Update calls it with the frame's delta.
    void Simulate(float dt);

    struct Particle {
        Vec3 position;
        Vec3 velocity;
        float age;
        float lifetime;
    };
    const std::vector<Particle>& particles() const { return particles_; }

    static const std::vector<ParticleEffect*>& active() { return active_; }

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    void Emit(int count);

    std::vector<Particle> particles_;
    bool emitting_ = false;
    float emitTime_ = 0.f;
    float emitDebt_ = 0.f;
    static inline std::vector<ParticleEffect*> active_;
};

}  // namespace engine
