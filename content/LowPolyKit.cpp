/*
 * Turns a shape and its cut into a mesh, and colour settings into a material that callers share.
 * Meshes are asked of engine::Mesh on every call, while materials come from a cache that keeps
 * them until the program ends.
 */
#include "content/LowPolyKit.h"

#include <map>
#include <tuple>

#include "engine/render/Material.h"
#include "engine/render/Mesh.h"

namespace content {

std::shared_ptr<const engine::Mesh> LowPolyKit::Mesh(Shape shape, const Cut& cut) {
    switch (shape) {
        case Shape::Box:
            return engine::Mesh::Box();
        case Shape::Sphere:
            return engine::Mesh::Sphere(cut.sphereSegments, cut.sphereRings);
        case Shape::Cylinder:
            return engine::Mesh::Cylinder(cut.cylinderSegments);
        case Shape::Capsule:
            return engine::Mesh::Capsule(cut.capsuleSegments, cut.capsuleRings);
        case Shape::Cone:
            return engine::Mesh::Cone(cut.coneSegments);
        case Shape::Torus:
            return engine::Mesh::Torus(cut.torusTube, cut.torusSegments, cut.torusRings);
        case Shape::ThinTorus:
            return engine::Mesh::Torus(cut.thinTorusTube, cut.thinTorusSegments,
                                       cut.thinTorusRings);
    }
    // Each enumerator returns above, so only a value cast from outside the enum gets here and
    // becomes a box.
    return engine::Mesh::Box();
}

std::shared_ptr<engine::Material> LowPolyKit::Material(engine::Vec4 colour, engine::Vec3 emission,
                                                       float shininess, bool castShadows) {
    using Key = std::tuple<float, float, float, float, float, float, float, float, bool>;
    static std::map<Key, std::shared_ptr<engine::Material>> cache;
    // Indexing with a new key adds an empty pointer, which the test below fills. Floats compare
    // exactly, so shininess 0.3 and 0.31 give two materials.
    auto& m = cache[{colour.r, colour.g, colour.b, colour.a, emission.r, emission.g, emission.b,
                     shininess, castShadows}];
    if (!m) {
        m = engine::Material::Create(colour, emission);
        m->shininess = shininess;
        m->castShadows = castShadows;
    }
    return m;
}

}  // namespace content
