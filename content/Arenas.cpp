#include "content/Arenas.h"

#include <array>
#include <cmath>
#include <memory>

#include "engine/core/GameObject.h"
#include "engine/nav/NavMeshBuildInput.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"

using engine::Vec3;
using engine::Vec4;
using Shape = content::ArenaPiece::Shape;

namespace content {
namespace {

ArenaPiece Piece(Shape shape, Vec3 center, Vec3 size, Vec4 colour, bool solid = true,
                 float yaw = 0.f) {
    ArenaPiece p;
    p.shape = shape;
    p.center = center;
    p.size = size;
    p.colour = colour;
    p.solid = solid;
    p.yaw = yaw;
    return p;
}

// A point on the ground at `radius` and `degrees` (from +Z toward +X).
Vec3 Around(float radius, float degrees, float y) {
    const float a = glm::radians(degrees);
    return {radius * std::sin(a), y, radius * std::cos(a)};
}

ArenaLayout Rooftop() {
    ArenaLayout a{"Rooftop",
                  {0.55f, 0.56f, 0.6f, 1.f},
                  {0.5f, 0.51f, 0.55f, 1.f},
                  {0.72f, 0.69f, 0.62f, 1.f},
                  1.6f,
                  {}};
    const Vec4 unit{0.78f, 0.8f, 0.82f, 1.f}, fan{0.3f, 0.32f, 0.36f, 1.f};
    const Vec4 tank{0.42f, 0.5f, 0.58f, 1.f}, roof{0.6f, 0.25f, 0.2f, 1.f};
    // Air-conditioning units in the middle, each with its fan on top.
    for (Vec3 c : {Vec3{-3.5f, 0.f, 2.f}, Vec3{3.f, 0.f, -3.f}, Vec3{0.5f, 0.f, 4.5f}}) {
        a.pieces.push_back(Piece(Shape::Box, c + Vec3{0.f, 1.f, 0.f}, {3.f, 2.f, 2.2f}, unit));
        a.pieces.push_back(
            Piece(Shape::Cylinder, c + Vec3{0.f, 2.05f, 0.f}, {1.5f, 0.1f, 1.5f}, fan, false));
    }
    // Water tanks in the corners.
    for (float deg : {45.f, 135.f, 225.f, 315.f}) {
        const Vec3 c = Around(27.f, deg, 0.f);
        a.pieces.push_back(Piece(Shape::Cylinder, c + Vec3{0.f, 2.5f, 0.f}, {4.f, 5.f, 4.f}, tank));
        a.pieces.push_back(
            Piece(Shape::Cone, c + Vec3{0.f, 5.7f, 0.f}, {4.4f, 1.4f, 4.4f}, roof, false));
    }
    // Vent stacks along the parapet and an antenna mast.
    for (float deg : {0.f, 90.f, 180.f, 270.f})
        a.pieces.push_back(Piece(Shape::Cylinder, Around(20.f, deg, 1.5f), {1.2f, 3.f, 1.2f},
                                 {0.62f, 0.62f, 0.64f, 1.f}));
    a.pieces.push_back(
        Piece(Shape::Cylinder, {-5.5f, 4.f, -3.5f}, {0.35f, 8.f, 0.35f}, {0.85f, 0.2f, 0.2f, 1.f}));
    return a;
}

ArenaLayout Studio() {
    ArenaLayout a{"TV Studio",
                  {0.16f, 0.18f, 0.24f, 1.f},
                  {0.2f, 0.22f, 0.3f, 1.f},
                  {0.13f, 0.13f, 0.18f, 1.f},
                  4.f,
                  {}};
    // The stage and the news desk in the middle.
    a.pieces.push_back(Piece(Shape::Cylinder, {0.f, 0.05f, 0.f}, {9.f, 0.1f, 9.f},
                             {0.3f, 0.12f, 0.45f, 1.f}, false));
    a.pieces.push_back(
        Piece(Shape::Box, {0.f, 0.6f, -1.5f}, {5.f, 1.2f, 1.6f}, {0.85f, 0.85f, 0.9f, 1.f}));
    a.pieces.push_back(Piece(Shape::Box, {0.f, 1.25f, -1.5f}, {5.2f, 0.1f, 1.8f},
                             {0.16f, 0.78f, 0.93f, 1.f}, false));
    // Studio cameras on tripods all round, and light towers in the corners.
    for (int k = 0; k < 8; ++k) {
        const float deg = 22.5f + 45.f * k;
        const Vec3 c = Around(19.5f, deg, 0.f);
        a.pieces.push_back(Piece(Shape::Cylinder, c + Vec3{0.f, 0.8f, 0.f}, {0.7f, 1.6f, 0.7f},
                                 {0.2f, 0.2f, 0.22f, 1.f}));
        a.pieces.push_back(Piece(Shape::Box, c + Vec3{0.f, 1.9f, 0.f}, {0.9f, 0.7f, 1.4f},
                                 {0.1f, 0.1f, 0.12f, 1.f}, false, deg + 180.f));
    }
    for (float deg : {45.f, 135.f, 225.f, 315.f}) {
        const Vec3 c = Around(29.f, deg, 0.f);
        a.pieces.push_back(Piece(Shape::Cylinder, c + Vec3{0.f, 3.f, 0.f}, {0.6f, 6.f, 0.6f},
                                 {0.3f, 0.3f, 0.32f, 1.f}));
        ArenaPiece lamp = Piece(Shape::Sphere, c + Vec3{0.f, 6.2f, 0.f}, {1.4f, 1.4f, 1.4f},
                                {1.f, 0.9f, 0.6f, 1.f}, false);
        lamp.emissive = 1.f;
        a.pieces.push_back(lamp);
    }
    return a;
}

ArenaLayout PorcelainHall() {
    ArenaLayout a{"Porcelain Hall",
                  {0.9f, 0.92f, 0.95f, 1.f},
                  {0.72f, 0.84f, 0.9f, 1.f},
                  {0.55f, 0.75f, 0.85f, 1.f},
                  3.f,
                  {}};
    const Vec4 porcelain{0.96f, 0.97f, 1.f, 1.f};
    // The great bowl in the middle, with its water.
    a.pieces.push_back(Piece(Shape::Cylinder, {0.f, 0.8f, 0.f}, {6.f, 1.6f, 6.f}, porcelain));
    a.pieces.push_back(Piece(Shape::Cylinder, {0.f, 1.62f, 0.f}, {4.8f, 0.05f, 4.8f},
                             {0.35f, 0.7f, 0.95f, 1.f}, false));
    // Soap bars.
    for (Vec3 c : {Vec3{5.f, 0.4f, 5.f}, Vec3{-5.f, 0.4f, -5.f}})
        a.pieces.push_back(
            Piece(Shape::Box, c, {2.f, 0.8f, 1.2f}, {0.98f, 0.6f, 0.75f, 1.f}, true, 30.f));
    // Pillars round the hall.
    for (int k = 0; k < 8; ++k) {
        const Vec3 c = Around(19.5f, 22.5f + 45.f * k, 0.f);
        a.pieces.push_back(
            Piece(Shape::Cylinder, c + Vec3{0.f, 2.5f, 0.f}, {2.f, 5.f, 2.f}, porcelain));
        a.pieces.push_back(Piece(Shape::Cylinder, c + Vec3{0.f, 5.1f, 0.f}, {2.6f, 0.3f, 2.6f},
                                 {0.55f, 0.75f, 0.85f, 1.f}, false));
    }
    return a;
}

ArenaLayout Warehouse() {
    ArenaLayout a{"Warehouse",
                  {0.42f, 0.38f, 0.32f, 1.f},
                  {0.37f, 0.33f, 0.28f, 1.f},
                  {0.52f, 0.3f, 0.22f, 1.f},
                  4.f,
                  {}};
    const Vec4 crate{0.72f, 0.52f, 0.26f, 1.f}, crateDark{0.6f, 0.42f, 0.2f, 1.f};
    // Stacked crates in the middle.
    a.pieces.push_back(Piece(Shape::Box, {-3.f, 1.f, -2.f}, {2.f, 2.f, 2.f}, crate));
    a.pieces.push_back(Piece(Shape::Box, {-1.f, 1.f, -2.f}, {2.f, 2.f, 2.f}, crateDark));
    a.pieces.push_back(Piece(Shape::Box, {-2.f, 3.f, -2.f}, {2.f, 2.f, 2.f}, crate, true, 15.f));
    a.pieces.push_back(Piece(Shape::Box, {3.5f, 1.f, 3.f}, {2.f, 2.f, 2.f}, crateDark, true, 25.f));
    a.pieces.push_back(Piece(Shape::Box, {1.f, 0.6f, 5.f}, {3.f, 1.2f, 1.2f}, crate));
    // Shelving along two walls and barrels in the corners.
    for (float side : {-1.f, 1.f}) {
        a.pieces.push_back(Piece(Shape::Box, {20.5f * side, 1.5f, 0.f}, {1.5f, 3.f, 12.f},
                                 {0.28f, 0.3f, 0.36f, 1.f}));
        a.pieces.push_back(Piece(Shape::Box, {0.f, 1.5f, 20.5f * side}, {12.f, 3.f, 1.5f},
                                 {0.28f, 0.3f, 0.36f, 1.f}));
    }
    const std::array<Vec4, 2> barrel = {Vec4{0.8f, 0.2f, 0.18f, 1.f}, Vec4{0.2f, 0.4f, 0.8f, 1.f}};
    int n = 0;
    for (float deg : {40.f, 50.f, 130.f, 140.f, 220.f, 230.f, 310.f, 320.f})
        a.pieces.push_back(
            Piece(Shape::Cylinder, Around(26.f, deg, 0.8f), {1.2f, 1.6f, 1.2f}, barrel[n++ % 2]));
    return a;
}

ArenaLayout Park() {
    ArenaLayout a{"Park",
                  {0.36f, 0.6f, 0.3f, 1.f},
                  {0.32f, 0.55f, 0.27f, 1.f},
                  {0.2f, 0.42f, 0.2f, 1.f},
                  1.8f,
                  {}};
    const Vec4 bark{0.42f, 0.28f, 0.16f, 1.f}, leaves{0.22f, 0.55f, 0.24f, 1.f};
    auto tree = [&](Vec3 at, float scale) {
        a.pieces.push_back(Piece(Shape::Cylinder, at + Vec3{0.f, 1.25f * scale, 0.f},
                                 {0.8f, 2.5f * scale, 0.8f}, bark));
        a.pieces.push_back(Piece(Shape::Sphere, at + Vec3{0.f, 3.3f * scale, 0.f},
                                 Vec3{3.4f * scale}, leaves, false));
    };
    tree({-4.f, 0.f, 3.f}, 1.1f);
    tree({4.5f, 0.f, -2.f}, 0.9f);
    for (int k = 0; k < 10; ++k)
        tree(Around(k % 2 ? 19.f : 21.f, 18.f + 36.f * k, 0.f), k % 3 ? 1.f : 1.25f);
    // A pond and two boulders.
    a.pieces.push_back(
        Piece(Shape::Cylinder, {1.f, 0.15f, 6.f}, {4.f, 0.3f, 4.f}, {0.3f, 0.55f, 0.85f, 1.f}));
    a.pieces.push_back(
        Piece(Shape::Sphere, {-6.f, 0.6f, -3.f}, {2.2f, 1.4f, 1.8f}, {0.55f, 0.55f, 0.58f, 1.f}));
    a.pieces.push_back(
        Piece(Shape::Sphere, {-2.f, 0.4f, -6.f}, {1.4f, 0.9f, 1.2f}, {0.5f, 0.5f, 0.53f, 1.f}));
    return a;
}

const std::array<ArenaLayout, kArenaCount>& Layouts() {
    static const std::array<ArenaLayout, kArenaCount> layouts = {
        Rooftop(), Studio(), PorcelainHall(), Warehouse(), Park()};
    return layouts;
}

}  // namespace

const ArenaLayout& ArenaLayoutFor(int environment) {
    return Layouts()[static_cast<size_t>(environment) % kArenaCount];
}

void AddArenaToNavMesh(int environment, engine::NavMeshBuildInput& nav) {
    const ArenaLayout& a = ArenaLayoutFor(environment);
    nav.groundBoxes.push_back({{0.f, -0.5f, 0.f}, {2.f * kArenaHalf, 1.f, 2.f * kArenaHalf}, 0.f});
    for (int side = 0; side < 4; ++side) {
        const bool alongX = side % 2 == 0;
        const float s = side < 2 ? 1.f : -1.f;
        const Vec3 c = alongX ? Vec3{0.f, a.wallHeight * 0.5f, s * (kArenaHalf + 0.5f)}
                              : Vec3{s * (kArenaHalf + 0.5f), a.wallHeight * 0.5f, 0.f};
        const Vec3 size = alongX ? Vec3{2.f * kArenaHalf + 2.f, a.wallHeight, 1.f}
                                 : Vec3{1.f, a.wallHeight, 2.f * kArenaHalf + 2.f};
        nav.obstacles.push_back({c, size, 0.f});
    }
    for (const ArenaPiece& p : a.pieces)
        if (p.solid) nav.obstacles.push_back({p.center, p.size, p.yaw});
}

engine::SkyMaterial SkyFor(int skybox) {
    engine::SkyMaterial sky;
    switch (skybox) {
        case 1:
            sky.name = "Sunset";
            sky.zenithColor = {0.25f, 0.2f, 0.5f};
            sky.horizonColor = {1.f, 0.56f, 0.32f};
            sky.groundColor = {0.3f, 0.22f, 0.25f};
            sky.sunDirection = glm::normalize(Vec3{-0.7f, 0.22f, 0.45f});
            sky.sunColor = {1.f, 0.7f, 0.45f};
            sky.sunSize = 0.05f;
            sky.sunGlow = 0.6f;
            break;
        case 2:
            sky.name = "Night";
            sky.zenithColor = {0.02f, 0.03f, 0.1f};
            sky.horizonColor = {0.13f, 0.17f, 0.34f};
            sky.groundColor = {0.05f, 0.05f, 0.08f};
            sky.sunDirection = glm::normalize(Vec3{0.3f, 0.7f, -0.5f});
            sky.sunColor = {0.65f, 0.75f, 1.f};  // the moon
            sky.sunSize = 0.03f;
            sky.sunGlow = 0.2f;
            break;
        case 3:
            sky.name = "Mint Morning";
            sky.zenithColor = {0.35f, 0.7f, 0.75f};
            sky.horizonColor = {0.96f, 0.86f, 0.8f};
            sky.groundColor = {0.45f, 0.45f, 0.42f};
            sky.sunDirection = glm::normalize(Vec3{0.6f, 0.4f, -0.6f});
            sky.sunColor = {1.f, 0.92f, 0.84f};
            break;
        default:
            sky.name = "Clear Day";
            sky.zenithColor = {0.24f, 0.5f, 0.9f};
            sky.horizonColor = {0.72f, 0.85f, 0.97f};
            sky.sunDirection = glm::normalize(Vec3{0.4f, 0.8f, 0.3f});
            break;
    }
    return sky;
}

}  // namespace content

