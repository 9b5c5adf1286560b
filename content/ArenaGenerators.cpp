#include "content/ArenaGenerators.h"

#include <cmath>

#include "engine/core/SameMath.h"

using engine::Vec3;
using engine::Vec4;
using Shape = ArenaPiece::Shape;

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

// A point on the ground at `radius` and `degrees` (from +Z toward +X).
Vec3 Around(float radius, float degrees, float y) {
    const float a = glm::radians(degrees);
    return {radius * engine::SameMath::Sin(a), y, radius * engine::SameMath::Cos(a)};
}

// A repeatable spread of numbers in 0..1, so the dressing is the same every run.
float Hash(int i, int salt) {
    const float v =
        engine::SameMath::Sin(float(i) * 12.9898f + float(salt) * 78.233f) * 43758.5453f;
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

// The city round a rooftop, its streets far below: `count` blocks at scattered bearings and
// distances, each with a cornice, bands of windows and now and then a plant room on top.
// Colours: five facades, glass, cornice, plant room.
void Skyline(ArenaLayout& a, const ArenaGeneratorCall& g) {
    const Vec4* facade = g.colours.data();
    const Vec4 glass = g.colours[5], cornice = g.colours[6], plant = g.colours[7];
    for (int k = 0; k < g.count; ++k) {
        const float deg = 360.f / float(g.count) * k + 8.f * Hash(k, 1);
        const float dist = 48.f + 55.f * Hash(k, 2);
        const float w = 10.f + 10.f * Hash(k, 3), d = 10.f + 10.f * Hash(k, 4);
        // Near ones mostly below the roof, so the skyline stays behind them.
        const float top = (dist < 70.f ? -22.f : -12.f) + 34.f * Hash(k, 5);
        const Vec3 c = Around(dist, deg, 0.f);
        const float bottom = -62.f, h = top - bottom;
        Deco(a, Shape::Box, {c.x, bottom + h * 0.5f, c.z}, {w, h, d}, facade[k % 5], deg);
        Deco(a, Shape::Box, {c.x, top + 0.3f, c.z}, {w + 0.6f, 0.6f, d + 0.6f}, cornice, deg);
        for (int b = 1; b <= 3; ++b)
            Deco(a, Shape::Box, {c.x, top - 3.2f * b, c.z}, {w + 0.12f, 1.5f, d + 0.12f}, glass,
                 deg, 0.25f);
        if (k % 3 == 0)
            Deco(a, Shape::Box, {c.x + 1.f, top + 1.4f, c.z}, {3.f, 2.2f, 3.f}, plant, deg);
    }
}

// Woods on a wide meadow: `count` conifers round the arena at scattered distances and sizes.
// Colours: bark, leaves, light leaves.
void TreeRings(ArenaLayout& a, const ArenaGeneratorCall& g) {
    const Vec4 bark = g.colours[0], leaves = g.colours[1], leavesLight = g.colours[2];
    for (int k = 0; k < g.count; ++k) {
        const float deg = 360.f / float(g.count) * k + 6.f * Hash(k, 21);
        const float dist = 33.f + 40.f * Hash(k, 22);
        const float s = 1.4f + 1.2f * Hash(k, 23);
        const Vec3 c = Around(dist, deg, 0.f);
        Deco(a, Shape::Cylinder, c + Vec3{0.f, 0.9f * s, 0.f}, Vec3{0.4f, 1.8f, 0.4f} * s, bark);
        Deco(a, Shape::Cone, c + Vec3{0.f, 2.6f * s, 0.f}, Vec3{2.4f, 2.6f, 2.4f} * s,
             k % 3 ? leaves : leavesLight, deg);
        Deco(a, Shape::Cone, c + Vec3{0.f, 3.8f * s, 0.f}, Vec3{1.6f, 1.9f, 1.6f} * s, leavesLight,
             deg + 20.f);
    }
}

// Racks of goods round a warehouse's shed: `count` bays on a square, each two uprights, four
// shelves and six boxes of scattered sizes. Colours: uprights, shelves, cardboard, crates.
void Racking(ArenaLayout& a, const ArenaGeneratorCall& g) {
    const Vec4 rackBlue = g.colours[0], rackOrange = g.colours[1];
    const Vec4 card = g.colours[2], crate = g.colours[3];
    for (int k = 0; k < g.count; ++k) {
        const Vec3 c = OnSquare((k + 0.5f) / float(g.count), 31.f);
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
}

}  // namespace

bool RunArenaGenerator(const ArenaGeneratorCall& call, ArenaLayout& out) {
    if (call.name == "skyline")
        Skyline(out, call);
    else if (call.name == "tree rings")
        TreeRings(out, call);
    else if (call.name == "racking")
        Racking(out, call);
    else
        return false;
    return true;
}

}  // namespace content
