/*
 * Wraps the low-poly kit for pickups and effects: Mat and MeshOf supply material and mesh, Part
 * poses them as a child object, and Pivot makes an empty parent to group parts under.
 */
#include "content/PickupLook.h"

#include "content/LowPolyKit.h"
#include "engine/core/GameObject.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"

namespace content {

std::shared_ptr<engine::Material> PickupLook::Mat(engine::Vec3 rgb, float glow, float shininess,
                                                  float alpha) {
    // Alpha below 0.999 also turns shadow casting off. For example, rgb (1, 0.5, 0) with glow 0.4
    // emits (0.4, 0.2, 0). The result is the kit's shared instance, so changing it alters every
    // part that uses it.
    return LowPolyKit::Material(engine::Vec4(rgb, alpha), rgb * glow, shininess, alpha >= 0.999f);
}

std::shared_ptr<const engine::Mesh> PickupLook::MeshOf(Shape shape) {
    // Only the plain torus differs from the kit's default cut.
    static constexpr LowPolyKit::Cut kCut{.torusTube = 0.12f, .torusSegments = 18};
    return LowPolyKit::Mesh(shape, kCut);
}

engine::GameObject& PickupLook::Part(engine::Transform& parent, Shape shape, engine::Vec3 position,
                                     engine::Vec3 scale, std::shared_ptr<engine::Material> material,
                                     engine::Vec3 eulerDegrees) {
    engine::GameObject& go = engine::GameObject::Create("part", &parent);
    go.transform().SetLocalPosition(position);
    go.transform().SetLocalScale(scale);
    go.transform().SetLocalEulerAngles(eulerDegrees);
    go.AddComponent<engine::MeshRenderer>(MeshOf(shape), std::move(material));
    return go;
}

// Sets no scale, unlike Part, so children keep their own proportions. The returned transform can
// be passed on as a parent.
engine::Transform& PickupLook::Pivot(engine::Transform& parent, const char* name,
                                     engine::Vec3 position, engine::Vec3 eulerDegrees) {
    engine::GameObject& go = engine::GameObject::Create(name, &parent);
    go.transform().SetLocalPosition(position);
    go.transform().SetLocalEulerAngles(eulerDegrees);
    return go.transform();
}

}  // namespace content
