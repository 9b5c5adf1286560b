#include "content/Arenas.h"

#include <algorithm>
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

// Dressing: drawn, never in the way.
void Deco(ArenaLayout& a, Shape shape, Vec3 center, Vec3 size, Vec4 colour, float yaw = 0.f,
          float emissive = 0.f, float roll = 0.f) {
    ArenaPiece p = Piece(shape, center, size, colour, false, yaw);
    p.emissive = emissive;
    p.roll = roll;
    a.pieces.push_back(p);
}

// The last `count` pieces cast no shadow.
void Unshadowed(ArenaLayout& a, size_t count) {
    for (size_t k = a.pieces.size() - std::min(count, a.pieces.size()); k < a.pieces.size(); ++k)
        a.pieces[k].shadow = false;
}

// Paint on the floor: a thin slab whose top sits just above the tiles.
void Decal(ArenaLayout& a, float x, float z, float sx, float sz, Vec4 colour, float yaw = 0.f,
           float lift = 0.f) {
    Deco(a, Shape::Box, {x, 0.012f + lift, z}, {sx, 0.024f, sz}, colour, yaw);
}

void FloorRing(ArenaLayout& a, float x, float z, float diameter, Vec4 colour, float lift = 0.f,
               float emissive = 0.f) {
    Deco(a, Shape::Ring, {x, 0.02f + lift, z}, {diameter, 0.04f, diameter}, colour, 0.f, emissive);
}

// A painted line round the floor, `inset` metres in from the walls.
void FloorLine(ArenaLayout& a, float inset, float width, Vec4 colour, float emissive = 0.f) {
    const float r = kArenaHalf - inset, len = 2.f * r + width;
    for (float s : {-1.f, 1.f}) {
        Deco(a, Shape::Box, {0.f, 0.014f, s * r}, {len, 0.028f, width}, colour, 0.f, emissive);
        Deco(a, Shape::Box, {s * r, 0.014f, 0.f}, {width, 0.028f, len}, colour, 0.f, emissive);
    }
}

// Something hung on the inner face of each wall at `along` metres from the middle of the wall,
// `thick` deep: a panel, a sign, a rail. Its back touches the wall.
void OnWalls(ArenaLayout& a, Shape shape, float along, float y, Vec3 size, Vec4 colour,
             float emissive = 0.f) {
    for (int side = 0; side < 4; ++side) {
        const float yaw = 90.f * side;  // 0: the +z wall, then +x, -z, -x
        const engine::Quat q = engine::QuatYaw(yaw);
        const Vec3 c = q * Vec3{along, y, kArenaHalf - size.z * 0.5f};
        Deco(a, shape, c, size, colour, yaw, emissive);
    }
}

// A point on the ground at `radius` and `degrees` (from +Z toward +X).
Vec3 Around(float radius, float degrees, float y) {
    const float a = glm::radians(degrees);
    return {radius * std::sin(a), y, radius * std::cos(a)};
}

// A repeatable spread of numbers in 0..1, so the dressing is the same every run.
float Hash(int i, int salt) {
    const float v = std::sin(float(i) * 12.9898f + float(salt) * 78.233f) * 43758.5453f;
    return v - std::floor(v);
}

// A point on the square of half-side `half` round the middle, `t` (0..1) of the way round it.
Vec3 OnSquare(float t, float half) {
    const float u = t * 4.f, f = u - std::floor(u);
    const float along = (f * 2.f - 1.f) * half;
    switch (int(u) % 4) {
        case 0:
            return {along, 0.f, half};
        case 1:
            return {half, 0.f, -along};
        case 2:
            return {-along, 0.f, -half};
        default:
            return {-half, 0.f, along};
    }
}

