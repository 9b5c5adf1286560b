#include "content/Arenas.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <memory>

#include "content/ArenaGenerators.h"
#include "content/LowPolyKit.h"
#include "data/ArenaLayoutList.h"
#include "data/Assets.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/SameMath.h"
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

// The layout with every generator call replaced by the pieces it makes.
ArenaLayout Expand(const ArenaLayout& in) {
    ArenaLayout out = in;
    out.pieces.clear();
    out.generators.clear();
    size_t g = 0;
    for (size_t k = 0; k <= in.pieces.size(); ++k) {
        for (; g < in.generators.size() && in.generators[g].at == k; ++g) {
            const ArenaGeneratorCall& call = in.generators[g];
            const size_t first = out.pieces.size();
            RunArenaGenerator(call, out);  // the reader let only known names through
            for (size_t p = first; p < out.pieces.size(); ++p)
                out.pieces[p].detail = call.detail;
        }
        if (k < in.pieces.size()) out.pieces.push_back(in.pieces[k]);
    }
    return out;
}

// Wall `side` (0: +z, 1: +x, 2: -z, 3: -x), a metre thick just outside the floor.
struct Wall {
    bool alongX;
    float sign;
    Vec3 center, size;
};
Wall WallOf(const ArenaLayout& a, int side) {
    const bool alongX = side % 2 == 0;
    const float s = side < 2 ? 1.f : -1.f;
    const Vec3 c = alongX ? Vec3{0.f, a.wallHeight * 0.5f, s * (kArenaHalf + 0.5f)}
                          : Vec3{s * (kArenaHalf + 0.5f), a.wallHeight * 0.5f, 0.f};
    const Vec3 size = alongX ? Vec3{2.f * kArenaHalf + 2.f, a.wallHeight, 1.f}
                             : Vec3{1.f, a.wallHeight, 2.f * kArenaHalf + 2.f};
    return {alongX, s, c, size};
}

// An axis-aligned rectangle of the floor: x and z.
struct Rect {
    engine::Vec2 lo, hi;
    engine::Vec2 middle() const { return (lo + hi) * 0.5f; }
    engine::Vec2 size() const { return hi - lo; }
};

// What is left of `r` outside `hole`: up to four rectangles.
std::vector<Rect> Minus(const Rect& r, const Rect& hole) {
    if (hole.lo.x >= r.hi.x || hole.hi.x <= r.lo.x || hole.lo.y >= r.hi.y || hole.hi.y <= r.lo.y)
        return {r};
    std::vector<Rect> out;
    if (hole.lo.x > r.lo.x) out.push_back({r.lo, {hole.lo.x, r.hi.y}});
    if (hole.hi.x < r.hi.x) out.push_back({{hole.hi.x, r.lo.y}, r.hi});
    const float x0 = std::max(r.lo.x, hole.lo.x), x1 = std::min(r.hi.x, hole.hi.x);
    if (hole.lo.y > r.lo.y) out.push_back({{x0, r.lo.y}, {x1, hole.lo.y}});
    if (hole.hi.y < r.hi.y) out.push_back({{x0, hole.hi.y}, {x1, r.hi.y}});
    return out;
}

// The pit under the vanishing plates; an empty rectangle when the arena has none.
Rect PitOf(const ArenaLayout& a) {
    if (!a.vanishing.present()) return {engine::Vec2(1e9f), engine::Vec2(1e9f)};
    return {a.vanishing.center - a.vanishing.half(), a.vanishing.center + a.vanishing.half()};
}

std::vector<ArenaLayout>& Built() {
    static std::vector<ArenaLayout> layouts;
    return layouts;
}

std::vector<SkyLook>& Skies() {
    static std::vector<SkyLook> skies;
    return skies;
}

// The game loads the arenas at start and stops on a fault; this is for callers that build an
// arena on their own (tests, tools).
bool EnsureLoaded() {
    if (!Built().empty()) return true;
    if (const AssetStatus status = LoadArenas(); !status.ok()) {
        engine::Log::Error(status.error);
        return false;
    }
    return true;
}

}  // namespace