namespace content {
namespace {

std::shared_ptr<engine::Material> MaterialFor(Vec4 colour, float emissive) {
    // One material per colour, so pieces of a colour draw in one batch.
    struct Entry {
        Vec4 colour;
        float emissive;
        std::shared_ptr<engine::Material> material;
    };
    static std::vector<Entry> cache;
    for (const Entry& e : cache)
        if (e.colour == colour && e.emissive == emissive) return e.material;
    auto m = engine::Material::Create(colour, Vec3(colour) * emissive);
    m->shininess = 0.15f;
    cache.push_back({colour, emissive, m});
    return m;
}

std::shared_ptr<const engine::Mesh> MeshFor(Shape shape) {
    switch (shape) {
        case Shape::Box:
            return engine::Mesh::Box();
        case Shape::Cylinder:
            return engine::Mesh::Cylinder(16);
        case Shape::Sphere:
            return engine::Mesh::Sphere(12, 8);
        case Shape::Cone:
            return engine::Mesh::Cone(16);
    }
    return engine::Mesh::Box();
}

// A piece: scaled to its size, drawn, and (when solid) a box collider of the same extent.
engine::GameObject& Block(const std::string& name, engine::Transform& parent, Shape shape,
                          Vec3 center, Vec3 size, float yaw, Vec4 colour, bool solid,
                          float emissive = 0.f) {
    engine::GameObject& go = engine::GameObject::Create(name, &parent);
    go.transform().SetLocalPosition(center);
    go.transform().SetLocalRotation(engine::QuatYaw(yaw));
    go.transform().SetLocalScale(size);
    go.AddComponent<engine::MeshRenderer>(MeshFor(shape), MaterialFor(colour, emissive));
    if (solid) go.AddComponent<engine::BoxCollider>(Vec3{1.f});
    return go;
}

}  // namespace

engine::GameObject& BuildArena(int environment, engine::Transform* parent) {
    const ArenaLayout& a = ArenaLayoutFor(environment);
    engine::GameObject& root = engine::GameObject::Create(a.name, parent);
    engine::Transform& t = root.transform();

    engine::GameObject& ground = engine::GameObject::Create("Ground", &t);
    ground.transform().SetLocalPosition({0.f, -0.5f, 0.f});
    ground.AddComponent<engine::BoxCollider>(Vec3{2.f * kArenaHalf, 1.f, 2.f * kArenaHalf});
    constexpr int kTiles = 8;
    const float tile = 2.f * kArenaHalf / kTiles;
    for (int i = 0; i < kTiles; ++i)
        for (int j = 0; j < kTiles; ++j) {
            engine::GameObject& go = engine::GameObject::Create("Tile", &ground.transform());
            go.transform().SetPosition(
                {-kArenaHalf + tile * (i + 0.5f), 0.f, -kArenaHalf + tile * (j + 0.5f)});
            go.transform().SetLocalScale({tile, 1.f, tile});
            go.AddComponent<engine::MeshRenderer>(
                engine::Mesh::Plane(), MaterialFor((i + j) % 2 ? a.floorAlt : a.floor, 0.f));
        }

    for (int side = 0; side < 4; ++side) {
        const bool alongX = side % 2 == 0;
        const float s = side < 2 ? 1.f : -1.f;
        const Vec3 c = alongX ? Vec3{0.f, a.wallHeight * 0.5f, s * (kArenaHalf + 0.5f)}
                              : Vec3{s * (kArenaHalf + 0.5f), a.wallHeight * 0.5f, 0.f};
        const Vec3 size = alongX ? Vec3{2.f * kArenaHalf + 2.f, a.wallHeight, 1.f}
                                 : Vec3{1.f, a.wallHeight, 2.f * kArenaHalf + 2.f};
        Block("Wall " + std::to_string(side), t, Shape::Box, c, size, 0.f, a.wall, true);
        // A lighter coping along the top of the wall.
        Block("Coping " + std::to_string(side), t, Shape::Box,
              c + Vec3{0.f, a.wallHeight * 0.5f + 0.1f, 0.f},
              size + Vec3{0.2f, 0.2f - size.y, 0.2f}, 0.f, glm::mix(a.wall, Vec4{1.f}, 0.35f),
              false);
    }
    int n = 0;
    for (const ArenaPiece& p : a.pieces)
        Block("Piece " + std::to_string(n++), t, p.shape, p.center, p.size, p.yaw, p.colour,
              p.solid, p.emissive);
    root.SetActive(false);
    return root;
}

}  // namespace content
