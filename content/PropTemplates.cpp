#include "content/PropTemplates.h"

#include <memory>
#include <string>

#include "battle/Helicopter.h"
#include "combat/Lookat.h"
#include "combat/RandomJumping.h"
#include "combat/Rotate.h"
#include "combat/Tile.h"
#include "content/Arenas.h"
#include "content/Effects.h"
#include "engine/core/GameObject.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleEffect.h"

using engine::GameObject;
using engine::Material;
using engine::Mesh;
using engine::Transform;
using engine::Vec3;
using engine::Vec4;

namespace content {
namespace {

using MeshPtr = std::shared_ptr<const Mesh>;
using MaterialPtr = std::shared_ptr<Material>;

MaterialPtr Paint(Vec4 colour, float shine = 0.3f, Vec3 glow = Vec3{0.f}) {
    auto m = Material::Create(colour, glow);
    m->shininess = shine;
    return m;
}

// A drawn part: a primitive placed, turned (Euler degrees) and sized under `parent`.
GameObject& Part(const std::string& name, Transform& parent, const MeshPtr& mesh,
                 const MaterialPtr& paint, Vec3 position, Vec3 size, Vec3 euler = Vec3{0.f}) {
    GameObject& go = GameObject::Create(name, &parent);
    go.transform().SetLocalPosition(position);
    go.transform().SetLocalEulerAngles(euler);
    go.transform().SetLocalScale(size);
    go.AddComponent<engine::MeshRenderer>(mesh, paint);
    return go;
}

// The cabin as one faceted solid: a stretched octagonal hull, narrower at the roof and the
// belly, with a raked nose. Built from triangles so it reads as one body, not a pile of balls.
MeshPtr CabinMesh() {
    static const MeshPtr mesh = [] {
        // Cross-sections along z (back to front): half width, bottom, top, y shift.
        struct Ring {
            float z, w, bottom, top;
        };
        const Ring rings[] = {
            {-1.35f, 0.42f, -0.35f, 0.55f}, {-0.7f, 0.78f, -0.72f, 0.85f},
            {0.3f, 0.86f, -0.8f, 0.9f},     {1.05f, 0.74f, -0.7f, 0.6f},
            {1.6f, 0.42f, -0.42f, 0.12f},
        };
        // Eight points round each section, counter-clockwise seen from the front (+z).
        auto point = [](const Ring& r, int k) {
            const float inner = 0.62f;
            switch (k) {
                case 0:
                    return Vec3{r.w, r.bottom * inner, r.z};
                case 1:
                    return Vec3{r.w, r.top * inner, r.z};
                case 2:
                    return Vec3{r.w * inner, r.top, r.z};
                case 3:
                    return Vec3{-r.w * inner, r.top, r.z};
                case 4:
                    return Vec3{-r.w, r.top * inner, r.z};
                case 5:
                    return Vec3{-r.w, r.bottom * inner, r.z};
                case 6:
                    return Vec3{-r.w * inner, r.bottom, r.z};
                default:
                    return Vec3{r.w * inner, r.bottom, r.z};
            }
        };
        std::vector<Vec3> tris;
        auto tri = [&](Vec3 a, Vec3 b, Vec3 c) {
            tris.push_back(a);
            tris.push_back(b);
            tris.push_back(c);
        };
        constexpr int kRings = sizeof(rings) / sizeof(rings[0]);
        for (int i = 0; i + 1 < kRings; ++i)
            for (int k = 0; k < 8; ++k) {
                const Vec3 a = point(rings[i], k), b = point(rings[i], (k + 1) % 8);
                const Vec3 c = point(rings[i + 1], k), d = point(rings[i + 1], (k + 1) % 8);
                tri(a, c, b);
                tri(b, c, d);
            }
        // Caps: the back plate and the nose tip.
        const Vec3 back{0.f, 0.1f, rings[0].z}, nose{0.f, -0.12f, rings[kRings - 1].z + 0.22f};
        for (int k = 0; k < 8; ++k) {
            tri(back, point(rings[0], k), point(rings[0], (k + 1) % 8));
            tri(nose, point(rings[kRings - 1], (k + 1) % 8), point(rings[kRings - 1], k));
        }
        return Mesh::FromTriangles(std::move(tris));
    }();
    return mesh;
}

// Scales and colours of the helicopter: a news-channel livery.
struct Livery {
    MaterialPtr body = Paint({0.12f, 0.55f, 0.86f, 1.f}, 0.55f);
    MaterialPtr stripe = Paint({0.96f, 0.96f, 0.98f, 1.f}, 0.4f);
    MaterialPtr glass = Paint({0.1f, 0.2f, 0.3f, 0.72f}, 0.9f, Vec3{0.02f, 0.05f, 0.08f});
    MaterialPtr metal = Paint({0.22f, 0.24f, 0.28f, 1.f}, 0.5f);
    MaterialPtr blade = Paint({0.1f, 0.1f, 0.12f, 1.f}, 0.2f);
    MaterialPtr beacon = Paint({1.f, 0.2f, 0.15f, 1.f}, 0.2f, Vec3{0.9f, 0.12f, 0.08f});
    MaterialPtr blur = Paint({0.2f, 0.2f, 0.22f, 0.18f}, 0.f);
};

GameObject& BuildRotor(Transform& parent, const Livery& look, Vec3 at) {
    GameObject& blades = GameObject::Create("Blades", &parent);
    blades.transform().SetLocalPosition(at);
    Transform& t = blades.transform();
    Part("hub", t, Mesh::Cylinder(8), look.metal, {0.f, 0.f, 0.f}, {0.34f, 0.16f, 0.34f});
    Part("cap", t, Mesh::Cone(8), look.metal, {0.f, 0.13f, 0.f}, {0.22f, 0.12f, 0.22f});
    // Four blades, each pitched a little, with a light tip.
    for (int k = 0; k < 4; ++k) {
        const float yaw = 90.f * k + 45.f;
        GameObject& arm = GameObject::Create("blade " + std::to_string(k), &t);
        arm.transform().SetLocalEulerAngles({0.f, yaw, 0.f});
        Part("blade", arm.transform(), Mesh::Box(), look.blade, {0.f, 0.f, 1.55f},
             {0.2f, 0.035f, 2.9f}, {0.f, 0.f, 6.f});
        Part("tip", arm.transform(), Mesh::Box(), look.stripe, {0.f, 0.f, 2.92f},
             {0.205f, 0.04f, 0.18f}, {0.f, 0.f, 6.f});
    }
    // A faint disc where the blades turn, so the rotor reads as spinning between frames.
    auto& disc = Part("blur", t, Mesh::Cylinder(24), look.blur, {0.f, 0.f, 0.f}, {6.f, 0.01f, 6.f});
    disc.GetComponent<engine::MeshRenderer>()->material->castShadows = false;
    return blades;
}

engine::Template MakeWarningTemplate() {
    engine::Template t;
    t.name = "Tile warning";
    t.build = []() -> GameObject& {
        static const MaterialPtr glow =
            Paint({1.f, 0.35f, 0.1f, 0.45f}, 0.f, Vec3{0.9f, 0.25f, 0.05f});
        GameObject& root = GameObject::Create("Tile warning");
        // A glowing wash over the plate and sparks rising from it.
        auto& wash = Part("wash", root.transform(), Mesh::Plane(), glow, {0.f, 0.06f, 0.f},
                          {1.9f, 1.f, 1.9f});
        wash.GetComponent<engine::MeshRenderer>()->material->castShadows = false;
        const engine::ParticleEffect::Settings& s = Effect("tile warning sparks");
        root.AddComponent<engine::ParticleEffect>(s);
        return root;
    };
    return t;
}

// A light ball that hops about on its own.
void BuildHopper(Transform& parent, Vec3 at, Vec4 colour, float size) {
    GameObject& ball = GameObject::Create("Hopping ball", &parent);
    ball.transform().SetLocalPosition(at);
    GameObject& look = Part("look", ball.transform(), Mesh::Sphere(14, 10), Paint(colour, 0.6f),
                            Vec3{0.f}, Vec3{size});
    Part("band", look.transform(), Mesh::Torus(0.08f, 16, 6),
         Paint({0.97f, 0.97f, 0.97f, 1.f}, 0.6f), Vec3{0.f}, Vec3{1.01f}, {90.f, 0.f, 0.f});
    ball.AddComponent<engine::SphereCollider>(size * 0.5f);
    auto& body = ball.AddComponent<engine::Rigidbody>();
    body.mass = 0.4f;
    body.drag = 0.15f;
    auto& hop = ball.AddComponent<RandomJumping>();
    hop.jumpForce = 2.2f;
    hop.jumpIntervalMin = 1.5f;
    hop.jumpIntervalMax = 3.5f;
}

}  // namespace

engine::GameObject& BuildHelicopter(Transform* parent, Vec3 position, float yaw, float minRange,
                                    float maxRange) {
    const Livery look;
    // The outer object carries the heading; the Helicopter writes its own local rotation.
    GameObject& holder = GameObject::Create("Helicopter", parent);
    holder.SetActive(false);  // wakes once its ranges are set
    holder.transform().SetLocalPosition(position);
    holder.transform().SetLocalEulerAngles({0.f, yaw, 0.f});
    GameObject& heli = GameObject::Create("Body", &holder.transform());
    Transform& t = heli.transform();

    Part("cabin", t, CabinMesh(), look.body, Vec3{0.f}, Vec3{1.f});
    // The livery band: the hull itself, flattened and a shade wider, so it hugs the sides.
    Part("band", t, CabinMesh(), look.stripe, {0.f, -0.16f, 0.f}, {1.025f, 0.16f, 1.01f});
    Part("windscreen", t, Mesh::Sphere(12, 8), look.glass, {0.f, 0.28f, 0.92f},
         {1.22f, 0.9f, 1.3f});
    Part("door window L", t, Mesh::Box(), look.glass, {0.8f, 0.32f, -0.1f}, {0.1f, 0.5f, 0.9f});
    Part("door window R", t, Mesh::Box(), look.glass, {-0.8f, 0.32f, -0.1f}, {0.1f, 0.5f, 0.9f});
    Part("engine", t, Mesh::Box(), look.stripe, {0.f, 1.f, -0.45f}, {0.9f, 0.36f, 1.4f});
    Part("exhaust", t, Mesh::Cylinder(8), look.metal, {0.f, 1.05f, -1.25f}, {0.3f, 0.4f, 0.3f},
         {90.f, 0.f, 0.f});
    Part("mast", t, Mesh::Cylinder(8), look.metal, {0.f, 1.35f, -0.2f}, {0.16f, 0.4f, 0.16f});

    // Tail boom tapering back to the fin and the tail rotor.
    Part("boom", t, Mesh::Cone(10), look.body, {0.f, 0.35f, -2.9f}, {0.5f, 3.4f, 0.5f},
         {-90.f, 0.f, 0.f});
    Part("fin", t, Mesh::Box(), look.body, {0.f, 0.85f, -4.45f}, {0.08f, 1.1f, 0.6f},
         {-20.f, 0.f, 0.f});
    Part("stabiliser", t, Mesh::Box(), look.stripe, {0.f, 0.42f, -3.95f}, {1.3f, 0.06f, 0.38f});
    Part("tail hub", t, Mesh::Cylinder(8), look.metal, {0.1f, 0.95f, -4.55f}, {0.14f, 0.12f, 0.14f},
         {0.f, 0.f, 90.f});
    for (int k = 0; k < 2; ++k)
        Part("tail blade", t, Mesh::Box(), look.blade, {0.16f, 0.95f, -4.55f}, {0.03f, 1.1f, 0.12f},
             {60.f * k + 30.f, 0.f, 0.f});

    // Landing skids on their struts.
    for (float side : {-1.f, 1.f}) {
        Part("skid", t, Mesh::Cylinder(8), look.metal, {0.72f * side, -1.15f, 0.1f},
             {0.1f, 2.9f, 0.1f}, {90.f, 0.f, 0.f});
        Part("skid tip", t, Mesh::Cylinder(8), look.metal, {0.72f * side, -1.05f, 1.62f},
             {0.1f, 0.34f, 0.1f}, {35.f, 0.f, 0.f});
        for (float z : {-0.6f, 0.75f})
            Part("strut", t, Mesh::Cylinder(6), look.metal, {0.6f * side, -0.9f, z},
                 {0.08f, 0.55f, 0.08f}, {0.f, 0.f, -25.f * side});
    }
    Part("beacon", t, Mesh::Sphere(8, 6), look.beacon, {0.f, 0.78f, -1.25f}, Vec3{0.16f});
    Part("belly light", t, Mesh::Sphere(8, 6), look.beacon, {0.f, -0.82f, 0.4f}, Vec3{0.13f});

    GameObject& rotor = BuildRotor(t, look, {0.f, 1.6f, -0.2f});
    auto& h = heli.AddComponent<Helicopter>();
    h.Blades = rotor;
    h._bladeSpeed = 160.f;
    h._minrange = minRange;
    h._maxrange = maxRange;
    holder.SetActive(true);
    return holder;
}

const engine::Template& TileWarningTemplate() {
    static const engine::Template t = MakeWarningTemplate();
    return t;
}

engine::GameObject& BuildVanishingTiles(Transform* parent, const VanishingFloor& floor) {
    static const MaterialPtr steel = Paint({0.52f, 0.55f, 0.58f, 1.f}, 0.55f);
    static const MaterialPtr hazard = Paint({0.98f, 0.75f, 0.1f, 1.f}, 0.3f);
    static const MaterialPtr rivet = Paint({0.3f, 0.32f, 0.35f, 1.f}, 0.6f);
    GameObject& group = GameObject::Create("Vanishing tiles", parent);
    Tile& tiles = group.AddComponent<Tile>();
    tiles.TileParticle = TileWarningTemplate();
    // Each plate is the floor over its part of the pit: its top lies level with the floor and
    // its collider fills its square, so nothing falls through until it goes.
    constexpr float kThick = 0.2f, kCollider = 0.5f;
    const float p = floor.plate - 0.08f;  // a dark seam between plates
    for (int i = 0; i < floor.columns; ++i)
        for (int j = 0; j < floor.rows; ++j) {
            const engine::Vec2 c = floor.plateCenter(i, j);
            GameObject& tile = GameObject::Create(
                "tile " + std::to_string(i) + "," + std::to_string(j), &group.transform());
            tile.transform().SetLocalPosition({c.x, 0.f, c.y});
            tile.AddComponent<engine::BoxCollider>(Vec3{floor.plate, kCollider, floor.plate},
                                                   Vec3{0.f, -kCollider * 0.5f, 0.f});
            Transform& t = tile.transform();
            Part("plate", t, Mesh::Box(), steel, {0.f, -kThick * 0.5f, 0.f}, {p, kThick, p});
            // Hazard stripes along two edges and a rivet in each corner, on top of the plate.
            for (float e : {-0.42f, 0.42f})
                Part("stripe", t, Mesh::Box(), hazard, {0.f, 0.006f, e * p},
                     {0.9f * p, 0.012f, 0.06f * p});
            for (float x : {-0.4f, 0.4f})
                for (float z : {-0.4f, 0.4f})
                    Part("rivet", t, Mesh::Cylinder(6), rivet, {x * p, 0.006f, z * p},
                         {0.05f * p, 0.012f, 0.05f * p});
            tiles.objectsToTurnOff.emplace_back(tile);
        }
    return group;
}

void AddArenaProps(int environment, engine::GameObject& arena) {
    Transform& t = arena.transform();
    // Loose floor plates over a pit, dropping away one by one (the Warehouse's).
    if (const VanishingFloor& v = ArenaLayoutFor(environment).vanishing; v.present())
        BuildVanishingTiles(&t, v);
    switch (environment) {
        case 0: {  // Rooftop: the news helicopter hovering over the far corner
            BuildHelicopter(&t, {11.f, 11.f, 31.f}, 200.f, 2.f, 5.f);
            break;
        }
        case 1: {  // TV Studio: a spinning globe on the news desk, the on-air sign facing you
            static const MaterialPtr sea = Paint({0.16f, 0.5f, 0.9f, 1.f}, 0.7f);
            static const MaterialPtr land = Paint({0.3f, 0.75f, 0.35f, 1.f}, 0.3f);
            static const MaterialPtr brass = Paint({0.85f, 0.68f, 0.3f, 1.f}, 0.8f);
            static const MaterialPtr board = Paint({0.08f, 0.08f, 0.1f, 1.f}, 0.3f);
            static const MaterialPtr onAir =
                Paint({0.95f, 0.15f, 0.15f, 1.f}, 0.1f, Vec3{0.9f, 0.1f, 0.1f});
            Part("globe stand", t, Mesh::Cylinder(10), brass, {1.6f, 1.45f, -1.5f},
                 {0.35f, 0.3f, 0.35f});
            GameObject& globe = GameObject::Create("Globe", &t);
            globe.transform().SetLocalPosition({1.6f, 1.95f, -1.5f});
            Part("sea", globe.transform(), Mesh::Sphere(14, 10), sea, Vec3{0.f}, Vec3{0.7f});
            Part("land", globe.transform(), Mesh::Sphere(6, 5), land, {0.12f, 0.1f, 0.2f},
                 {0.5f, 0.42f, 0.42f});
            Part("land", globe.transform(), Mesh::Sphere(6, 5), land, {-0.2f, -0.12f, -0.1f},
                 {0.38f, 0.45f, 0.4f});
            Part("ring", globe.transform(), Mesh::Torus(0.05f, 20, 6), brass, Vec3{0.f}, Vec3{0.9f},
                 {0.f, 0.f, 23.f});
            globe.AddComponent<Rotate>();

            GameObject& sign = GameObject::Create("On air sign", &t);
            sign.transform().SetLocalPosition({0.f, 4.2f, -1.5f});
            Part("board", sign.transform(), Mesh::Box(), board, Vec3{0.f}, {2.6f, 0.9f, 0.16f});
            Part("lamp", sign.transform(), Mesh::Box(), onAir, {0.f, 0.f, 0.07f},
                 {2.3f, 0.62f, 0.06f});
            sign.AddComponent<Lookat>();
            break;
        }
        case 4:  // Park: two beach balls bouncing about
            BuildHopper(t, {-18.f, 0.6f, 18.f}, {0.95f, 0.3f, 0.25f, 1.f}, 1.1f);
            BuildHopper(t, {17.f, 0.6f, -19.f}, {0.25f, 0.55f, 0.95f, 1.f}, 1.1f);
            break;
        default:
            break;
    }
}

}  // namespace content