AssetStatus LoadArenas() {
    ArenaLayoutList list;
    const AssetStatus status =
        ArenaLayoutList::Load(Assets::DataFile(ArenaLayoutList::kFileName), list);
    if (!status.ok()) return status;
    std::vector<ArenaLayout> built;
    for (const ArenaLayout& a : list.Arenas)
        built.push_back(Expand(a));
    Built() = std::move(built);
    Skies() = std::move(list.Skies);
    return AssetStatus::Ok();
}

const ArenaLayout& ArenaLayoutFor(int environment) {
    if (!EnsureLoaded()) {
        static const ArenaLayout empty;
        return empty;
    }
    return Built()[static_cast<size_t>(environment) % Built().size()];
}

engine::SkyMaterial SkyFor(int skybox) {
    if (!EnsureLoaded()) return {};
    return Skies()[static_cast<size_t>(skybox) % Skies().size()].material;
}

SkyLighting SkyLightingFor(int skybox) {
    if (!EnsureLoaded()) return {};
    const SkyLook& sky = Skies()[static_cast<size_t>(skybox) % Skies().size()];
    return {sky.sun, sky.ambient};
}

void AddArenaToNavMesh(int environment, engine::NavMeshBuildInput& nav) {
    const ArenaLayout& a = ArenaLayoutFor(environment);
    // The plates over the pit are floor while they last: each is an area of its own, switched
    // off as it drops away.
    nav.groundBoxes.push_back({{0.f, -0.5f, 0.f}, {2.f * kArenaHalf, 1.f, 2.f * kArenaHalf}, 0.f});
    const VanishingFloor& v = a.vanishing;
    for (int i = 0; i < v.columns; ++i)
        for (int j = 0; j < v.rows; ++j) {
            const engine::Vec2 c = v.plateCenter(i, j);
            nav.areas.push_back({{c.x, 0.f, c.y}, {v.plate, 1.f, v.plate}, 0.f});
        }
    for (int side = 0; side < 4; ++side) {
        const Wall w = WallOf(a, side);
        nav.obstacles.push_back({w.center, w.size, 0.f});
    }
    for (const ArenaPiece& p : a.pieces)
        if (p.solid) nav.obstacles.push_back({p.center, p.size, p.yaw});
}

}  // namespace content

