#pragma once

#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"

namespace engine {
class Material;
class MeshRenderer;
}  // namespace engine

// A short white flash over a fighter's whole model, played each time this component's object
// (its death effect) is shown. Looks only: it changes no timing of the death.
class HitFlash : public engine::Component {
public:
    float seconds = 0.12f;

    void OnEnable() override;
    void OnDisable() override;

private:
    engine::Routine Flash();
    void Restore();

    struct Swapped {
        engine::Ref<engine::MeshRenderer> renderer;
        std::shared_ptr<engine::Material> material;
    };
    std::vector<Swapped> swapped_;
};
