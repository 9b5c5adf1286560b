/*
 * Builds triangle lists for the basic shapes and turns them into shared meshes with one flat
 * normal per triangle. A factory clamps its parameters and makes a key of them; Cached looks the
 * key up and, on a miss, calls the shape's maker and passes its triangles to FromTriangles. Before
 * that it fetches the coarser version by the same route, so one request can fill several cache
 * entries. Round shapes except the torus come from Revolve, which spins an outline around the Y
 * axis.
 */
#include "engine/render/Mesh.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <optional>
#include <tuple>
#include <utility>

namespace engine {

namespace {

constexpr float kPi = 3.14159265358979f;

// Counts from 1, so no mesh ever gets the id 0.
std::uint64_t NextMeshId() {
    static std::uint64_t last = 0;
    return ++last;
}

// Appends the triangle unless it has no area (the pole rows of revolved shapes).
void AddTriangle(std::vector<Vec3>& out, Vec3 a, Vec3 b, Vec3 c) {
    // The cross product's length is twice the area, so the cut-off is an area of 5e-8.
    if (glm::length(glm::cross(b - a, c - a)) < 1e-7f) return;
    out.push_back(a);
    out.push_back(b);
    out.push_back(c);
}

// Spins a profile of (radius, height) points, listed bottom to top, around the Y axis. The
// winding makes the faces point outward (counter-clockwise seen from outside).
std::vector<Vec3> Revolve(const std::vector<Vec2>& profile, int segments) {
    std::vector<Vec3> tris;
    auto point = [&](size_t i, int j) {
        // The modulo sends the last column back to angle 0, so the seam's two edges have identical
        // coordinates; the sine of a full turn in floats is not exactly 0.
        const float a = 2.f * kPi * float(j % segments) / float(segments);
        return Vec3(profile[i].x * std::cos(a), profile[i].y, profile[i].x * std::sin(a));
    };
    for (size_t i = 0; i + 1 < profile.size(); ++i) {
        // Each cell between two outline points gives two triangles. Where one of the points is on
        // the axis, two corners coincide and AddTriangle drops that half. A sphere of 12 segments
        // and 8 rings has 96 cells, or 192 triangles, and loses 12 at each pole, leaving 168.
        for (int j = 0; j < segments; ++j) {
            const Vec3 a = point(i, j), b = point(i + 1, j);
            const Vec3 c = point(i, j + 1), d = point(i + 1, j + 1);
            AddTriangle(tris, a, b, c);
            AddTriangle(tris, c, b, d);
        }
    }
    return tris;
}

// Both ends are included, so there are steps + 1 points. steps must be at least 1, because 0 would
// divide zero by zero.
std::vector<Vec2> Arc(Vec2 centre, float radius, float fromDeg, float toDeg, int steps) {
    std::vector<Vec2> out;
    for (int i = 0; i <= steps; ++i) {
        const float a = glm::radians(fromDeg + (toDeg - fromDeg) * float(i) / float(steps));
        Vec2 p = centre + Vec2(std::cos(a), std::sin(a)) * radius;
        // cos(90 degrees) is not quite 0 in floats; a pole must sit exactly on the axis or it
        // leaves sliver triangles with nonsense normals.
        if (std::abs(p.x) < 1e-5f) p.x = 0.f;
        out.push_back(p);
    }
    return out;
}

using Key = std::tuple<int, int, int, float>;
// The shape is part of the cache key: a cylinder and a cone of 12 segments have equal numbers and
// would otherwise share one mesh.
enum Shape { kBox, kSphere, kCylinder, kCone, kCapsule, kTorus, kPlane };

// About two thirds of the segments, never under 6; rings likewise, kept even where they were
// so a sphere keeps its equator. Shapes already that coarse have no simpler version.
std::optional<Key> SimplerKey(const Key& key) {
    // A sphere of 12 by 8 becomes 8 by 6: 12 * 2 / 3 is 8, while 8 * 2 / 3 is 5, raised to 6
    // because the 8 was even. The next step gives 6 by 4, where both floors hold.
    const auto [shape, a, b, f] = key;
    const auto fewer = [](int n, int least) { return std::max(least, n * 2 / 3); };
    const auto even = [](int n, bool keep) { return keep && n % 2 ? n + 1 : n; };
    Key simpler = key;
    switch (shape) {
        case kSphere:
            simpler = {shape, fewer(a, 6), even(fewer(b, 4), b % 2 == 0), f};
            break;
        case kCylinder:
        case kCone:
            simpler = {shape, fewer(a, 6), b, f};
            break;
        case kCapsule:
            simpler = {shape, fewer(a, 6), fewer(b, 2), f};
            break;
        case kTorus:
            simpler = {shape, fewer(a, 6), fewer(b, 4), f};
            break;
        default:
            return std::nullopt;
    }
    // Handing back an unchanged key, as a 6 by 4 sphere would produce, would make Cached call
    // itself without end.
    if (simpler == key) return std::nullopt;
    return simpler;
}

// The cache holds a reference to each mesh, so factory shapes stay alive until the program ends.
// The tube radius is compared exactly: two values that differ in the last digit make two meshes,
// which cannot share a batch.
std::shared_ptr<const Mesh> Cached(Key key, std::vector<Vec3> (*make)(int, int, float)) {
    static std::map<Key, std::shared_ptr<const Mesh>> cache;
    auto it = cache.find(key);
    if (it != cache.end()) return it->second;
    std::shared_ptr<const Mesh> simpler;
    if (const std::optional<Key> k = SimplerKey(key)) simpler = Cached(*k, make);
    auto mesh = Mesh::FromTriangles(make(std::get<1>(key), std::get<2>(key), std::get<3>(key)),
                                    std::move(simpler));
    cache.emplace(key, mesh);
    return mesh;
}

std::vector<Vec3> MakeBox(int, int, float) {
    std::vector<Vec3> tris;
    // Each face as two triangles, wound so the face points away from the centre.
    for (int axis = 0; axis < 3; ++axis) {
        for (float side : {-0.5f, 0.5f}) {
            Vec3 n(0.f), u(0.f), v(0.f);
            n[axis] = side;
            u[(axis + 1) % 3] = 0.5f;
            v[(axis + 2) % 3] = 0.5f;
            Vec3 p[4] = {n - u - v, n + u - v, n + u + v, n - u + v};
            // u cross v points along the positive axis, so the faces on the negative side come out
            // wound inward. Swapping p[1] and p[3] turns both triangles at once, as they share the
            // diagonal from p[0] to p[2].
            if (glm::dot(glm::cross(p[1] - p[0], p[2] - p[0]), n) < 0.f) std::swap(p[1], p[3]);
            AddTriangle(tris, p[0], p[1], p[2]);
            AddTriangle(tris, p[0], p[2], p[3]);
        }
    }
    return tris;
}

std::vector<Vec3> MakeSphere(int segments, int rings, float) {
    return Revolve(Arc({0.f, 0.f}, 0.5f, -90.f, 90.f, rings), segments);
}

std::vector<Vec3> MakeCylinder(int segments, int, float) {
    // The outline starts and ends on the axis, so Revolve makes the two end caps as well as the
    // wall.
    return Revolve({{0.f, -0.5f}, {0.5f, -0.5f}, {0.5f, 0.5f}, {0.f, 0.5f}}, segments);
}

std::vector<Vec3> MakeCone(int segments, int, float) {
    return Revolve({{0.f, -0.5f}, {0.5f, -0.5f}, {0.f, 0.5f}}, segments);
}

std::vector<Vec3> MakeCapsule(int segments, int rings, float) {
    // This arc ends at radius 0.5 and height -0.5, and the top one starts at radius 0.5 and height
    // 0.5. Joined, the step between them becomes the straight wall, so no separate points are
    // needed for it.
    std::vector<Vec2> profile = Arc({0.f, -0.5f}, 0.5f, -90.f, 0.f, rings);
    const std::vector<Vec2> top = Arc({0.f, 0.5f}, 0.5f, 0.f, 90.f, rings);
    profile.insert(profile.end(), top.begin(), top.end());
    return Revolve(profile, segments);
}

std::vector<Vec3> MakeTorus(int segments, int sides, float tube) {
    std::vector<Vec3> tris;
    auto point = [&](int i, int j) {
        const float u = 2.f * kPi * float(i % segments) / float(segments);
        const float v = 2.f * kPi * float(j % sides) / float(sides);
        const float r = 0.5f + tube * std::cos(v);
        return Vec3(r * std::cos(u), tube * std::sin(v), r * std::sin(u));
    };
    // Outward is away from the tube's centre line, at the ring point nearest the triangle.
    auto outward = [&](Vec3 a, Vec3 b, Vec3 c) {
        const Vec3 mid = (a + b + c) / 3.f;
        // Torus limits tube to 0.49, which keeps the points at least 0.01 from the axis, so there
        // is a direction here to normalise.
        const Vec3 ring = glm::normalize(Vec3(mid.x, 0.f, mid.z)) * 0.5f;
        if (glm::dot(glm::cross(b - a, c - a), mid - ring) < 0.f) std::swap(b, c);
        AddTriangle(tris, a, b, c);
    };
    for (int i = 0; i < segments; ++i) {
        for (int j = 0; j < sides; ++j) {
            const Vec3 a = point(i, j), b = point(i + 1, j);
            const Vec3 c = point(i, j + 1), d = point(i + 1, j + 1);
            outward(a, b, c);
            outward(c, b, d);
        }
    }
    return tris;
}

std::vector<Vec3> MakePlane(int, int, float) {
    // The corner order sets the facing: for the first triangle (b - a) x (c - a) is (0, 1, 0), so
    // FromTriangles gives it a normal of +Y.
    return {{-0.5f, 0.f, -0.5f}, {-0.5f, 0.f, 0.5f}, {0.5f, 0.f, 0.5f},
            {-0.5f, 0.f, -0.5f}, {0.5f, 0.f, 0.5f},  {0.5f, 0.f, -0.5f}};
}

int Clamp(int v, int lo, int hi) {
    return v < lo ? lo : (v > hi ? hi : v);
}

}  // namespace

Mesh::Mesh(std::vector<Vertex> vertices) : vertices_(std::move(vertices)), id_(NextMeshId()) {
    // An empty mesh keeps both bounds at the origin; front() needs at least one vertex.
    if (vertices_.empty()) return;
    min_ = max_ = vertices_.front().position;
    for (const Vertex& v : vertices_) {
        min_ = glm::min(min_, v.position);
        max_ = glm::max(max_, v.position);
    }
}

std::shared_ptr<const Mesh> Mesh::FromTriangles(std::vector<Vec3> positions,
                                                std::shared_ptr<const Mesh> simpler) {
    // Drops corners left over from an incomplete triangle: 8 positions become 6.
    positions.resize(positions.size() / 3 * 3);
    std::vector<Vertex> verts;
    verts.reserve(positions.size());
    for (size_t i = 0; i < positions.size(); i += 3) {
        const Vec3 a = positions[i], b = positions[i + 1], c = positions[i + 2];
        const Vec3 cross = glm::cross(b - a, c - a);
        const float len = glm::length(cross);
        // A triangle without area stays in the mesh with an upward normal, which avoids dividing
        // by zero.
        const Vec3 n = len > 0.f ? cross / len : kUp;
        verts.push_back({a, n});
        verts.push_back({b, n});
        verts.push_back({c, n});
    }
    auto mesh = std::make_shared<Mesh>(std::move(verts));
    mesh->simpler_ = std::move(simpler);
    return mesh;
}

std::shared_ptr<const Mesh> Mesh::Box() {
    return Cached({kBox, 0, 0, 0.f}, MakeBox);
}
std::shared_ptr<const Mesh> Mesh::Sphere(int segments, int rings) {
    // Clamping comes before the key is made, so Sphere(200, 8) and Sphere(128, 8) return the same
    // mesh.
    return Cached({kSphere, Clamp(segments, 3, 128), Clamp(rings, 2, 64), 0.f}, MakeSphere);
}
std::shared_ptr<const Mesh> Mesh::Cylinder(int segments) {
    return Cached({kCylinder, Clamp(segments, 3, 128), 0, 0.f}, MakeCylinder);
}
std::shared_ptr<const Mesh> Mesh::Cone(int segments) {
    return Cached({kCone, Clamp(segments, 3, 128), 0, 0.f}, MakeCone);
}
std::shared_ptr<const Mesh> Mesh::Capsule(int segments, int rings) {
    return Cached({kCapsule, Clamp(segments, 3, 128), Clamp(rings, 1, 32), 0.f}, MakeCapsule);
}
std::shared_ptr<const Mesh> Mesh::Torus(float tubeRadius, int segments, int sides) {
    const float tube = tubeRadius < 0.01f ? 0.01f : (tubeRadius > 0.49f ? 0.49f : tubeRadius);
    return Cached({kTorus, Clamp(segments, 3, 128), Clamp(sides, 3, 64), tube}, MakeTorus);
}
std::shared_ptr<const Mesh> Mesh::Plane() {
    return Cached({kPlane, 0, 0, 0.f}, MakePlane);
}

}  // namespace engine
