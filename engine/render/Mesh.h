#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

// A triangle mesh with flat (per-face) normals: the faceted low-poly look. Meshes are shared
// and immutable once made; the renderer batches every MeshRenderer that uses the same Mesh
// into one instanced draw. The shape factories return one cached instance per distinct set of
// parameters, so `Mesh::Box()` on two objects is the same mesh and draws in one batch. Shapes
// are centred on the origin with their axis along +Y; size them with the Transform's scale.
class Mesh {
public:
    struct Vertex {
        Vec3 position;
        Vec3 normal;
    };

    static std::shared_ptr<const Mesh> Box();  // unit cube, -0.5..0.5
    static std::shared_ptr<const Mesh> Sphere(int segments = 12, int rings = 8);  // radius 0.5
    // Radius 0.5, height 1.
    static std::shared_ptr<const Mesh> Cylinder(int segments = 12);
    static std::shared_ptr<const Mesh> Cone(int segments = 12);
    // Radius 0.5, total height 2 (a cylinder of height 1 with half-sphere caps).
    static std::shared_ptr<const Mesh> Capsule(int segments = 12, int rings = 6);
    // In the XZ plane: ring radius 0.5 to the tube centre, tube radius `tubeRadius`.
    static std::shared_ptr<const Mesh> Torus(float tubeRadius = 0.15f, int segments = 16,
                                             int sides = 8);
    static std::shared_ptr<const Mesh> Plane();  // unit square in XZ facing +Y

    // A mesh from raw triangles (three vertices each); normals are recomputed flat. `simpler`
    // is a coarser version of the same shape, if there is one.
    static std::shared_ptr<const Mesh> FromTriangles(std::vector<Vec3> positions,
                                                     std::shared_ptr<const Mesh> simpler = {});

    const std::vector<Vertex>& vertices() const { return vertices_; }
    int triangleCount() const { return static_cast<int>(vertices_.size() / 3); }
    // The same shape with about two thirds of the segments and rings, for the round shapes the
    // factories make (the lowest quality level draws it: a software rasteriser pays for every
    // triangle it sets up); null for boxes, planes, meshes made from triangles and shapes
    // already coarse.
    const std::shared_ptr<const Mesh>& simpler() const { return simpler_; }
    Vec3 boundsMin() const { return min_; }
    Vec3 boundsMax() const { return max_; }
    // Unique for the life of the program; the renderer keys its GPU buffers by it.
    std::uint64_t id() const { return id_; }

    explicit Mesh(std::vector<Vertex> vertices);

private:
    std::vector<Vertex> vertices_;
    std::shared_ptr<const Mesh> simpler_;
    Vec3 min_{0.f}, max_{0.f};
    std::uint64_t id_;
};

}  // namespace engine