ArenaLayout Rooftop() {
    ArenaLayout a{"Rooftop",
                  {0.65f, 0.63f, 0.61f, 1.f},
                  {0.58f, 0.57f, 0.56f, 1.f},
                  {0.78f, 0.73f, 0.64f, 1.f},
                  1.6f,
                  {}};
    a.tiles = 12;
    a.border = {0.5f, 0.49f, 0.47f, 1.f};  // gravel along the parapet
    a.trim = {0.9f, 0.88f, 0.82f, 1.f};
    a.skirting = {0.52f, 0.5f, 0.47f, 1.f};
    a.pilasterEvery = 8.f;
    a.outside = {0.36f, 0.38f, 0.42f, 1.f};
    a.outsideLevel = -60.f;
    a.fogStart = 70.f;
    a.fogEnd = 320.f;

    const Vec4 unit{0.8f, 0.82f, 0.84f, 1.f}, fan{0.3f, 0.32f, 0.36f, 1.f};
    const Vec4 tank{0.42f, 0.5f, 0.58f, 1.f}, roof{0.66f, 0.28f, 0.22f, 1.f};
    const Vec4 steel{0.5f, 0.52f, 0.56f, 1.f}, yellow{0.96f, 0.78f, 0.2f, 1.f};
    // Air-conditioning units in the middle, each with its fan on top.
    for (Vec3 c : {Vec3{-3.5f, 0.f, 2.f}, Vec3{3.f, 0.f, -3.f}, Vec3{0.5f, 0.f, 4.5f}}) {
        a.pieces.push_back(Piece(Shape::Box, c + Vec3{0.f, 1.f, 0.f}, {3.f, 2.f, 2.2f}, unit));
        a.pieces.push_back(
            Piece(Shape::Cylinder, c + Vec3{0.f, 2.05f, 0.f}, {1.5f, 0.1f, 1.5f}, fan, false));
        // A plinth under it, a grille on its side and a fan guard.
        Deco(a, Shape::Box, c + Vec3{0.f, 0.1f, 0.f}, {3.3f, 0.2f, 2.5f}, steel);
        Deco(a, Shape::Box, c + Vec3{0.f, 1.05f, 0.f}, {2.4f, 1.2f, 2.26f}, fan);
        Deco(a, Shape::Ring, c + Vec3{0.f, 2.12f, 0.f}, {1.6f, 0.06f, 1.6f}, steel);
    }
    // Water tanks in the corners, on legs, with their ladders.
    for (float deg : {45.f, 135.f, 225.f, 315.f}) {
        const Vec3 c = Around(27.f, deg, 0.f);
        a.pieces.push_back(Piece(Shape::Cylinder, c + Vec3{0.f, 2.5f, 0.f}, {4.f, 5.f, 4.f}, tank));
        a.pieces.push_back(
            Piece(Shape::Cone, c + Vec3{0.f, 5.7f, 0.f}, {4.4f, 1.4f, 4.4f}, roof, false));
        for (float h : {1.2f, 3.8f})
            Deco(a, Shape::Cylinder, c + Vec3{0.f, h, 0.f}, {4.12f, 0.18f, 4.12f},
                 {0.34f, 0.4f, 0.46f, 1.f});
    }
    // Vent stacks along the parapet and an antenna mast.
    for (float deg : {0.f, 90.f, 180.f, 270.f}) {
        a.pieces.push_back(Piece(Shape::Cylinder, Around(20.f, deg, 1.5f), {1.2f, 3.f, 1.2f},
                                 {0.62f, 0.62f, 0.64f, 1.f}));
        Deco(a, Shape::Cone, Around(20.f, deg, 3.25f), {1.6f, 0.5f, 1.6f}, steel);
        // Hazard paint round its foot.
        FloorRing(a, Around(20.f, deg, 0.f).x, Around(20.f, deg, 0.f).z, 2.4f, yellow);
    }
    a.pieces.push_back(
        Piece(Shape::Cylinder, {-5.5f, 4.f, -3.5f}, {0.35f, 8.f, 0.35f}, {0.85f, 0.2f, 0.2f, 1.f}));
    Deco(a, Shape::Sphere, {-5.5f, 8.1f, -3.5f}, Vec3{0.45f}, {1.f, 0.3f, 0.2f, 1.f}, 0.f, 1.f);
    for (float h : {2.5f, 5.f, 7.f})
        Deco(a, Shape::Box, {-5.5f, h, -3.5f}, {1.2f, 0.08f, 0.08f}, {0.9f, 0.9f, 0.92f, 1.f},
             30.f);

    // Paint: a walkway line inside the gravel and a helipad in one corner.
    FloorLine(a, 2.2f, 0.22f, yellow);
    FloorRing(a, -13.5f, -13.5f, 8.f, {0.95f, 0.95f, 0.95f, 1.f});
    Decal(a, -13.5f, -13.5f, 6.6f, 6.6f, {0.42f, 0.46f, 0.5f, 1.f}, 45.f);
    for (float dx : {-1.1f, 1.1f})
        Decal(a, -13.5f + dx, -13.5f, 0.45f, 3.f, {0.96f, 0.96f, 0.96f, 1.f}, 0.f, 0.004f);
    Decal(a, -13.5f, -13.5f, 2.2f, 0.45f, {0.96f, 0.96f, 0.96f, 1.f}, 0.f, 0.004f);
    // Skylights.
    for (Vec3 c : {Vec3{9.f, 0.f, 7.f}, Vec3{-9.f, 0.f, 8.f}, Vec3{8.f, 0.f, -9.f}}) {
        Decal(a, c.x, c.z, 2.6f, 1.8f, steel, 0.f, 0.02f);
        Decal(a, c.x, c.z, 2.2f, 1.4f, {0.45f, 0.65f, 0.8f, 1.f}, 0.f, 0.03f);
    }

    // Pipes along two parapets, on brackets.
    for (int side = 0; side < 2; ++side) {
        const float yaw = 90.f * side;
        const engine::Quat q = engine::QuatYaw(yaw);
        for (int k = 0; k < 2; ++k) {
            const Vec3 c = q * Vec3{2.f, 0.3f + 0.42f * k, kArenaHalf - 0.35f - 0.12f * k};
            Deco(a, Shape::Cylinder, c, {0.34f - 0.1f * k, 36.f, 0.34f - 0.1f * k},
                 k ? Vec4{0.75f, 0.25f, 0.2f, 1.f} : steel, yaw, 0.f, 90.f);
        }
        for (int b = 0; b < 10; ++b)
            Deco(a, Shape::Box, q * Vec3{-16.f + 4.f * b, 0.35f, kArenaHalf - 0.3f},
                 {0.12f, 0.7f, 0.6f}, {0.35f, 0.36f, 0.38f, 1.f}, yaw);
    }

    // Planters along the other two parapets.
    for (int side = 2; side < 4; ++side) {
        const float yaw = 90.f * side;
        const engine::Quat q = engine::QuatYaw(yaw);
        for (float along : {-15.f, -5.f, 5.f, 15.f}) {
            const Vec3 c = q * Vec3{along, 0.f, kArenaHalf - 0.45f};
            Deco(a, Shape::Box, c + Vec3{0.f, 0.35f, 0.f}, {2.2f, 0.7f, 0.8f},
                 {0.62f, 0.44f, 0.28f, 1.f}, yaw);
            Deco(a, Shape::Sphere, c + q * Vec3{-0.45f, 0.85f, 0.f}, {1.f, 0.8f, 0.7f},
                 {0.3f, 0.58f, 0.3f, 1.f}, yaw);
            Deco(a, Shape::Sphere, c + q * Vec3{0.5f, 0.8f, 0.f}, {0.9f, 0.7f, 0.65f},
                 {0.4f, 0.66f, 0.32f, 1.f}, yaw + 40.f);
            Deco(a, Shape::Sphere, c + q * Vec3{0.2f, 1.05f, 0.05f}, Vec3{0.22f},
                 {0.98f, 0.5f, 0.45f, 1.f}, yaw);
        }
    }
    // A billboard on tall legs across the street to the west.
    {
        const float x = -44.f;
        Deco(a, Shape::Box, {x, 11.f, 0.f}, {0.8f, 9.f, 24.f}, {0.16f, 0.17f, 0.2f, 1.f});
        Deco(a, Shape::Box, {x + 0.45f, 11.5f, -5.f}, {0.2f, 7.f, 12.f}, {0.98f, 0.62f, 0.2f, 1.f},
             0.f, 0.35f);
        Deco(a, Shape::Box, {x + 0.45f, 11.5f, 6.f}, {0.2f, 7.f, 10.f}, {0.2f, 0.6f, 0.95f, 1.f},
             0.f, 0.35f);
        Deco(a, Shape::Box, {x + 0.5f, 11.5f, 6.f}, {0.2f, 3.f, 3.f}, {0.97f, 0.97f, 0.97f, 1.f},
             45.f, 0.35f);
        Deco(a, Shape::Box, {x + 0.6f, 6.3f, 0.f}, {1.6f, 0.2f, 24.f}, steel);
        for (float z : {-9.f, 9.f})
            Deco(a, Shape::Box, {x, -28.f, z}, {0.7f, 68.f, 0.7f}, steel);
        Unshadowed(a, 8);
    }

    // The building under the roof, and the city round it, its streets far below.
    Deco(a, Shape::Box, {0.f, -30.2f, 0.f}, {51.f, 60.f, 51.f}, {0.7f, 0.64f, 0.56f, 1.f});
    const std::array<Vec4, 5> facade = {
        Vec4{0.78f, 0.72f, 0.62f, 1.f}, Vec4{0.55f, 0.6f, 0.68f, 1.f},
        Vec4{0.7f, 0.45f, 0.38f, 1.f}, Vec4{0.86f, 0.84f, 0.78f, 1.f},
        Vec4{0.48f, 0.52f, 0.5f, 1.f}};
    const Vec4 glass{0.45f, 0.6f, 0.75f, 1.f};
    for (int k = 0; k < 30; ++k) {
        const float deg = 12.f * k + 8.f * Hash(k, 1);
        const float dist = 48.f + 55.f * Hash(k, 2);
        const float w = 10.f + 10.f * Hash(k, 3), d = 10.f + 10.f * Hash(k, 4);
        // Near ones mostly below the roof, so the skyline stays behind them.
        const float top = (dist < 70.f ? -22.f : -12.f) + 34.f * Hash(k, 5);
        const Vec3 c = Around(dist, deg, 0.f);
        const float bottom = -62.f, h = top - bottom;
        Deco(a, Shape::Box, {c.x, bottom + h * 0.5f, c.z}, {w, h, d}, facade[k % facade.size()],
             deg);
        Deco(a, Shape::Box, {c.x, top + 0.3f, c.z}, {w + 0.6f, 0.6f, d + 0.6f},
             {0.4f, 0.4f, 0.42f, 1.f}, deg);
        for (int b = 1; b <= 3; ++b)
            Deco(a, Shape::Box, {c.x, top - 3.2f * b, c.z}, {w + 0.12f, 1.5f, d + 0.12f}, glass,
                 deg, 0.25f);
        if (k % 3 == 0)
            Deco(a, Shape::Box, {c.x + 1.f, top + 1.4f, c.z}, {3.f, 2.2f, 3.f},
                 {0.62f, 0.62f, 0.64f, 1.f}, deg);
    }
    return a;
}

