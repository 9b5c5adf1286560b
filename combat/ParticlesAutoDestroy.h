#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {
class ParticleEffect;
}

// Destroys its object once its particle effect has died out: nothing emitting and no particle
// left, in it or in the effects below it. An object without an effect is left alone. Meant for
// one-off effects that are cloned, not for pooled ones (a pool's copies are never destroyed).
class ParticlesAutoDestroy : public engine::Component {
public:
    engine::Ref<engine::ParticleEffect> ps;

    void Start() override;
    void Update() override;

private:
    std::vector<engine::Ref<engine::ParticleEffect>> children_;  // effects below, taken with ps
};
