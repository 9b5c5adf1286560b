#pragma once

#include <memory>

#include "engine/core/Object.h"

namespace engine {
class Material;
class MeshRenderer;
}  // namespace engine

// Draws one renderer see-through with a copy of its own material, and gives it back. A look
// swapped in meanwhile (the invisibility) is the one copied from then on and given back.
class SeeThrough {
public:
    explicit SeeThrough(engine::MeshRenderer& renderer);

    // Draws the renderer at `alpha` (never more opaque than its own material).
    void Set(float alpha);
    // The renderer's own material again, unless something else has replaced the copy.
    void Restore();

    engine::MeshRenderer* renderer() const { return renderer_.get(); }

private:
    engine::Ref<engine::MeshRenderer> renderer_;
    std::shared_ptr<engine::Material> own_;   // what it wore before
    std::shared_ptr<engine::Material> copy_;  // what it wears while see-through
};
