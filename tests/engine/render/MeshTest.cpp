#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/render/Mesh.h"

using namespace engine;

namespace {

struct ShapeCase {
    std::string name;
    std::function<std::shared_ptr<const Mesh>()> make;
    Vec3 min, max;
};

void PrintTo(const ShapeCase& c, std::ostream* os) {
    *os << c.name;
}

class MeshShapes : public ::testing::TestWithParam<ShapeCase> {};

// Faces must point outward (or culling eats them and light comes from inside), normals must be
// unit length, and the shape must fill the size its header promises.
// The round shapes' simpler versions (what the lowest quality draws) keep those promises too,
// within the few per cent that fewer segments cut off.
TEST_P(MeshShapes, OutwardUnitNormalsAndPromisedBounds) {
    const ShapeCase& c = GetParam();
    const auto full = c.make();
    ASSERT_EQ(full->simpler() == nullptr, c.name == "Box");
    for (const auto& mesh : {full, full->simpler()}) {
        if (!mesh) continue;
        const bool simpler = mesh != full;
        SCOPED_TRACE(simpler ? "simpler" : "full");
        ASSERT_GT(mesh->triangleCount(), 0);
        ASSERT_EQ(mesh->vertices().size() % 3, 0u);
        if (simpler) {
            EXPECT_LT(mesh->triangleCount(), full->triangleCount() * 3 / 4);
        }
        const auto& v = mesh->vertices();
        for (size_t i = 0; i < v.size(); i += 3) {
            const Vec3 centroid = (v[i].position + v[i + 1].position + v[i + 2].position) / 3.f;
            const Vec3 n = v[i].normal;
            EXPECT_NEAR(glm::length(n), 1.f, 1e-4f);
            // The winding agrees with the normal.
            const Vec3 wound =
                glm::cross(v[i + 1].position - v[i].position, v[i + 2].position - v[i].position);
            EXPECT_GT(glm::dot(wound, n), 0.f);
            // Outward: away from the centre of these convex shapes, away from the tube's centre
            // line for the torus.
            Vec3 inside(0.f);
            if (c.name == "Torus")
                inside = glm::normalize(Vec3(centroid.x, 0.f, centroid.z)) * 0.5f;
            ASSERT_GT(glm::dot(n, centroid - inside), 0.f) << "triangle " << i / 3;
        }
        const float tolerance = simpler ? 0.03f : 0.02f;
        for (int k = 0; k < 3; ++k) {
            EXPECT_NEAR(mesh->boundsMin()[k], c.min[k], tolerance) << "axis " << k;
            EXPECT_NEAR(mesh->boundsMax()[k], c.max[k], tolerance) << "axis " << k;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(
    All, MeshShapes,
    ::testing::Values(
        ShapeCase{"Box", [] { return Mesh::Box(); }, Vec3(-0.5f), Vec3(0.5f)},
        ShapeCase{"Sphere", [] { return Mesh::Sphere(16, 8); }, Vec3(-0.5f), Vec3(0.5f)},
        ShapeCase{"Cylinder", [] { return Mesh::Cylinder(16); }, Vec3(-0.5f), Vec3(0.5f)},
        ShapeCase{"Cone", [] { return Mesh::Cone(16); }, Vec3(-0.5f), Vec3(0.5f)},
        ShapeCase{"Capsule", [] { return Mesh::Capsule(16, 4); }, Vec3(-0.5f, -1.f, -0.5f),
                  Vec3(0.5f, 1.f, 0.5f)},
        ShapeCase{"Torus", [] { return Mesh::Torus(0.1f, 16, 8); }, Vec3(-0.6f, -0.1f, -0.6f),
                  Vec3(0.6f, 0.1f, 0.6f)}),
    [](const auto& info) { return info.param.name; });

// Same parameters, same mesh: that is what lets the renderer draw them in one batch.
TEST(MeshCache, SameParametersShareOneMeshOthersDoNot) {
    EXPECT_EQ(Mesh::Box(), Mesh::Box());
    EXPECT_EQ(Mesh::Sphere(10, 6), Mesh::Sphere(10, 6));
    EXPECT_NE(Mesh::Sphere(10, 6), Mesh::Sphere(12, 6));
    EXPECT_NE(Mesh::Cylinder(), Mesh::Cone());
    EXPECT_NE(Mesh::Box()->id(), Mesh::Sphere()->id());
    // Out-of-range detail is clamped, not trusted.
    EXPECT_EQ(Mesh::Cylinder(-5), Mesh::Cylinder(3));
    EXPECT_GT(Mesh::Cylinder(-5)->triangleCount(), 0);
}

// A simpler version is the factory's own mesh for fewer segments, so it batches with any made
// directly; shapes already coarse, planes and meshes made from triangles have none.
TEST(MeshCache, SimplerVersionsAreTheCachedCoarserShapes) {
    EXPECT_EQ(Mesh::Sphere(12, 8)->simpler(), Mesh::Sphere(8, 6));  // rings stay even
    EXPECT_EQ(Mesh::Sphere(16, 7)->simpler(), Mesh::Sphere(10, 4));
    EXPECT_EQ(Mesh::Cylinder(16)->simpler(), Mesh::Cylinder(10));
    EXPECT_EQ(Mesh::Capsule(12, 6)->simpler(), Mesh::Capsule(8, 4));
    EXPECT_EQ(Mesh::Torus(0.15f, 16, 8)->simpler(), Mesh::Torus(0.15f, 10, 5));
    EXPECT_EQ(Mesh::Cone(6)->simpler(), nullptr);
    EXPECT_EQ(Mesh::Sphere(6, 4)->simpler(), nullptr);
    EXPECT_EQ(Mesh::Plane()->simpler(), nullptr);
    EXPECT_EQ(Mesh::FromTriangles({{0, 0, 0}, {0, 0, 1}, {1, 0, 0}})->simpler(), nullptr);
}

TEST(MeshCache, FromTrianglesDropsAnIncompleteTriangleAndComputesNormals) {
    const auto m = Mesh::FromTriangles({{0, 0, 0}, {0, 0, 1}, {1, 0, 0}, {5, 5, 5}});
    ASSERT_EQ(m->triangleCount(), 1);
    EXPECT_EQ(m->vertices()[0].normal, Vec3(0.f, 1.f, 0.f));
}

}  // namespace
