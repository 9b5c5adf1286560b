/*
 * Turns an indexed vertex list into a static Bullet triangle shape that owns its mesh. The lists
 * are checked in full before anything is built, and bad data yields null. The world then leaves
 * the collider out but still registered, so a later join pass tries again and can repeat the
 * error.
 */
#include "engine/physics/MeshCollider.h"

#include <string>

#include <btBulletDynamicsCommon.h>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

namespace engine {

namespace {

// The triangle shape keeps a pointer to its mesh, so the two live and die together.
class OwnedTriangleMeshShape : public btBvhTriangleMeshShape {
public:
    // The base is initialised first, so it takes the raw pointer before the move empties `mesh`.
    explicit OwnedTriangleMeshShape(std::unique_ptr<btTriangleMesh> mesh)
        : btBvhTriangleMeshShape(mesh.get(), true), mesh_(std::move(mesh)) {}

private:
    std::unique_ptr<btTriangleMesh> mesh_;
};

}  // namespace

std::unique_ptr<btCollisionShape> MeshCollider::MakeShape(Vec3 scale) const {
    const int count = static_cast<int>(vertices.size());
    if (indices.empty() || indices.size() % 3 != 0) {
        Log::Error("mesh collider on '" + gameObject().name +
                   "': the index list must hold whole triangles");
        return nullptr;
    }
    // Must come before the build loop, which indexes `vertices` unchecked.
    for (int i : indices)
        if (i < 0 || i >= count) {
            Log::Error("mesh collider on '" + gameObject().name + "': index " + std::to_string(i) +
                       " is outside the " + std::to_string(count) + " vertices");
            return nullptr;
        }
    for (const Vec3& v : vertices)
        if (!IsFinite(v)) {
            Log::Error("mesh collider on '" + gameObject().name + "': a vertex is not finite");
            return nullptr;
        }
    auto mesh = std::make_unique<btTriangleMesh>();
    for (size_t t = 0; t + 2 < indices.size(); t += 3) {
        // Scale is baked into the corners here, so a later scale change needs a new shape.
        const Vec3 a = vertices[indices[t]] * scale;
        const Vec3 b = vertices[indices[t + 1]] * scale;
        const Vec3 c = vertices[indices[t + 2]] * scale;
        mesh->addTriangle(btVector3(a.x, a.y, a.z), btVector3(b.x, b.y, b.z),
                          btVector3(c.x, c.y, c.z));
    }
    return std::make_unique<OwnedTriangleMeshShape>(std::move(mesh));
}

}  // namespace engine
