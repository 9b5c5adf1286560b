#include "content/PickupLook.h"


#include "content/LowPolyKit.h"
#include "engine/core/GameObject.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"

namespace content {

std::shared_ptr<engine::Material> PickupLook::Mat(engine::Vec3 rgb, float glow, float shininess,
                                                  float alpha) {
    return LowPolyKit::Material(engine::Vec4(rgb, alpha), rgb * glow, shininess, alpha >= 0.999f);
}

std::shared_ptr<const engine::Mesh> PickupLook::MeshOf(Shape shape) {
    switch (shape) {
        case Shape::Box:
            return engine::Mesh::Box();
        case Shape::Sphere:
            return engine::Mesh::Sphere(12, 8);
        case Shape::Cylinder:
            return engine::Mesh::Cylinder(12);
        case Shape::Cone:
            return engine::Mesh::Cone(10);
        case Shape::Torus:
            return engine::Mesh::Torus(0.12f, 18, 6);
        case Shape::Capsule:
            return engine::Mesh::Capsule(8, 4);
    }
    return engine::Mesh::Box();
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

engine::Transform& PickupLook::Pivot(engine::Transform& parent, const char* name,
                                     engine::Vec3 position, engine::Vec3 eulerDegrees) {
    engine::GameObject& go = engine::GameObject::Create(name, &parent);
    go.transform().SetLocalPosition(position);
    go.transform().SetLocalEulerAngles(eulerDegrees);
    return go.transform();
}

}  // namespace content