ArenaLayout Studio() {
    ArenaLayout a{"TV Studio",
                  {0.3f, 0.33f, 0.6f, 1.f},
                  {0.36f, 0.4f, 0.68f, 1.f},
                  {0.24f, 0.25f, 0.36f, 1.f},
                  4.f,
                  {}};
    a.tiles = 6;
    a.border = {0.18f, 0.18f, 0.26f, 1.f};
    a.trim = {0.5f, 0.52f, 0.62f, 1.f};
    a.skirting = {0.1f, 0.1f, 0.14f, 1.f};
    a.wallLight = {0.25f, 0.85f, 1.f, 1.f};
    a.pilasterEvery = 6.f;
    a.outside = {0.24f, 0.24f, 0.32f, 1.f};
    a.fogStart = 50.f;
    a.fogEnd = 220.f;

    const Vec4 cyan{0.2f, 0.85f, 1.f, 1.f}, pink{1.f, 0.35f, 0.7f, 1.f};
    const Vec4 black{0.1f, 0.1f, 0.12f, 1.f}, metal{0.42f, 0.44f, 0.5f, 1.f};
    // The stage and the news desk in the middle.
    a.pieces.push_back(Piece(Shape::Cylinder, {0.f, 0.05f, 0.f}, {9.f, 0.1f, 9.f},
                             {0.42f, 0.2f, 0.6f, 1.f}, false));
    a.pieces.push_back(
        Piece(Shape::Box, {0.f, 0.6f, -1.5f}, {5.f, 1.2f, 1.6f}, {0.88f, 0.88f, 0.92f, 1.f}));
    a.pieces.push_back(Piece(Shape::Box, {0.f, 1.25f, -1.5f}, {5.2f, 0.1f, 1.8f},
                             {0.16f, 0.78f, 0.93f, 1.f}, false));
    FloorRing(a, 0.f, 0.f, 9.4f, pink, 0.08f, 0.9f);
    FloorRing(a, 0.f, 0.f, 15.f, cyan, 0.f, 0.6f);
    Deco(a, Shape::Box, {0.f, 0.6f, -0.68f}, {4.6f, 0.5f, 0.06f}, cyan, 0.f, 0.8f);
    // Spike marks where the presenters stand, and the neon line round the floor.
    for (int k = 0; k < 12; ++k) {
        const Vec3 c = Around(8.5f, 30.f * k, 0.f);
        Decal(a, c.x, c.z, 0.7f, 0.18f, {0.95f, 0.85f, 0.3f, 1.f}, 30.f * k + 45.f);
        Decal(a, c.x, c.z, 0.7f, 0.18f, {0.95f, 0.85f, 0.3f, 1.f}, 30.f * k - 45.f);
    }
    FloorLine(a, 1.6f, 0.16f, pink, 0.9f);
    // A lit grid between the floor's panels, and screens along the walls.
    for (int k = 1; k < a.tiles; ++k) {
        const float at = -kArenaHalf + 2.f * kArenaHalf / a.tiles * k;
        Deco(a, Shape::Box, {at, 0.008f, 0.f}, {0.08f, 0.016f, 2.f * kArenaHalf - 2.4f},
             {0.5f, 0.6f, 0.95f, 1.f}, 0.f, 0.45f);
        Deco(a, Shape::Box, {0.f, 0.008f, at}, {2.f * kArenaHalf - 2.4f, 0.016f, 0.08f},
             {0.5f, 0.6f, 0.95f, 1.f}, 0.f, 0.45f);
    }
    const std::array<Vec4, 4> screens = {Vec4{0.2f, 0.55f, 1.f, 1.f}, Vec4{1.f, 0.4f, 0.75f, 1.f},
                                         Vec4{1.f, 0.75f, 0.3f, 1.f}, Vec4{0.3f, 0.9f, 0.7f, 1.f}};
    for (int k = 0; k < 4; ++k) {
        const float along = -15.f + 10.f * k;
        OnWalls(a, Shape::Box, along, 2.f, {4.8f, 2.6f, 0.1f}, black);
        OnWalls(a, Shape::Box, along, 2.f, {4.4f, 2.2f, 0.14f}, screens[k], 0.7f);
    }
    // Studio cameras on tripods all round, and light towers in the corners.
    for (int k = 0; k < 8; ++k) {
        const float deg = 22.5f + 45.f * k;
        const Vec3 c = Around(19.5f, deg, 0.f);
        a.pieces.push_back(Piece(Shape::Cylinder, c + Vec3{0.f, 0.8f, 0.f}, {0.7f, 1.6f, 0.7f},
                                 {0.2f, 0.2f, 0.22f, 1.f}));
        a.pieces.push_back(Piece(Shape::Box, c + Vec3{0.f, 1.9f, 0.f}, {0.9f, 0.7f, 1.4f},
                                 {0.1f, 0.1f, 0.12f, 1.f}, false, deg + 180.f));
        // The lens toward the stage, a red tally light on top, cables on the floor.
        Deco(a, Shape::Cylinder, Around(18.75f, deg, 1.9f), {0.5f, 0.3f, 0.5f}, black, deg - 90.f,
             0.f, 90.f);
        Deco(a, Shape::Sphere, c + Vec3{0.f, 2.33f, 0.f}, Vec3{0.18f}, {1.f, 0.15f, 0.1f, 1.f}, 0.f,
             1.f);
        Decal(a, Around(21.5f, deg, 0.f).x, Around(21.5f, deg, 0.f).z, 0.12f, 4.f, black, deg);
        FloorRing(a, c.x, c.z, 1.8f, metal);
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

    // Outside the set: seating banked up on three sides, giant screens behind it, and a
    // lighting rig overhead. The open side faces the overview camera.
    const std::array<Vec4, 3> seats = {Vec4{0.85f, 0.2f, 0.3f, 1.f}, Vec4{0.2f, 0.45f, 0.9f, 1.f},
                                       Vec4{0.95f, 0.7f, 0.2f, 1.f}};
    for (int side = 0; side < 3; ++side) {
        const float deg = side == 2 ? 270.f : 90.f * side;  // +z, +x, -x
        for (int i = 0; i < 5; ++i) {
            const float dist = 28.f + 2.4f * i, h = 0.8f + 0.8f * i;
            Deco(a, Shape::Box, Around(dist, deg, h * 0.5f), {44.f, h, 2.4f},
                 {0.22f, 0.22f, 0.28f, 1.f}, deg);
            Deco(a, Shape::Box, Around(dist + 0.3f, deg, h + 0.25f), {42.f, 0.5f, 0.9f},
                 seats[(i + side) % seats.size()], deg);
        }
        const size_t before = a.pieces.size();
        const Vec3 screen = Around(43.f, deg, 10.f);
        Deco(a, Shape::Box, screen, {30.f, 13.f, 1.f}, black, deg);
        Deco(a, Shape::Box, Around(42.45f, deg, 10.f), {27.f, 10.5f, 0.2f},
             side == 0 ? Vec4{0.25f, 0.55f, 1.f, 1.f} : Vec4{0.8f, 0.3f, 0.9f, 1.f}, deg, 0.75f);
        Deco(a, Shape::Box, Around(42.3f, deg, 12.f), {16.f, 2.2f, 0.2f}, {1.f, 0.95f, 0.85f, 1.f},
             deg, 0.9f);
        for (float off : {-13.f, 13.f}) {
            const Vec3 leg = Around(43.f, deg, 0.f) + engine::QuatYaw(deg) * Vec3{off, 0.f, 0.f};
            Deco(a, Shape::Box, leg + Vec3{0.f, 2.f, 0.f}, {0.8f, 4.f, 0.8f}, metal, deg);
        }
        Unshadowed(a, a.pieces.size() - before);
    }
    const size_t rigging = a.pieces.size();
    for (float s : {-1.f, 1.f}) {
        Deco(a, Shape::Box, {0.f, 12.f, s * 31.f}, {64.f, 0.6f, 0.6f}, metal);
        Deco(a, Shape::Box, {s * 31.f, 12.f, 0.f}, {0.6f, 0.6f, 64.f}, metal);
    }
    for (int k = 0; k < 16; ++k) {
        const Vec3 c = OnSquare((k + 0.5f) / 16.f, 31.f);
        Deco(a, Shape::Cylinder, c + Vec3{0.f, 11.f, 0.f}, {0.7f, 1.4f, 0.7f}, black);
        Deco(a, Shape::Sphere, c + Vec3{0.f, 10.3f, 0.f}, Vec3{0.5f},
             k % 2 ? Vec4{1.f, 0.95f, 0.8f, 1.f} : pink, 0.f, 1.f);
    }
    Unshadowed(a, a.pieces.size() - rigging);
    return a;
}

ArenaLayout PorcelainHall() {
    ArenaLayout a{"Porcelain Hall",
                  {0.93f, 0.94f, 0.96f, 1.f},
                  {0.76f, 0.86f, 0.93f, 1.f},
                  {0.55f, 0.75f, 0.86f, 1.f},
                  3.f,
                  {}};
    a.tiles = 16;
    a.border = {0.42f, 0.62f, 0.8f, 1.f};
    a.trim = {0.97f, 0.98f, 1.f, 1.f};
    a.skirting = {0.97f, 0.98f, 1.f, 1.f};
    a.pilasterEvery = 6.f;
    a.outside = {0.86f, 0.88f, 0.92f, 1.f};
    a.fogStart = 50.f;
    a.fogEnd = 220.f;

    const Vec4 porcelain{0.96f, 0.97f, 1.f, 1.f}, blue{0.55f, 0.75f, 0.86f, 1.f};
    const Vec4 gold{0.92f, 0.74f, 0.32f, 1.f}, deep{0.3f, 0.5f, 0.75f, 1.f};
    // The great bowl in the middle, with its water.
    a.pieces.push_back(Piece(Shape::Cylinder, {0.f, 0.8f, 0.f}, {6.f, 1.6f, 6.f}, porcelain));
    a.pieces.push_back(Piece(Shape::Cylinder, {0.f, 1.62f, 0.f}, {4.8f, 0.05f, 4.8f},
                             {0.35f, 0.7f, 0.95f, 1.f}, false));
    Deco(a, Shape::Ring, {0.f, 1.62f, 0.f}, {6.1f, 0.08f, 6.1f}, gold);
    Deco(a, Shape::Cylinder, {0.f, 0.12f, 0.f}, {6.6f, 0.24f, 6.6f}, blue);
    FloorRing(a, 0.f, 0.f, 9.f, deep);
    FloorRing(a, 0.f, 0.f, 24.f, {0.62f, 0.78f, 0.9f, 1.f});
    // Soap bars, each on a dish.
    for (Vec3 c : {Vec3{5.f, 0.4f, 5.f}, Vec3{-5.f, 0.4f, -5.f}}) {
        a.pieces.push_back(
            Piece(Shape::Box, c, {2.f, 0.8f, 1.2f}, {0.98f, 0.6f, 0.75f, 1.f}, true, 30.f));
        Deco(a, Shape::Box, {c.x, 0.06f, c.z}, {2.5f, 0.12f, 1.7f}, gold, 30.f);
        Deco(a, Shape::Sphere, c + Vec3{0.5f, 0.45f, 0.2f}, Vec3{0.35f},
             {1.f, 1.f, 1.f, 0.9f});  // a bubble
    }
    // Pillars round the hall.
    for (int k = 0; k < 8; ++k) {
        const Vec3 c = Around(19.5f, 22.5f + 45.f * k, 0.f);
        a.pieces.push_back(
            Piece(Shape::Cylinder, c + Vec3{0.f, 2.5f, 0.f}, {2.f, 5.f, 2.f}, porcelain));
        a.pieces.push_back(
            Piece(Shape::Cylinder, c + Vec3{0.f, 5.1f, 0.f}, {2.6f, 0.3f, 2.6f}, blue, false));
        Deco(a, Shape::Cylinder, c + Vec3{0.f, 0.15f, 0.f}, {2.5f, 0.3f, 2.5f}, blue);
        Deco(a, Shape::Ring, c + Vec3{0.f, 4.7f, 0.f}, {2.15f, 0.12f, 2.15f}, gold);
        Deco(a, Shape::Sphere, c + Vec3{0.f, 5.55f, 0.f}, Vec3{0.6f}, gold);
    }
    // A white dado rail and a blue tile band along the walls, with gold towel rails.
    OnWalls(a, Shape::Box, 0.f, 1.3f, {2.f * kArenaHalf, 0.12f, 0.1f}, porcelain);
    OnWalls(a, Shape::Box, 0.f, 1.05f, {2.f * kArenaHalf, 0.4f, 0.06f}, deep);
    for (float along : {-9.f, 9.f}) {
        OnWalls(a, Shape::Box, along, 1.9f, {2.2f, 0.1f, 0.3f}, gold);
        OnWalls(a, Shape::Box, along, 1.5f, {1.8f, 0.8f, 0.16f}, {0.98f, 0.7f, 0.8f, 1.f});
    }
    // Little blue diamonds where the tiles meet.
    const float tile = 2.f * kArenaHalf / a.tiles;
    for (int i = 2; i < a.tiles - 1; i += 2)
        for (int j = 2; j < a.tiles - 1; j += 2) {
            const float x = -kArenaHalf + tile * i, z = -kArenaHalf + tile * j;
            if (std::hypot(x, z) < 5.f) continue;
            Decal(a, x, z, 0.5f, 0.5f, deep, 45.f);
        }

    // The hall round the arena: a colonnade under a cornice, and tiled walls with mirrors.
    const int perSide = 9;
    for (int k = 0; k < 4 * perSide; ++k) {
        const Vec3 c = OnSquare((k + 0.5f) / (4.f * perSide), 33.f);
        Deco(a, Shape::Box, c + Vec3{0.f, 0.4f, 0.f}, {2.4f, 0.8f, 2.4f}, blue);
        Deco(a, Shape::Cylinder, c + Vec3{0.f, 6.4f, 0.f}, {1.6f, 11.2f, 1.6f}, porcelain);
        Deco(a, Shape::Box, c + Vec3{0.f, 12.3f, 0.f}, {2.4f, 0.6f, 2.4f}, blue);
        Deco(a, Shape::Sphere, c + Vec3{0.f, 7.f, 0.f} - glm::normalize(c) * 0.9f, Vec3{0.5f},
             {1.f, 0.9f, 0.65f, 1.f}, 0.f, 1.f);
    }
    for (float s : {-1.f, 1.f}) {
        Deco(a, Shape::Box, {0.f, 13.2f, s * 33.f}, {68.f, 1.2f, 2.8f}, porcelain);
        Deco(a, Shape::Box, {s * 33.f, 13.2f, 0.f}, {2.8f, 1.2f, 68.f}, porcelain);
        Deco(a, Shape::Box, {0.f, 8.f, s * 39.f}, {80.f, 16.f, 1.f}, {0.78f, 0.88f, 0.95f, 1.f});
        Deco(a, Shape::Box, {s * 39.f, 8.f, 0.f}, {1.f, 16.f, 80.f}, {0.78f, 0.88f, 0.95f, 1.f});
        Deco(a, Shape::Box, {0.f, 3.f, s * 38.4f}, {80.f, 0.5f, 0.3f}, deep);
        Deco(a, Shape::Box, {s * 38.4f, 3.f, 0.f}, {0.3f, 0.5f, 80.f}, deep);
    }
    for (int k = 0; k < 12; ++k) {
        const Vec3 c = OnSquare((k + 0.5f) / 12.f, 38.4f);
        const float yaw = (k / 3) % 2 ? 90.f : 0.f;
        Deco(a, Shape::Box, c + Vec3{0.f, 7.5f, 0.f}, {5.4f, 6.4f, 0.3f}, gold, yaw);
        Deco(a, Shape::Box, c + Vec3{0.f, 7.5f, 0.f} - glm::normalize(c) * 0.1f, {4.8f, 5.8f, 0.3f},
             {0.72f, 0.85f, 0.95f, 1.f}, yaw, 0.15f);
    }
    return a;
}

ArenaLayout Warehouse() {
    ArenaLayout a{"Warehouse",
                  {0.55f, 0.53f, 0.5f, 1.f},
                  {0.5f, 0.49f, 0.46f, 1.f},
                  {0.62f, 0.34f, 0.25f, 1.f},
                  4.f,
                  {}};
    a.tiles = 8;
    a.border = {0.42f, 0.41f, 0.4f, 1.f};
    a.trim = {0.74f, 0.73f, 0.7f, 1.f};
    a.skirting = {0.36f, 0.36f, 0.38f, 1.f};
    a.pilasterEvery = 8.f;
    a.outside = {0.44f, 0.43f, 0.41f, 1.f};
    a.fogStart = 45.f;
    a.fogEnd = 200.f;

    const Vec4 crate{0.76f, 0.55f, 0.28f, 1.f}, crateDark{0.62f, 0.43f, 0.2f, 1.f};
    const Vec4 band{0.42f, 0.28f, 0.14f, 1.f}, yellow{0.95f, 0.76f, 0.15f, 1.f};
    const Vec4 rackBlue{0.2f, 0.36f, 0.62f, 1.f}, rackOrange{0.92f, 0.45f, 0.15f, 1.f};
    const Vec4 steel{0.38f, 0.4f, 0.44f, 1.f}, card{0.7f, 0.58f, 0.4f, 1.f};
    // Stacked crates in the middle, each with its bands.
    auto crates = [&](Vec3 c, Vec3 size, Vec4 colour, float yaw) {
        a.pieces.push_back(Piece(Shape::Box, c, size, colour, true, yaw));
        for (float h : {-0.3f, 0.3f})
            Deco(a, Shape::Box, c + Vec3{0.f, size.y * h, 0.f},
                 {size.x + 0.06f, 0.16f, size.z + 0.06f}, band, yaw);
    };
    crates({-3.f, 1.f, -2.f}, {2.f, 2.f, 2.f}, crate, 0.f);
    crates({-1.f, 1.f, -2.f}, {2.f, 2.f, 2.f}, crateDark, 0.f);
    crates({-2.f, 3.f, -2.f}, {2.f, 2.f, 2.f}, crate, 15.f);
    crates({3.5f, 1.f, 3.f}, {2.f, 2.f, 2.f}, crateDark, 25.f);
    crates({1.f, 0.6f, 5.f}, {3.f, 1.2f, 1.2f}, crate, 0.f);
    // A pallet under each ground stack.
    for (Vec3 c : {Vec3{-2.f, 0.f, -2.f}, Vec3{3.5f, 0.f, 3.f}, Vec3{1.f, 0.f, 5.f}})
        Deco(a, Shape::Box, c + Vec3{0.f, 0.06f, 0.f},
             c.x < 0.f ? Vec3{4.3f, 0.12f, 2.3f} : Vec3{3.3f, 0.12f, 2.3f}, band,
             c.x > 3.f ? 25.f : 0.f);
    // Shelving along two walls, dressed as racks with goods; barrels in the corners.
    for (float side : {-1.f, 1.f}) {
        for (int axis = 0; axis < 2; ++axis) {
            const bool alongZ = axis == 0;
            const Vec3 c = alongZ ? Vec3{20.5f * side, 1.5f, 0.f} : Vec3{0.f, 1.5f, 20.5f * side};
            const float yaw = alongZ ? 90.f : 0.f;
            a.pieces.push_back(Piece(Shape::Box, c,
                                     alongZ ? Vec3{1.5f, 3.f, 12.f} : Vec3{12.f, 3.f, 1.5f},
                                     {0.24f, 0.26f, 0.3f, 1.f}));
            const engine::Quat q = engine::QuatYaw(yaw);
            for (float h : {0.1f, 1.1f, 2.1f, 3.0f})
                Deco(a, Shape::Box, c + Vec3{0.f, h - 1.5f, 0.f}, {12.1f, 0.16f, 1.6f}, rackOrange,
                     yaw);
            for (float x : {-6.f, -2.f, 2.f, 6.f})
                Deco(a, Shape::Box, c + q * Vec3{x, 0.05f, 0.f}, {0.18f, 3.1f, 1.62f}, rackBlue,
                     yaw);
            for (int k = 0; k < 9; ++k) {
                const float x = -5.2f + 1.3f * k + 0.2f * Hash(k, axis + 2 * int(side + 1));
                const float s = 0.7f + 0.3f * Hash(k, 7);
                const float turn = yaw + 10.f * Hash(k, 9);
                Deco(a, Shape::Box, c + q * Vec3{x, 1.5f + s * 0.5f, 0.f}, Vec3{s},
                     k % 4 == 0 ? crate : card, turn);
                if (k % 3 == 1)  // now and then a smaller box on top
                    Deco(a, Shape::Box, c + q * Vec3{x, 1.5f + s + 0.3f, 0.f}, Vec3{0.6f}, card,
                         turn + 20.f);
            }
            // Yellow lines marking the aisle in front of the rack.
            const Vec3 line =
                c + (alongZ ? Vec3{-side * 1.3f, 0.f, 0.f} : Vec3{0.f, 0.f, -side * 1.3f});
            Decal(a, line.x, line.z, alongZ ? 0.18f : 13.f, alongZ ? 13.f : 0.18f, yellow);
        }
    }
    const std::array<Vec4, 2> barrel = {Vec4{0.8f, 0.2f, 0.18f, 1.f}, Vec4{0.2f, 0.4f, 0.8f, 1.f}};
    int n = 0;
    for (float deg : {40.f, 50.f, 130.f, 140.f, 220.f, 230.f, 310.f, 320.f}) {
        const Vec3 c = Around(26.f, deg, 0.8f);
        a.pieces.push_back(Piece(Shape::Cylinder, c, {1.2f, 1.6f, 1.2f}, barrel[n++ % 2]));
        for (float h : {-0.45f, 0.45f})
            Deco(a, Shape::Cylinder, c + Vec3{0.f, h, 0.f}, {1.28f, 0.1f, 1.28f}, steel);
        Deco(a, Shape::Cylinder, c + Vec3{0.f, 0.81f, 0.f}, {1.f, 0.04f, 1.f}, steel);
    }
    // Hazard stripes where the vanishing plates are not: across the middle aisle.
    for (int k = 0; k < 7; ++k)
        Decal(a, -9.f + 0.9f * k, 10.f, 0.4f, 1.6f, k % 2 ? Vec4{0.12f, 0.12f, 0.12f, 1.f} : yellow,
              35.f);
    FloorLine(a, 3.f, 0.2f, yellow);
    // Fire points and exit signs on the walls.
    for (float along : {-10.f, 14.f}) {
        OnWalls(a, Shape::Box, along, 1.1f, {0.9f, 1.2f, 0.08f}, {0.85f, 0.15f, 0.12f, 1.f});
        OnWalls(a, Shape::Cylinder, along, 0.45f, {0.32f, 0.7f, 0.32f}, {0.85f, 0.12f, 0.1f, 1.f});
        OnWalls(a, Shape::Box, along, 3.3f, {1.2f, 0.45f, 0.1f}, {0.2f, 0.8f, 0.4f, 1.f}, 0.8f);
    }
    Decal(a, 0.f, -9.5f, 0.25f, 7.f, {0.9f, 0.9f, 0.9f, 1.f});
    Decal(a, -9.5f, 0.f, 7.f, 0.25f, {0.9f, 0.9f, 0.9f, 1.f});
    for (Vec3 c : {Vec3{-8.f, 0.f, -12.f}, Vec3{11.f, 0.f, -14.f}, Vec3{-13.f, 0.f, 7.f}})
        Decal(a, c.x, c.z, 1.6f, 1.1f, {0.36f, 0.34f, 0.3f, 1.f}, 20.f * c.x);  // oil stains

    // The shed round it: ribbed walls, trusses overhead with lamps, and more racking.
    const Vec4 shed{0.64f, 0.68f, 0.72f, 1.f}, rib{0.52f, 0.56f, 0.6f, 1.f};
    const size_t shell = a.pieces.size();
    for (float s : {-1.f, 1.f}) {
        Deco(a, Shape::Box, {0.f, 8.f, s * 36.f}, {73.f, 16.f, 1.f}, shed);
        Deco(a, Shape::Box, {s * 36.f, 8.f, 0.f}, {1.f, 16.f, 73.f}, shed);
        Deco(a, Shape::Box, {0.f, 2.f, s * 35.4f}, {72.f, 4.f, 0.3f}, {0.5f, 0.3f, 0.24f, 1.f});
        Deco(a, Shape::Box, {s * 35.4f, 2.f, 0.f}, {0.3f, 4.f, 72.f}, {0.5f, 0.3f, 0.24f, 1.f});
    }
    for (int k = 0; k < 48; ++k) {
        const Vec3 c = OnSquare((k + 0.5f) / 48.f, 35.4f);
        const bool onZ = std::abs(c.z) > 35.f;
        Deco(a, Shape::Box, c + Vec3{0.f, 10.f, 0.f},
             onZ ? Vec3{0.5f, 12.f, 0.4f} : Vec3{0.4f, 12.f, 0.5f}, rib);
    }
    for (int k = 0; k < 6; ++k) {
        const float z = -25.f + 10.f * k;
        Deco(a, Shape::Box, {0.f, 15.f, z}, {72.f, 0.7f, 0.5f}, steel);
        Deco(a, Shape::Box, {0.f, 13.4f, z}, {72.f, 0.25f, 0.25f}, steel);
        if (k == 0 || k == 5) continue;
        for (float x : {-12.f, 12.f}) {
            Deco(a, Shape::Box, {x, 14.f, z}, {0.08f, 2.f, 0.08f}, steel);
            Deco(a, Shape::Cone, {x, 12.6f, z}, {1.6f, 0.8f, 1.6f}, {0.2f, 0.45f, 0.35f, 1.f});
            Deco(a, Shape::Sphere, {x, 12.2f, z}, Vec3{0.55f}, {1.f, 0.95f, 0.8f, 1.f}, 0.f, 1.f);
        }
    }
    Unshadowed(a, a.pieces.size() - shell);
    for (int k = 0; k < 12; ++k) {
        const Vec3 c = OnSquare((k + 0.5f) / 12.f, 31.f);
        const float yaw = std::abs(c.z) > 30.f ? 0.f : 90.f;
        const engine::Quat q = engine::QuatYaw(yaw);
        for (float x : {-4.f, 4.f})
            Deco(a, Shape::Box, c + q * Vec3{x, 3.5f, 0.f}, {0.2f, 7.f, 1.8f}, rackBlue, yaw);
        for (float h : {0.2f, 2.4f, 4.6f, 6.8f})
            Deco(a, Shape::Box, c + Vec3{0.f, h, 0.f}, {8.2f, 0.2f, 1.9f}, rackOrange, yaw);
        for (int b = 0; b < 6; ++b) {
            const float s = 1.1f + 0.5f * Hash(k * 6 + b, 11);
            const float x = (b % 2 ? 1.8f : -1.8f) + Hash(k * 6 + b, 12) - 0.5f;
            const float h = 0.3f + 2.2f * (b / 2);
            Deco(a, Shape::Box, c + q * Vec3{x, h + s * 0.5f, 0.f}, {s * 1.3f, s, 1.5f},
                 b % 3 ? card : crate, yaw);
        }
    }
    return a;
}

ArenaLayout Park() {
    ArenaLayout a{"Park",
                  {0.45f, 0.68f, 0.33f, 1.f},
                  {0.4f, 0.62f, 0.3f, 1.f},
                  {0.22f, 0.46f, 0.22f, 1.f},
                  1.8f,
                  {}};
    a.tiles = 12;
    a.stripes = true;
    a.trim = {0.3f, 0.56f, 0.28f, 1.f};
    a.skirting = {0.16f, 0.33f, 0.16f, 1.f};
    a.outside = {0.47f, 0.69f, 0.35f, 1.f};
    a.fogStart = 45.f;
    a.fogEnd = 200.f;

    const Vec4 bark{0.45f, 0.3f, 0.18f, 1.f}, leaves{0.24f, 0.56f, 0.26f, 1.f};
    const Vec4 leavesLight{0.36f, 0.66f, 0.3f, 1.f}, path{0.84f, 0.75f, 0.55f, 1.f};
    const Vec4 stone{0.62f, 0.62f, 0.65f, 1.f}, wood{0.7f, 0.5f, 0.3f, 1.f};
    const Vec4 iron{0.2f, 0.22f, 0.24f, 1.f}, lamp{1.f, 0.88f, 0.6f, 1.f};
    // Round trees in the park: the trunk is the obstacle; the crown stays low and compact so
    // the camera behind a fighter sees past it.
    auto tree = [&](Vec3 at, float scale) {
        a.pieces.push_back(Piece(Shape::Cylinder, at + Vec3{0.f, 1.25f * scale, 0.f},
                                 {0.8f, 2.5f * scale, 0.8f}, bark));
        Deco(a, Shape::Sphere, at + Vec3{0.f, 2.9f * scale, 0.f}, Vec3{2.9f * scale}, leaves,
             at.x * 20.f);
        Deco(a, Shape::Sphere, at + Vec3{0.6f * scale, 3.6f * scale, 0.3f * scale},
             Vec3{1.7f * scale}, leavesLight, at.z * 20.f);
        FloorRing(a, at.x, at.z, 1.6f, {0.42f, 0.32f, 0.22f, 1.f});
    };
    tree({-4.f, 0.f, 3.f}, 1.1f);
    tree({4.5f, 0.f, -2.f}, 0.9f);
    for (int k = 0; k < 10; ++k)
        tree(Around(k % 2 ? 19.f : 21.f, 18.f + 36.f * k, 0.f), k % 3 ? 1.f : 1.25f);
    // A pond with a stone rim and lily pads, and two boulders.
    a.pieces.push_back(
        Piece(Shape::Cylinder, {1.f, 0.15f, 6.f}, {4.f, 0.3f, 4.f}, {0.3f, 0.58f, 0.88f, 1.f}));
    Deco(a, Shape::Ring, {1.f, 0.2f, 6.f}, {4.5f, 0.4f, 4.5f}, stone);
    for (Vec3 p : {Vec3{0.2f, 0.f, 5.4f}, Vec3{1.8f, 0.f, 6.9f}, Vec3{1.5f, 0.f, 5.f}})
        Deco(a, Shape::Cylinder, p + Vec3{0.f, 0.31f, 0.f}, {0.6f, 0.02f, 0.6f},
             {0.3f, 0.62f, 0.3f, 1.f});
    a.pieces.push_back(
        Piece(Shape::Sphere, {-6.f, 0.6f, -3.f}, {2.2f, 1.4f, 1.8f}, {0.55f, 0.55f, 0.58f, 1.f}));
    a.pieces.push_back(
        Piece(Shape::Sphere, {-2.f, 0.4f, -6.f}, {1.4f, 0.9f, 1.2f}, {0.5f, 0.5f, 0.53f, 1.f}));

    // Gravel paths: a loop through the lawn and a cross to the gates of the hedge.
    FloorRing(a, 0.f, 0.f, 26.f, path);
    for (float deg : {0.f, 90.f}) {
        const bool alongZ = deg == 0.f;
        for (float s : {-1.f, 1.f}) {
            const float mid = s * 18.5f;
            Decal(a, alongZ ? 0.f : mid, alongZ ? mid : 0.f, alongZ ? 2.f : 11.f,
                  alongZ ? 11.f : 2.f, path);
        }
    }
    // Flower beds at the foot of the hedge, clear of the paths.
    const std::array<Vec4, 4> petals = {Vec4{0.95f, 0.35f, 0.4f, 1.f}, Vec4{1.f, 0.85f, 0.3f, 1.f},
                                        Vec4{0.95f, 0.95f, 0.98f, 1.f},
                                        Vec4{0.65f, 0.45f, 0.95f, 1.f}};
    for (int k = 0; k < 56; ++k) {
        const float t = (k + 0.5f) / 56.f;
        const Vec3 c = OnSquare(t, kArenaHalf - 0.45f);
        if (std::min(std::abs(c.x), std::abs(c.z)) < 2.5f) continue;  // the gaps by the paths
        Deco(a, Shape::Sphere, c + Vec3{0.f, 0.25f, 0.f}, Vec3{0.55f, 0.45f, 0.55f},
             {0.2f, 0.48f, 0.22f, 1.f});
        Deco(a, Shape::Sphere, c + Vec3{0.1f, 0.48f, 0.05f}, Vec3{0.26f}, petals[k % petals.size()],
             0.f, 0.1f);
    }

    // Beyond the hedge: lamp posts and benches along it, then woods on a wide meadow.
    for (int k = 0; k < 16; ++k) {
        const Vec3 c = OnSquare((k + 0.5f) / 16.f, 26.f);
        Deco(a, Shape::Cylinder, c + Vec3{0.f, 2.f, 0.f}, {0.16f, 4.f, 0.16f}, iron);
        Deco(a, Shape::Cylinder, c + Vec3{0.f, 0.15f, 0.f}, {0.4f, 0.3f, 0.4f}, iron);
        Deco(a, Shape::Sphere, c + Vec3{0.f, 4.15f, 0.f}, Vec3{0.55f}, lamp, 0.f, 1.f);
        Deco(a, Shape::Cone, c + Vec3{0.f, 4.55f, 0.f}, {0.6f, 0.3f, 0.6f}, iron);
        const Vec3 b = OnSquare((k + 0.f) / 16.f + 0.5f / 64.f, 27.f);
        const float yaw = std::abs(b.z) > 26.5f ? 0.f : 90.f;
        Deco(a, Shape::Box, b + Vec3{0.f, 0.45f, 0.f}, {1.8f, 0.1f, 0.5f}, wood, yaw);
        Deco(a, Shape::Box, b + glm::normalize(b) * 0.25f + Vec3{0.f, 0.8f, 0.f},
             {1.8f, 0.4f, 0.08f}, wood, yaw);
        Deco(a, Shape::Box, b + Vec3{0.f, 0.2f, 0.f}, {1.5f, 0.4f, 0.4f}, iron, yaw);
    }
    for (int k = 0; k < 44; ++k) {
        const float deg = 360.f / 44.f * k + 6.f * Hash(k, 21);
        const float dist = 33.f + 40.f * Hash(k, 22);
        const float s = 1.4f + 1.2f * Hash(k, 23);
        const Vec3 c = Around(dist, deg, 0.f);
        Deco(a, Shape::Cylinder, c + Vec3{0.f, 0.9f * s, 0.f}, Vec3{0.4f, 1.8f, 0.4f} * s, bark);
        Deco(a, Shape::Cone, c + Vec3{0.f, 2.6f * s, 0.f}, Vec3{2.4f, 2.6f, 2.4f} * s,
             k % 3 ? leaves : leavesLight, deg);
        Deco(a, Shape::Cone, c + Vec3{0.f, 3.8f * s, 0.f}, Vec3{1.6f, 1.9f, 1.6f} * s, leavesLight,
             deg + 20.f);
    }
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
            sky.zenithColor = {0.3f, 0.26f, 0.55f};
            sky.horizonColor = {1.f, 0.6f, 0.38f};
            sky.groundColor = {0.42f, 0.32f, 0.34f};
            // High enough that shadows stay a couple of heights long, not streaks.
            sky.sunDirection = glm::normalize(Vec3{-0.7f, 0.65f, 0.45f});
            sky.sunColor = {1.f, 0.8f, 0.6f};
            sky.sunSize = 0.05f;
            sky.sunGlow = 0.6f;
            sky.horizonSharpness = 2.f;
            break;
        case 2:
            sky.name = "Night";
            sky.zenithColor = {0.03f, 0.05f, 0.14f};
            sky.horizonColor = {0.17f, 0.22f, 0.42f};
            // Hidden under the arenas' ground; it lifts the shaded sides out of black.
            sky.groundColor = {0.3f, 0.33f, 0.45f};
            sky.sunDirection = glm::normalize(Vec3{0.3f, 0.75f, -0.5f});
            sky.sunColor = {0.7f, 0.8f, 1.f};  // the moon
            sky.sunSize = 0.03f;
            sky.sunGlow = 0.25f;
            break;
        case 3:
            sky.name = "Mint Morning";
            sky.zenithColor = {0.36f, 0.72f, 0.76f};
            sky.horizonColor = {0.96f, 0.88f, 0.8f};
            sky.groundColor = {0.5f, 0.5f, 0.46f};
            sky.sunDirection = glm::normalize(Vec3{0.6f, 0.62f, -0.6f});
            sky.sunColor = {1.f, 0.93f, 0.84f};
            break;
        default:
            sky.name = "Clear Day";
            sky.zenithColor = {0.24f, 0.5f, 0.9f};
            sky.horizonColor = {0.74f, 0.86f, 0.97f};
            sky.groundColor = {0.45f, 0.48f, 0.44f};
            sky.sunDirection = glm::normalize(Vec3{0.4f, 0.8f, 0.3f});
            sky.sunColor = {1.f, 0.96f, 0.86f};
            break;
    }
    return sky;
}

