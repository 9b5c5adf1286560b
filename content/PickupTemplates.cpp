/*
 * Builds the battle's pickups, weapons, pedestals, ball launchers and arena boundary from simple
 * shapes, and equips fighters for invisibility and carried weapons. The public functions at the
 * end mostly wrap a builder in an engine::Template, so an object is made when the template's
 * builder is called and not when the template is asked for. Collectable roots share one pattern:
 * the pickup layer, a behaviour component, a trigger collider, then visible parts as children. The
 * Equip functions work differently, adding components to an existing fighter whose parts they find
 * by name, and they carry on with less when a part is absent.
 */
#include "content/PickupTemplates.h"

#include <cmath>
#include <string>

#include "battle/Ballpooling.h"
#include "battle/BattleLayers.h"
#include "battle/CheckTrigger.h"
#include "battle/Collectible.h"
#include "battle/InvisiblePlayer.h"
#include "battle/PlayerCollections.h"
#include "battle/SpeedBall.h"
#include "battle/coin.h"
#include "battle/health.h"
#include "content/Effects.h"
#include "content/PickupLook.h"
#include "content/PoolTemplates.h"
#include "engine/core/GameObject.h"
#include "engine/core/SameMath.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleEffect.h"

using engine::GameObject;
using engine::Transform;
using engine::Vec3;
using engine::Vec4;
using Shape = content::PickupLook::Shape;