namespace content {
namespace {

std::shared_ptr<engine::Material> MaterialFor(Vec4 colour, float emissive, float shine,
                                              bool shadows) {
    return LowPolyKit::Material(colour, Vec3(colour) * emissive, shine, shadows);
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
            const Vec3 d0{engine::SameMath::Cos(a0), 0.f, engine::SameMath::Sin(a0)},
                d1{engine::SameMath::Cos(a1), 0.f, engine::SameMath::Sin(a1)};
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
    static constexpr LowPolyKit::Cut kLarge{.cylinderSegments = 16, .coneSegments = 16};
    static constexpr LowPolyKit::Cut kSmall{
        .sphereSegments = 8, .sphereRings = 5, .cylinderSegments = 8, .coneSegments = 16};
    const LowPolyKit::Cut& cut = std::max({size.x, size.y, size.z}) < 1.f ? kSmall : kLarge;
    switch (shape) {
        case Shape::Box:
            return LowPolyKit::Mesh(LowPolyKit::Shape::Box, cut);
        case Shape::Cylinder:
            return LowPolyKit::Mesh(LowPolyKit::Shape::Cylinder, cut);
        case Shape::Sphere:
            return LowPolyKit::Mesh(LowPolyKit::Shape::Sphere, cut);
        case Shape::Cone:
            return LowPolyKit::Mesh(LowPolyKit::Shape::Cone, cut);
        case Shape::Ring:
            return RingMesh();
    }
    return LowPolyKit::Mesh(LowPolyKit::Shape::Box, cut);
}

// A piece: scaled to its size, drawn, and (when solid) a box collider of the same extent.
// Flat paint casts no shadow.
engine::GameObject& Block(const std::string& name, engine::Transform& parent, Shape shape,
                          Vec3 center, Vec3 size, float yaw, Vec4 colour, bool solid,
                          float emissive = 0.f, float roll = 0.f, float shine = 0.15f,
                          bool shadow = true, bool detail = false) {
    engine::GameObject& go = engine::GameObject::Create(name, &parent);
    go.transform().SetLocalPosition(center);
    engine::Quat q = engine::QuatYaw(yaw);
    if (roll != 0.f) q = q * engine::QuatAxis(glm::radians(roll), engine::kForward);
    go.transform().SetLocalRotation(q);
    go.transform().SetLocalScale(size);
    go.AddComponent<engine::MeshRenderer>(
          MeshFor(shape, size),
          MaterialFor(colour, emissive, shine, shadow && (size.y > 0.06f || solid)))
        .detail = detail;
    if (solid) go.AddComponent<engine::BoxCollider>(Vec3{1.f});
    return go;
}

// The floor, solid and drawn, with the pit under the vanishing plates left open: whoever
// stands on a plate as it goes falls to the boundary's floor below.
void Floor(const ArenaLayout& a, engine::Transform& t, const Rect& pit) {
    engine::GameObject& ground = engine::GameObject::Create("Ground", &t);
    ground.transform().SetLocalPosition({0.f, -0.5f, 0.f});
    for (const Rect& r : Minus({engine::Vec2(-kArenaHalf), engine::Vec2(kArenaHalf)}, pit))
        ground.AddComponent<engine::BoxCollider>(Vec3{r.size().x, 1.f, r.size().y},
                                                 Vec3{r.middle().x, 0.f, r.middle().y});
    // Striped floors lay each stripe as one long tile: a software rasteriser pays for every
    // tile's edges, and a stripe cut into squares of one colour looks the same.
    const int tiles = std::max(a.tiles, 1);
    const float tile = 2.f * kArenaHalf / tiles;
    const int rows = a.stripes ? 1 : tiles;
    const float length = 2.f * kArenaHalf / rows;
    for (int i = 0; i < tiles; ++i)
        for (int j = 0; j < rows; ++j) {
            const bool alt = a.stripes ? i % 2 : (i + j) % 2;
            const engine::Vec2 lo{-kArenaHalf + tile * i, -kArenaHalf + length * j};
            for (const Rect& r : Minus({lo, lo + engine::Vec2{tile, length}}, pit)) {
                engine::GameObject& go = engine::GameObject::Create("Tile", &ground.transform());
                go.transform().SetPosition({r.middle().x, 0.f, r.middle().y});
                go.transform().SetLocalScale({r.size().x, 1.f, r.size().y});
                go.AddComponent<engine::MeshRenderer>(
                    engine::Mesh::Plane(),
                    MaterialFor(alt ? a.floorAlt : a.floor, 0.f, 0.1f, false));
            }
        }
}

// The pit's sides and bottom, dark, so a gone plate shows a hole and not the sky.
void PitWalls(const ArenaLayout& a, engine::Transform& t, const Rect& pit) {
    constexpr float kDepth = 3.2f;
    const Vec4 side = Vec4(Vec3(a.floor) * 0.3f, 1.f), bottom{0.04f, 0.04f, 0.05f, 1.f};
    const engine::Vec2 m = pit.middle(), size = pit.size();
    Block("Pit bottom", t, Shape::Box, {m.x, -kDepth - 0.05f, m.y}, {size.x, 0.1f, size.y}, 0.f,
          bottom, false, 0.f, 0.f, 0.f, false);
    for (int k = 0; k < 4; ++k) {
        const bool alongX = k % 2 == 0;
        const float s = k < 2 ? 1.f : -1.f;
        const Vec3 c = alongX ? Vec3{m.x, -kDepth * 0.5f, m.y + s * (size.y * 0.5f + 0.05f)}
                              : Vec3{m.x + s * (size.x * 0.5f + 0.05f), -kDepth * 0.5f, m.y};
        Block("Pit side", t, Shape::Box, c,
              alongX ? Vec3{size.x + 0.2f, kDepth, 0.1f} : Vec3{0.1f, kDepth, size.y}, 0.f, side,
              false, 0.f, 0.f, 0.05f, false);
    }
}

// The ground beyond the walls, so the arena does not float in the sky: four strips around
// the floor rather than one square under it, which a software rasteriser would fill in
// full behind the floor every frame.
void Outside(const ArenaLayout& a, engine::Transform& t) {
    constexpr float kOutsideHalf = 450.f;
    const std::shared_ptr<engine::Material> outsideLook = MaterialFor(a.outside, 0.f, 0.05f, false);
    const float mid = (kOutsideHalf + kArenaHalf) * 0.5f, depth = kOutsideHalf - kArenaHalf;
    for (int side = 0; side < 4; ++side) {
        const float s = side < 2 ? 1.f : -1.f;
        const bool alongX = side % 2 == 0;  // the +z and -z strips run the full width
        engine::GameObject& outside = engine::GameObject::Create("Outside", &t);
        outside.transform().SetPosition(alongX ? Vec3{0.f, a.outsideLevel, s * mid}
                                               : Vec3{s * mid, a.outsideLevel, 0.f});
        outside.transform().SetLocalScale(alongX ? Vec3{2.f * kOutsideHalf, 1.f, depth}
                                                 : Vec3{depth, 1.f, 2.f * kArenaHalf});
        outside.AddComponent<engine::MeshRenderer>(engine::Mesh::Plane(), outsideLook);
    }
}

// One wall with its coping and, as the layout asks, skirting, light strip, floor border and
// piers on both faces.
void WallPieces(const ArenaLayout& a, engine::Transform& t, int side) {
    const float wallTop = a.wallHeight;
    const Wall w = WallOf(a, side);
    const bool alongX = w.alongX;
    const float s = w.sign;
    const Vec3 c = w.center, size = w.size;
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
        const float bw = 1.2f;
        const Vec3 b = Vec3{c.x, 0.01f, c.z} + in * (0.5f + bw * 0.5f);
        Block("Border " + n, t, Shape::Box, b,
              alongX ? Vec3{2.f * kArenaHalf, 0.02f, bw} : Vec3{bw, 0.02f, 2.f * kArenaHalf}, 0.f,
              a.border, false);
    }
    if (a.pilasterEvery <= 0.f) return;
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

// Corner posts, a little taller than the walls, with caps.
void Corners(const ArenaLayout& a, engine::Transform& t) {
    const float wallTop = a.wallHeight;
    for (float x : {-1.f, 1.f})
        for (float z : {-1.f, 1.f}) {
            const Vec3 c{x * (kArenaHalf + 0.5f), (wallTop + 0.5f) * 0.5f, z * (kArenaHalf + 0.5f)};
            Block("Corner", t, Shape::Box, c, {1.5f, wallTop + 0.5f, 1.5f}, 0.f,
                  glm::mix(a.wall, a.trim, 0.5f), false);
            Block("Corner cap", t, Shape::Box, {c.x, wallTop + 0.6f, c.z}, {1.8f, 0.25f, 1.8f}, 0.f,
                  a.trim, false);
        }
}

}  // namespace

engine::GameObject& BuildArena(int environment, engine::Transform* parent) {
    const ArenaLayout& a = ArenaLayoutFor(environment);
    engine::GameObject& root = engine::GameObject::Create(a.name, parent);
    engine::Transform& t = root.transform();
    const Rect pit = PitOf(a);
    Floor(a, t, pit);
    if (a.vanishing.present()) PitWalls(a, t, pit);
    Outside(a, t);
    for (int side = 0; side < 4; ++side)
        WallPieces(a, t, side);
    Corners(a, t);
    int n = 0;
    for (const ArenaPiece& p : a.pieces)
        Block("Piece " + std::to_string(n++), t, p.shape, p.center, p.size, p.yaw, p.colour,
              p.solid, p.emissive, p.roll, p.shine, p.shadow, p.detail);
    root.SetActive(false);
    return root;
}

}  // namespace content
