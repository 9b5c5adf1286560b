#pragma once

#include <memory>

#include "engine/core/Component.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"

namespace engine {

// Draws `mesh` with `material` at its object's Transform, while the object is active and the
// component enabled. A renderer without a mesh or material draws nothing. Swapping the
// material (the invisibility look) takes effect from the next frame.
class MeshRenderer : public Component {
public:
    MeshRenderer() = default;
    MeshRenderer(std::shared_ptr<const Mesh> mesh, std::shared_ptr<Material> material)
        : mesh(std::move(mesh)), material(std::move(material)) {}

    std::shared_ptr<const Mesh> mesh;
    std::shared_ptr<Material> material;
    // Scenery the lowest quality levels leave out (QualitySettings::drawsDetail); checked each
    // frame, so a change of level shows at once.
    bool detail = false;

    void SetMaterial(std::shared_ptr<Material> m) { material = std::move(m); }
    Material* sharedMaterial() const { return material.get(); }

    void OnEnable() override;
    void OnDisable() override;

    // Every MeshRenderer that is enabled on an active object, in no particular order.
    static const std::vector<MeshRenderer*>& active();

private:
    int activeIndex_ = -1;
};

}  // namespace engine