SkyLighting SkyLightingFor(int skybox) {
    switch (skybox) {
        case 1:
            return {1.05f, 0.65f};
        case 2:
            return {0.75f, 1.5f};  // moonlight; the dark sky needs a stronger fill
        case 3:
            return {1.05f, 0.62f};
        default:
            return {1.1f, 0.58f};
    }
}

}  // namespace content

namespace content {
namespace {

std::shared_ptr<engine::Material> MaterialFor(Vec4 colour, float emissive, float shine,
                                              bool shadows) {
    // One material per look; the renderer batches by mesh, so this only saves memory.
    struct Entry {
        Vec4 colour;
        float emissive, shine;
        bool shadows;
        std::shared_ptr<engine::Material> material;
    };
    static std::vector<Entry> cache;
    for (const Entry& e : cache)
        if (e.colour == colour && e.emissive == emissive && e.shine == shine &&
            e.shadows == shadows)
            return e.material;
    auto m = engine::Material::Create(colour, Vec3(colour) * emissive);
    m->shininess = shine;
    m->castShadows = shadows;
    cache.push_back({colour, emissive, shine, shadows, m});
    return m;
}

// A flat band round the Y axis, outer radius 0.5, a twelfth of the diameter wide, 1 high.
std::shared_ptr<const engine::Mesh> RingMesh() {
    static const std::shared_ptr<const engine::Mesh> mesh = [] {
        constexpr int kSegments = 40;
        constexpr float kOuter = 0.5f, kInner = 0.5f - 1.f / 12.f;
        std::vector<Vec3> tris;
        // Two triangles of the quad a-b-c-d, wound so the face points along `out`.
        auto quad = [&](Vec3 a, Vec3 b, Vec3 c, Vec3 d, Vec3 out) {
            if (glm::dot(glm::cross(b - a, c - a), out) < 0.f) std::swap(b, d);
            for (Vec3 v : {a, b, c, a, c, d})
                tris.push_back(v);
        };
        for (int i = 0; i < kSegments; ++i) {
            const float a0 = 6.2831853f * i / kSegments, a1 = 6.2831853f * (i + 1) / kSegments;
            const Vec3 d0{std::cos(a0), 0.f, std::sin(a0)}, d1{std::cos(a1), 0.f, std::sin(a1)};
            const Vec3 up{0.f, 0.5f, 0.f}, mid = glm::normalize(d0 + d1);
            quad(d0 * kInner + up, d0 * kOuter + up, d1 * kOuter + up, d1 * kInner + up,
                 engine::kUp);
            quad(d0 * kInner - up, d1 * kInner - up, d1 * kOuter - up, d0 * kOuter - up,
                 -engine::kUp);
            quad(d0 * kOuter - up, d1 * kOuter - up, d1 * kOuter + up, d0 * kOuter + up, mid);
            quad(d0 * kInner - up, d0 * kInner + up, d1 * kInner + up, d1 * kInner - up, -mid);
        }
        return engine::Mesh::FromTriangles(std::move(tris));
    }();
    return mesh;
}

// Small things (lamps, flowers, posts) take coarser shapes: at their size the facets do not
// show, and they are the most numerous pieces.
std::shared_ptr<const engine::Mesh> MeshFor(Shape shape, Vec3 size) {
    const bool small = std::max({size.x, size.y, size.z}) < 1.f;
    switch (shape) {
        case Shape::Box:
            return engine::Mesh::Box();
        case Shape::Cylinder:
            return small ? engine::Mesh::Cylinder(8) : engine::Mesh::Cylinder(16);
        case Shape::Sphere:
            return small ? engine::Mesh::Sphere(8, 5) : engine::Mesh::Sphere(12, 8);
        case Shape::Cone:
            return engine::Mesh::Cone(16);
        case Shape::Ring:
            return RingMesh();
    }
    return engine::Mesh::Box();
}

// A piece: scaled to its size, drawn, and (when solid) a box collider of the same extent.
// Flat paint casts no shadow.
engine::GameObject& Block(const std::string& name, engine::Transform& parent, Shape shape,
                          Vec3 center, Vec3 size, float yaw, Vec4 colour, bool solid,
                          float emissive = 0.f, float roll = 0.f, float shine = 0.15f,
                          bool shadow = true) {
    engine::GameObject& go = engine::GameObject::Create(name, &parent);
    go.transform().SetLocalPosition(center);
    engine::Quat q = engine::QuatYaw(yaw);
    if (roll != 0.f) q = q * glm::angleAxis(glm::radians(roll), engine::kForward);
    go.transform().SetLocalRotation(q);
    go.transform().SetLocalScale(size);
    go.AddComponent<engine::MeshRenderer>(
        MeshFor(shape, size),
        MaterialFor(colour, emissive, shine, shadow && (size.y > 0.06f || solid)));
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
    const int tiles = std::max(a.tiles, 1);
    const float tile = 2.f * kArenaHalf / tiles;
    for (int i = 0; i < tiles; ++i)
        for (int j = 0; j < tiles; ++j) {
            const bool alt = a.stripes ? i % 2 : (i + j) % 2;
            engine::GameObject& go = engine::GameObject::Create("Tile", &ground.transform());
            go.transform().SetPosition(
                {-kArenaHalf + tile * (i + 0.5f), 0.f, -kArenaHalf + tile * (j + 0.5f)});
            go.transform().SetLocalScale({tile, 1.f, tile});
            go.AddComponent<engine::MeshRenderer>(
                engine::Mesh::Plane(), MaterialFor(alt ? a.floorAlt : a.floor, 0.f, 0.1f, false));
        }
    // The ground beyond the walls, so the arena does not float in the sky.
    engine::GameObject& outside = engine::GameObject::Create("Outside", &t);
    outside.transform().SetPosition({0.f, a.outsideLevel, 0.f});
    outside.transform().SetLocalScale({900.f, 1.f, 900.f});
    outside.AddComponent<engine::MeshRenderer>(engine::Mesh::Plane(),
                                               MaterialFor(a.outside, 0.f, 0.05f, false));

    const float wallTop = a.wallHeight;
    for (int side = 0; side < 4; ++side) {
        const bool alongX = side % 2 == 0;
        const float s = side < 2 ? 1.f : -1.f;
        const Vec3 c = alongX ? Vec3{0.f, a.wallHeight * 0.5f, s * (kArenaHalf + 0.5f)}
                              : Vec3{s * (kArenaHalf + 0.5f), a.wallHeight * 0.5f, 0.f};
        const Vec3 size = alongX ? Vec3{2.f * kArenaHalf + 2.f, a.wallHeight, 1.f}
                                 : Vec3{1.f, a.wallHeight, 2.f * kArenaHalf + 2.f};
        // Offsets toward the play area and along the wall.
        const Vec3 in = alongX ? Vec3{0.f, 0.f, -s} : Vec3{-s, 0.f, 0.f};
        const Vec3 along = alongX ? Vec3{1.f, 0.f, 0.f} : Vec3{0.f, 0.f, 1.f};
        const std::string n = std::to_string(side);
        Block("Wall " + n, t, Shape::Box, c, size, 0.f, a.wall, true);
        // A coping along the top, proud of both faces.
        Block("Coping " + n, t, Shape::Box, {c.x, wallTop + 0.12f, c.z},
              {size.x + 0.36f, 0.24f, size.z + 0.36f}, 0.f, a.trim, false);
        if (a.skirting.a > 0.f)
            Block("Skirting " + n, t, Shape::Box, Vec3{c.x, 0.2f, c.z} + in * 0.06f,
                  {size.x + 0.12f, 0.4f, size.z + 0.12f}, 0.f, a.skirting, false);
        if (a.wallLight.a > 0.f)
            Block("Wall light " + n, t, Shape::Box, Vec3{c.x, wallTop - 0.5f, c.z} + in * 0.52f,
                  alongX ? Vec3{size.x - 2.f, 0.14f, 0.06f} : Vec3{0.06f, 0.14f, size.z - 2.f}, 0.f,
                  a.wallLight, false, 1.f);
        if (a.border.a > 0.f) {
            const float w = 1.2f;
            const Vec3 b = Vec3{c.x, 0.01f, c.z} + in * (0.5f + w * 0.5f);
            Block("Border " + n, t, Shape::Box, b,
                  alongX ? Vec3{2.f * kArenaHalf, 0.02f, w} : Vec3{w, 0.02f, 2.f * kArenaHalf}, 0.f,
                  a.border, false);
        }
        if (a.pilasterEvery > 0.f) {
            const int count = int(2.f * kArenaHalf / a.pilasterEvery);
            for (int k = 1; k < count; ++k) {
                const float at = -kArenaHalf + a.pilasterEvery * k;
                for (float face : {1.f, -1.f}) {
                    const Vec3 p = Vec3{c.x, wallTop * 0.5f, c.z} + along * at + in * (0.5f * face);
                    Block("Pier " + n, t, Shape::Box, p,
                          alongX ? Vec3{0.7f, wallTop, 0.24f} : Vec3{0.24f, wallTop, 0.7f}, 0.f,
                          glm::mix(a.wall, a.trim, 0.35f), false);
                }
            }
        }
    }
    // Corner posts, a little taller than the walls, with caps.
    for (float x : {-1.f, 1.f})
        for (float z : {-1.f, 1.f}) {
            const Vec3 c{x * (kArenaHalf + 0.5f), (wallTop + 0.5f) * 0.5f, z * (kArenaHalf + 0.5f)};
            Block("Corner", t, Shape::Box, c, {1.5f, wallTop + 0.5f, 1.5f}, 0.f,
                  glm::mix(a.wall, a.trim, 0.5f), false);
            Block("Corner cap", t, Shape::Box, {c.x, wallTop + 0.6f, c.z}, {1.8f, 0.25f, 1.8f}, 0.f,
                  a.trim, false);
        }
    int n = 0;
    for (const ArenaPiece& p : a.pieces)
        Block("Piece " + std::to_string(n++), t, p.shape, p.center, p.size, p.yaw, p.colour,
              p.solid, p.emissive, p.roll, p.shine, p.shadow);
    root.SetActive(false);
    return root;
}

}  // namespace content
