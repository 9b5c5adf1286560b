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
TEST_P(MeshShapes, OutwardUnitNormalsAndPromisedBounds) {
    const ShapeCase& c = GetParam();
    const auto mesh = c.make();
    ASSERT_GT(mesh->triangleCount(), 0);
    ASSERT_EQ(mesh->vertices().size() % 3, 0u);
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
        if (c.name == "Torus") inside = glm::normalize(Vec3(centroid.x, 0.f, centroid.z)) * 0.5f;
        ASSERT_GT(glm::dot(n, centroid - inside), 0.f) << "triangle " << i / 3;
    }
    for (int k = 0; k < 3; ++k) {
        EXPECT_NEAR(mesh->boundsMin()[k], c.min[k], 0.02f) << "axis " << k;
        EXPECT_NEAR(mesh->boundsMax()[k], c.max[k], 0.02f) << "axis " << k;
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

TEST(MeshCache, FromTrianglesDropsAnIncompleteTriangleAndComputesNormals) {
    const auto m = Mesh::FromTriangles({{0, 0, 0}, {0, 0, 1}, {1, 0, 0}, {5, 5, 5}});
    ASSERT_EQ(m->triangleCount(), 1);
    EXPECT_EQ(m->vertices()[0].normal, Vec3(0.f, 1.f, 0.f));
}

}  // namespace