namespace content {
namespace {

// Leaves alpha at its default of 1, so the parts built through this helper are opaque. The
// see-through fighter look further down makes its own material instead.
std::shared_ptr<engine::Material> Mat(Vec3 rgb, float glow = 0.f, float shininess = 0.3f) {
    return PickupLook::Mat(rgb, glow, shininess);
}
GameObject& Part(Transform& parent, Shape shape, Vec3 position, Vec3 scale,
                 std::shared_ptr<engine::Material> material, Vec3 eulerDegrees = Vec3(0.f)) {
    return PickupLook::Part(parent, shape, position, scale, std::move(material), eulerDegrees);
}

GameObject& BuildSpeedOrb() {
    GameObject& root = GameObject::Create("speed orb");
    root.layer = BattleLayers::kPickups;
    root.AddComponent<SpeedBall>();
    // The trigger shares the orb's centre at y 1 but is larger than the drawn sphere, so a fighter
    // collects it by coming close. Being a trigger, it does not block the way.
    root.AddComponent<engine::SphereCollider>(0.9f, Vec3(0.f, 1.f, 0.f)).isTrigger = true;
    Transform& t = root.transform();
    const Vec3 cyan{0.25f, 0.9f, 1.f};
    Part(t, Shape::Cylinder, Vec3(0.f, 0.04f, 0.f), Vec3(1.1f, 0.08f, 1.1f),
         Mat({0.16f, 0.18f, 0.24f}, 0.f, 0.5f));
    // The base spans y 0 to 0.08 and this disc 0.075 to 0.095, so it is sunk a little into the
    // base and its top stands clear, without two surfaces at one height.
    Part(t, Shape::Cylinder, Vec3(0.f, 0.085f, 0.f), Vec3(0.8f, 0.02f, 0.8f), Mat(cyan, 0.7f));
    Part(t, Shape::Sphere, Vec3(0.f, 1.f, 0.f), Vec3(0.72f), Mat(cyan, 0.9f, 0.8f));
    // Two thin rings crossing round the orb, like an atom's orbits.
    for (float tilt : {35.f, -35.f}) {
        // The rings lean 35 degrees opposite ways, and the second is also yawed by 90, so they
        // cross instead of lying in one plane. They use a tube of 0.05, thinner than the kit's own
        // thin torus at 0.08, hence the separate mesh.
        Transform& orbit = PickupLook::Pivot(t, "orbit", Vec3(0.f, 1.f, 0.f),
                                             Vec3(tilt, tilt > 0.f ? 0.f : 90.f, 0.f));
        orbit.gameObject().AddComponent<engine::MeshRenderer>(engine::Mesh::Torus(0.05f, 20, 5),
                                                              Mat({0.9f, 0.97f, 1.f}, 0.6f, 0.8f));
        orbit.SetLocalScale(Vec3(1.1f));
    }
    // Chevrons pointing the way forward: it is a speed boost.
    for (float y : {0.55f, 1.45f})
        Part(t, Shape::Cone, Vec3(0.f, y, 0.f), Vec3(0.18f, 0.16f, 0.18f), Mat(cyan, 0.8f),
             Vec3(y < 1.f ? 180.f : 0.f, 0.f, 0.f));

    const engine::ParticleEffect::Settings& motes = Effect("speed orb motes");
    GameObject& m = GameObject::Create("motes", &t);
    m.transform().SetLocalPosition(Vec3(0.f, 0.4f, 0.f));
    m.AddComponent<engine::ParticleEffect>(motes);
    return root;
}

GameObject& BuildCoin() {
    GameObject& root = GameObject::Create("coin");
    root.layer = BattleLayers::kPickups;
    root.AddComponent<coin>();
    root.AddComponent<engine::SphereCollider>(0.6f, Vec3(0.f, 0.8f, 0.f)).isTrigger = true;
    // A cylinder's axis runs along y, so the pivot tips it by 90 degrees to stand the coin on
    // edge. Parts under it are laid flat in the pivot's space, with y as the thickness.
    Transform& face =
        PickupLook::Pivot(root.transform(), "face", Vec3(0.f, 0.8f, 0.f), Vec3(90.f, 0.f, 0.f));
    const Vec3 gold{1.f, 0.76f, 0.2f};
    Part(face, Shape::Cylinder, Vec3(0.f), Vec3(0.62f, 0.08f, 0.62f), Mat(gold, 0.3f, 0.9f));
    // Thickness grows towards the middle, 0.08, then 0.11, then 0.13, so each inner part stands
    // out on both faces: the disc by 0.015, the mark on it by a further 0.01.
    Part(face, Shape::Cylinder, Vec3(0.f), Vec3(0.44f, 0.11f, 0.44f),
         Mat({1.f, 0.88f, 0.45f}, 0.35f, 0.9f));
    Part(face, Shape::Box, Vec3(0.f), Vec3(0.08f, 0.13f, 0.24f), Mat({0.85f, 0.6f, 0.12f}, 0.2f));
    return root;
}

// The box's own space is shrunk and turned so that its +Z points up: the burst's authored
// place in that space, (-0.5, 1.5, 16.25), comes out just above the crate's lid.
GameObject& BuildBox() {
    const float s = PickupTemplates::kBoxRootScale;
    GameObject& root = GameObject::Create("box");
    root.layer = BattleLayers::kPickups;
    root.AddComponent<health>();
    root.transform().SetLocalScale(Vec3(s));
    root.transform().SetLocalRotation(PickupTemplates::BoxRotation(0.f));
    const float size = 0.9f;
    // Collider sizes are in the root's shrunken space, so metres are divided by s: 0.9 * 1.2 / s
    // comes out as 1.08 m once scaled. The centre is moved along z because the root's turn makes
    // that the upward axis, which puts it 0.45 m above the ground.
    auto& trigger = root.AddComponent<engine::BoxCollider>(Vec3(size * 1.2f / s),
                                                           Vec3(0.f, 0.f, size * 0.5f / s));
    trigger.isTrigger = true;

    // Undo the root's squeeze and turn so the crate is built in plain metres, y up.
    Transform& crate =
        PickupLook::Pivot(root.transform(), "crate", Vec3(0.f), Vec3(90.f, 0.f, 0.f));
    // The pivot's 90 degrees cancel the root's -90, and 1 / s cancels its scale. Changing the
    // root's pose without changing this would tilt or resize the crate.
    crate.SetLocalScale(Vec3(1.f / s));
    const auto wood = Mat({0.7f, 0.48f, 0.24f}, 0.f, 0.15f);
    const auto plank = Mat({0.52f, 0.33f, 0.15f}, 0.f, 0.15f);
    const auto iron = Mat({0.32f, 0.33f, 0.36f}, 0.f, 0.7f);
    const float h = size * 0.5f;
    Part(crate, Shape::Box, Vec3(0.f, h, 0.f), Vec3(size), wood);
    // Diagonal braces on the four sides, a plank frame on each edge, iron caps on the corners.
    for (int side = 0; side < 4; ++side) {
        // Each face gets its own pivot, facing out along its +Z; the brace lies across it.
        Transform& face =
            PickupLook::Pivot(crate, "face", Vec3(0.f, h, 0.f), Vec3(0.f, 90.f * side, 0.f));
        // The brace is 1.125 long and 0.12 wide; turned by 45 degrees it reaches about 0.44 from
        // the centre, just inside the face's 0.45. It starts 0.005 inside the wood and stands out
        // by 0.025, so no gap shows.
        Part(face, Shape::Box, Vec3(0.f, 0.f, h + 0.01f), Vec3(0.12f, size * 1.25f, 0.03f), plank,
             Vec3(0.f, 0.f, 45.f));
    }
    for (float y : {0.04f, size - 0.04f})
        for (int side = 0; side < 4; ++side) {
            // Sides 0 to 3 face +Z, +X, -Z and -X. Planks on the odd sides run along z, so their
            // long and thin measures swap; the extra 0.02 in length lets them meet at the corners.
            const float a = glm::radians(90.f * side);
            const Vec3 out{engine::SameMath::Sin(a), 0.f, engine::SameMath::Cos(a)};
            Part(crate, Shape::Box, Vec3(0.f, y, 0.f) + out * (h + 0.005f),
                 Vec3(side % 2 ? 0.04f : size + 0.02f, 0.09f, side % 2 ? size + 0.02f : 0.04f),
                 plank);
        }
    // Eight caps centred on the corners themselves, so each is partly buried and covers the plank
    // ends that meet there.
    for (float x : {-h, h})
        for (float z : {-h, h})
            for (float y : {0.f, size})
                Part(crate, Shape::Box, Vec3(x, y, z), Vec3(0.13f), iron);
    return root;
}

// The gun points along +Z. The barrel spans z 0.23 to 0.53, starting inside the body, which ends
// at 0.28, and the glowing ring sits on its far end. Cylinders are turned by 90 degrees about x to
// lie along the barrel.
void GunLook(Transform& t) {
    const auto body = Mat({0.22f, 0.24f, 0.3f}, 0.f, 0.6f);
    const auto trim = Mat({0.95f, 0.55f, 0.1f}, 0.1f, 0.5f);
    const auto glow = Mat({0.3f, 1.f, 0.55f}, 1.f);
    Part(t, Shape::Box, Vec3(0.f, 0.f, 0.05f), Vec3(0.14f, 0.17f, 0.46f), body);
    Part(t, Shape::Cylinder, Vec3(0.f, 0.02f, 0.38f), Vec3(0.08f, 0.3f, 0.08f), body,
         Vec3(90.f, 0.f, 0.f));
    Part(t, Shape::Cylinder, Vec3(0.f, 0.02f, 0.53f), Vec3(0.1f, 0.03f, 0.1f), glow,
         Vec3(90.f, 0.f, 0.f));
    Part(t, Shape::Box, Vec3(0.f, -0.15f, -0.08f), Vec3(0.1f, 0.22f, 0.11f), trim,
         Vec3(-15.f, 0.f, 0.f));
    Part(t, Shape::Box, Vec3(0.f, 0.11f, 0.02f), Vec3(0.06f, 0.05f, 0.22f), glow);
    Part(t, Shape::Box, Vec3(0.f, 0.f, -0.22f), Vec3(0.12f, 0.12f, 0.1f), trim);
}

void HammerLook(Transform& t) {
    const auto handle = Mat({0.55f, 0.36f, 0.18f}, 0.f, 0.2f);
    const auto steel = Mat({0.62f, 0.64f, 0.7f}, 0.f, 0.85f);
    const auto band = Mat({0.95f, 0.78f, 0.15f}, 0.15f, 0.6f);
    Part(t, Shape::Cylinder, Vec3(0.f, 0.f, 0.3f), Vec3(0.07f, 0.8f, 0.07f), handle,
         Vec3(90.f, 0.f, 0.f));
    Part(t, Shape::Box, Vec3(0.f, 0.f, 0.72f), Vec3(0.22f, 0.44f, 0.24f), steel);
    // The band shares the steel head's centre but is 0.02 wider and deeper, so it wraps round the
    // head and shows 0.01 on those sides.
    Part(t, Shape::Box, Vec3(0.f, 0.f, 0.72f), Vec3(0.24f, 0.08f, 0.26f), band);
    Part(t, Shape::Cylinder, Vec3(0.f, 0.f, -0.1f), Vec3(0.1f, 0.08f, 0.1f), steel,
         Vec3(90.f, 0.f, 0.f));
}

GameObject& BuildWeapon(CollectibleType type) {
    // Just the gun is tested for: a type other than Gun gets the hammer's name and look, though
    // the component still stores the type passed in. A new weapon needs its own branch here.
    const bool gun = type == CollectibleType::Gun;
    GameObject& root = GameObject::Create(gun ? "gun" : "hammer");
    root.layer = BattleLayers::kPickups;
    root.AddComponent<Collectible>().type = type;
    root.AddComponent<engine::SphereCollider>(0.8f).isTrigger = true;
    if (gun)
        GunLook(root.transform());
    else
        HammerLook(root.transform());
    return root;
}

// Purely a look: it has no collider and no pickup component, so the weapon above it is what gets
// collected and the pedestal does not stop a fighter.
GameObject& BuildPedestal() {
    GameObject& root = GameObject::Create("weapon pedestal");
    Transform& t = root.transform();
    Part(t, Shape::Cylinder, Vec3(0.f, 0.06f, 0.f), Vec3(1.2f, 0.12f, 1.2f),
         Mat({0.2f, 0.21f, 0.26f}, 0.f, 0.5f));
    Part(t, Shape::Torus, Vec3(0.f, 0.13f, 0.f), Vec3(1.f, 0.5f, 1.f),
         Mat({1.f, 0.62f, 0.15f}, 0.8f));
    const engine::ParticleEffect::Settings& glow = Effect("pedestal glow");
    GameObject& g = GameObject::Create("glow", &t);
    g.transform().SetLocalPosition(Vec3(0.f, 0.15f, 0.f));
    g.AddComponent<engine::ParticleEffect>(glow);
    return root;
}

GameObject& BuildLauncher(float force) {
    GameObject& root = GameObject::Create("ball launcher");
    // Unlike the pickups' colliders this one is solid, so the launcher stands in the way. It
    // covers the base from the ground to a height of 1, and the barrel reaches out beyond it.
    root.AddComponent<engine::BoxCollider>(Vec3(1.4f, 1.f, 1.4f), Vec3(0.f, 0.5f, 0.f));
    Transform& t = root.transform();
    const auto base = Mat({0.28f, 0.3f, 0.34f}, 0.f, 0.5f);
    const auto paint = Mat({0.85f, 0.18f, 0.16f}, 0.f, 0.55f);
    const auto dark = Mat({0.08f, 0.08f, 0.1f}, 0.f, 0.3f);
    const auto stripe = Mat({0.98f, 0.85f, 0.2f}, 0.2f, 0.5f);
    Part(t, Shape::Box, Vec3(0.f, 0.3f, 0.f), Vec3(1.4f, 0.6f, 1.4f), base);
    Part(t, Shape::Cylinder, Vec3(0.f, 0.68f, 0.f), Vec3(1.1f, 0.16f, 1.1f), stripe);
    Part(t, Shape::Cylinder, Vec3(0.f, 0.85f, 0.f), Vec3(0.9f, 0.2f, 0.9f), paint);
    // The barrel, raised 12 degrees: balls leave in a shallow lob.
    Transform& barrel =
        PickupLook::Pivot(t, "barrel", Vec3(0.f, 1.15f, 0.f), Vec3(-12.f, 0.f, 0.f));
    Part(barrel, Shape::Sphere, Vec3(0.f), Vec3(0.75f), paint);
    Part(barrel, Shape::Cylinder, Vec3(0.f, 0.f, 0.6f), Vec3(0.5f, 1.1f, 0.5f), paint,
         Vec3(90.f, 0.f, 0.f));
    Part(barrel, Shape::Cylinder, Vec3(0.f, 0.f, 1.1f), Vec3(0.6f, 0.14f, 0.6f), stripe,
         Vec3(90.f, 0.f, 0.f));
    Part(barrel, Shape::Cylinder, Vec3(0.f, 0.f, 1.16f), Vec3(0.38f, 0.04f, 0.38f), dark,
         Vec3(90.f, 0.f, 0.f));
    // The muzzle point lies ahead of the barrel's dark mouth, which ends at z 1.18. A ball centred
    // here has its rear at 1.2 + 0.1 = 1.3 whatever its radius, so it starts clear of the barrel.
    Transform& muzzle = PickupLook::Pivot(barrel, "Canon",
                                          Vec3(0.f, 0.f, 1.2f + PoolTemplates::kBallRadius + 0.1f));

    auto& launcher = root.AddComponent<Ballpooling>();
    launcher.Canon = &muzzle;
    launcher.x = force;
    launcher.ballParticle = PoolTemplates::BallPuff();
    return root;
}

GameObject& BuildBoundary(float half, float bottom) {
    GameObject& root = GameObject::Create("boundary");
    root.layer = BattleLayers::kPickups;
    root.AddComponent<CheckTrigger>();
    // Thick walls reach well past anything thrown out; the floor spans them too.
    const float thick = 20.f, height = 60.f;
    const float reach = half + thick;
    // Sides 0 to 3 lie at +Z, +X, -Z and -X. With `half` at 30, a wall's centre is at 40, it
    // covers 30 to 50, and it is 100 long, so walls overlap at the corners and leave no gap. The
    // walls rise 60 from `bottom`.
    for (int side = 0; side < 4; ++side) {
        const bool alongX = side % 2 == 0;
        const float s = side < 2 ? 1.f : -1.f;
        const float mid = half + thick * 0.5f;
        const Vec3 c = alongX ? Vec3(0.f, height * 0.5f + bottom, s * mid)
                              : Vec3(s * mid, height * 0.5f + bottom, 0.f);
        const Vec3 size =
            alongX ? Vec3(2.f * reach, height, thick) : Vec3(thick, height, 2.f * reach);
        root.AddComponent<engine::BoxCollider>(size, c).isTrigger = true;
    }
    // Half the thickness below `bottom`, so the floor's upper face is exactly at that height,
    // where the walls begin. The five triggers share one object and so one CheckTrigger.
    root.AddComponent<engine::BoxCollider>(Vec3(2.f * reach, thick, 2.f * reach),
                                           Vec3(0.f, bottom - thick * 0.5f, 0.f))
        .isTrigger = true;
    return root;
}

// Passes null through, so lookups can be chained: a fighter without a Model gives a null Body and
// then a null arm, with no test between the steps.
Transform* Child(Transform* t, const char* name) {
    return t ? t->Find(name) : nullptr;
}

}  // namespace

engine::Template PickupTemplates::SpeedOrb() {
    return {"speed orb", BuildSpeedOrb};
}
engine::Template PickupTemplates::Coin() {
    return {"coin", BuildCoin};
}
engine::Template PickupTemplates::Box() {
    return {"box", BuildBox};
}
// The type is captured by value, so the template can be kept and used after this call has
// returned.
engine::Template PickupTemplates::Weapon(CollectibleType type) {
    return {std::string(CollectibleTypeName(type)),
            [type]() -> GameObject& { return BuildWeapon(type); }};
}
// The right-hand turn applies first: the box is tipped so that its +Z points up, and then yawed
// about the vertical. Swapping the factors would yaw it before tipping and lay it over in another
// direction. BuildBox starts from yaw 0.
engine::Quat PickupTemplates::BoxRotation(float yaw) {
    return engine::QuatYaw(yaw) * engine::QuatAxis(glm::radians(-90.f), engine::kRight);
}

engine::Template PickupTemplates::Pedestal() {
    return {"weapon pedestal", BuildPedestal};
}
engine::Template PickupTemplates::Launcher(float force) {
    return {"ball launcher", [force]() -> GameObject& { return BuildLauncher(force); }};
}
engine::Template PickupTemplates::Boundary(float half, float bottom) {
    return {"boundary", [half, bottom]() -> GameObject& { return BuildBoundary(half, bottom); }};
}

// Expects the fighter's Model and Body to be built already. Without them the component is still
// added, but it has no renderer or materials to switch between.
void PickupTemplates::EquipInvisibility(GameObject& fighterRoot) {
    Transform* model = Child(&fighterRoot.transform(), "Model");
    Transform* body = Child(model, "Body");
    auto& invisible = fighterRoot.AddComponent<InvisiblePlayer>();
    // The torso is the renderer the look is about; every other part follows it.
    if (body)
        for (Transform* part : body->children())
            if (auto* r = part->gameObject().GetComponent<engine::MeshRenderer>()) {
                invisible.playerRenderer = r;
                invisible.defaultMaterial = r->material;
                break;
            }
    if (invisible.defaultMaterial) {
        // A copy, because the fighter's material may be shared with other parts, and changing it
        // in place would turn those see-through too. Shadows are switched off so that none gives
        // the hidden fighter away.
        auto ghost = std::make_shared<engine::Material>(*invisible.defaultMaterial);
        ghost->color = Vec4(0.55f, 0.75f, 1.f, kInvisibleAlpha);
        ghost->emission = Vec3(0.08f, 0.14f, 0.25f);
        ghost->castShadows = false;
        invisible.invisibleMaterial = ghost;
    }
    if (model) invisible.lookRoot = model->gameObject();
}

void PickupTemplates::EquipPlayer(GameObject& playerRoot) {
    Transform& root = playerRoot.transform();
    Transform* model = Child(&root, "Model");
    Transform* body = Child(model, "Body");
    // Adds the invisibility component as well, so a player's root needs this call alone; making
    // both calls would add that component twice.
    EquipInvisibility(playerRoot);

    auto& holder = playerRoot.AddComponent<PlayerCollections>();
    // The hand is a child of the right arm and so moves with it. If there is no such arm,
    // handTransform is left as it was.
    if (Transform* arm = Child(body, "ArmR")) {
        GameObject& hand = GameObject::Create("Hand", arm);
        hand.transform().SetLocalPosition(Vec3(0.f, -0.64f, 0.06f));
        holder.handTransform = &hand.transform();
    }
    // The volumes go under the model so that they turn with it, or under the root when there is no
    // model.
    Transform* under = model ? model : &root;
    for (bool gun : {true, false}) {
        GameObject& volume = GameObject::Create(gun ? "GunTrigger" : "HammerTrigger", under);
        // The gun's volume is placed 2.2 ahead and the hammer's 1.4, both at a height of 0.9. They
        // start inactive and are handed to the holder, through which they can be switched on.
        volume.transform().SetLocalPosition(Vec3(0.f, 0.9f, gun ? 2.2f : 1.4f));
        volume.SetActive(false);
        (gun ? holder.GunTrigger : holder.HammerTrigger) = volume;
    }
}

}  // namespace content
