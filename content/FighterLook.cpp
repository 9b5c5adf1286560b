/*
 * Assembles battle fighters from simple coloured shapes and makes the extras that hang on them. A
 * figure is a tree of unscaled pivots placed at its joints and bound to the animator's limbs, with
 * scaled mesh parts beneath them, so moving a pivot carries its parts along. Camera men get a
 * suited body first and then a head chosen by type, while the others get a bowl body with arms and
 * legs added to it. The bursts, shield and wind-up marker are separate children of the given root
 * and come back hidden, whereas the player ring comes back visible. Meshes and most materials come
 * from LowPolyKit, and burst settings are looked up by effect name.
 */
#include "content/FighterLook.h"

#include <cmath>
#include <memory>
#include <string>

#include <glm/gtc/constants.hpp>

#include "combat/HitFlash.h"
#include "content/Effects.h"
#include "content/LowPolyKit.h"
#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleEffect.h"

using engine::GameObject;
using engine::Limb;
using engine::Transform;
using engine::Vec3;

namespace {

using Shape = content::LowPolyKit::Shape;

// Colour without alpha; MaterialOf adds an alpha of 1, so parts built from it are opaque.
struct Colour {
    float r, g, b;
};

// Palettes: the two sides differ in value and hue (dark blue suits against white porcelain).
constexpr Colour kSuit{0.13f, 0.17f, 0.30f};
constexpr Colour kShirt{0.85f, 0.87f, 0.90f};
constexpr Colour kTie{0.75f, 0.12f, 0.12f};
constexpr Colour kShoe{0.08f, 0.08f, 0.09f};
constexpr Colour kLensGlow{0.35f, 0.90f, 1.00f};
constexpr Colour kPorcelain{0.96f, 0.96f, 0.93f};
constexpr Colour kTrim{0.36f, 0.82f, 0.32f};
constexpr Colour kSkin{0.93f, 0.76f, 0.62f};
constexpr Colour kDark{0.10f, 0.10f, 0.11f};

// Fighters are cut a little coarser than pickups: there are many of them on screen.
std::shared_ptr<const engine::Mesh> MeshOf(Shape shape) {
    static constexpr content::LowPolyKit::Cut kCut{
        .sphereSegments = 10, .sphereRings = 7, .cylinderSegments = 10};
    return content::LowPolyKit::Mesh(shape, kCut);
}

// One shared material per colour, so every fighter's suits draw in one batch.
std::shared_ptr<engine::Material> MaterialOf(Colour c, bool glows) {
    // A glowing part passes 0.8 of its own colour as the second colour, so kLensGlow (0.35, 0.90,
    // 1.00) gives (0.28, 0.72, 0.80); a plain part passes black.
    const Vec3 rgb(c.r, c.g, c.b);
    return content::LowPolyKit::Material(engine::Vec4(rgb, 1.f), glows ? rgb * 0.8f : Vec3(0.f),
                                         glows ? 0.6f : 0.3f, true);
}

// One visible part: a mesh under `parent` at a local pose.
GameObject& Part(Transform& parent, Shape shape, Vec3 position, Vec3 scale, Colour colour,
                 bool glows = false, Vec3 eulerDegrees = Vec3(0.f)) {
    // The scale goes on the part itself, not on its parent, so other parts under the same pivot
    // keep their own sizes. Anything later parented to the returned part does inherit that scale,
    // as the spikes in PlayerRing do.
    GameObject& go = GameObject::Create("part", &parent);
    go.transform().SetLocalPosition(position);
    go.transform().SetLocalScale(scale);
    go.transform().SetLocalEulerAngles(eulerDegrees);
    go.AddComponent<engine::MeshRenderer>(MeshOf(shape), MaterialOf(colour, glows));
    return go;
}

// An empty joint. Its origin is the point the limb turns about, so parts are placed relative to
// it: an arm's hand sits at y -0.62 below a shoulder at 1.3, which is 0.68 above the model's
// origin at scale 1.
Transform& Pivot(Transform& parent, const char* name, Vec3 position) {
    GameObject& go = GameObject::Create(name, &parent);
    go.transform().SetLocalPosition(position);
    return go.transform();
}

// The pivots SuitedBody made, for code that adds to the figure afterwards. These are plain
// pointers into the model's tree and are valid only while those objects exist.
struct Rig {
    Transform* body;
    Transform* head;
    Transform* armL;
    Transform* armR;
};

// A suited body with arms and legs; the head is added by the caller. `s` scales the figure.
Rig SuitedBody(GameObject& model, engine::Animator& anim, float s) {
    Transform& body = Pivot(model.transform(), "Body", Vec3(0.f));
    anim.BindLimb(body, Limb::Body);
    Part(body, Shape::Box, Vec3(0.f, 1.05f, 0.f) * s, Vec3(0.62f, 0.62f, 0.34f) * s, kSuit);
    // The shirt and then the tie sit slightly further forward (z 0.172, then 0.185), so each shows
    // in front of the layer behind it instead of sharing its surface.
    Part(body, Shape::Box, Vec3(0.f, 1.18f, 0.172f) * s, Vec3(0.2f, 0.34f, 0.02f) * s, kShirt);
    Part(body, Shape::Box, Vec3(0.f, 1.14f, 0.185f) * s, Vec3(0.06f, 0.26f, 0.02f) * s, kTie);
    Transform* arms[2];
    for (int side = 0; side < 2; ++side) {
        // Side 0 is the left and lies at +x, with the figure facing +z. x already includes s here,
        // so the pivot below multiplies just its height; scaling the whole vector would apply s
        // twice.
        const float x = (side == 0 ? 0.4f : -0.4f) * s;
        Transform& arm = Pivot(body, side == 0 ? "ArmL" : "ArmR", Vec3(x, 1.3f * s, 0.f));
        anim.BindLimb(arm, side == 0 ? Limb::ArmLeft : Limb::ArmRight);
        Part(arm, Shape::Capsule, Vec3(0.f, -0.3f, 0.f) * s, Vec3(0.16f, 0.34f, 0.16f) * s, kSuit);
        Part(arm, Shape::Sphere, Vec3(0.f, -0.62f, 0.f) * s, Vec3(0.13f) * s, kShirt);
        arms[side] = &arm;
        Transform& leg = Pivot(body, side == 0 ? "LegL" : "LegR",
                               Vec3((side == 0 ? 0.16f : -0.16f) * s, 0.74f * s, 0.f));
        anim.BindLimb(leg, side == 0 ? Limb::LegLeft : Limb::LegRight);
        Part(leg, Shape::Capsule, Vec3(0.f, -0.36f, 0.f) * s, Vec3(0.2f, 0.38f, 0.2f) * s, kSuit);
        Part(leg, Shape::Box, Vec3(0.f, -0.7f, 0.06f) * s, Vec3(0.2f, 0.08f, 0.3f) * s, kShoe);
    }
    // The neck's height follows s, but the pivot itself carries no scale, so head parts added
    // under it keep the sizes they are given.
    Transform& head = Pivot(body, "Head", Vec3(0.f, 1.42f * s, 0.f));
    anim.BindLimb(head, Limb::Head);
    return {&body, &head, arms[0], arms[1]};
}

// A lens looking forward from `head`: dark barrel, glowing glass.
void Lens(Transform& head, Vec3 at, float radius, float depth) {
    // The cylinder's long axis is y, so a quarter turn about x points it forward and the y scale
    // becomes the barrel's depth.
    Part(head, Shape::Cylinder, at, Vec3(radius * 2.f, depth, radius * 2.f), kDark, false,
         Vec3(90.f, 0.f, 0.f));
    // The glass is centred on the barrel's front end and is three quarters of its width, leaving a
    // dark rim. With the barrel at z 0.4 and a depth of 0.2, the glass sits at z 0.5.
    Part(head, Shape::Cylinder, at + Vec3(0.f, 0.f, depth * 0.5f),
         Vec3(radius * 1.5f, 0.02f, radius * 1.5f), kLensGlow, true, Vec3(90.f, 0.f, 0.f));
}

// Positions are measured from the neck pivot and are not multiplied by the body's scale. A camera
// type without a case of its own falls to the default and gets the CamTitan head and shoulders.
void CameraHead(Rig& rig, PlayerType type) {
    Transform& h = *rig.head;
    switch (type) {
        case PlayerType::CamSecurity:  // a grey wall camera on a neck mount
            Part(h, Shape::Cylinder, Vec3(0.f, 0.06f, 0.f), Vec3(0.1f, 0.12f, 0.1f), kDark);
            Part(h, Shape::Box, Vec3(0.f, 0.25f, 0.05f), Vec3(0.34f, 0.28f, 0.52f),
                 Colour{0.62f, 0.64f, 0.68f});
            Part(h, Shape::Box, Vec3(0.f, 0.41f, 0.08f), Vec3(0.38f, 0.04f, 0.6f),
                 Colour{0.5f, 0.52f, 0.56f});
            Lens(h, Vec3(0.f, 0.25f, 0.33f), 0.1f, 0.1f);
            Part(h, Shape::Sphere, Vec3(0.12f, 0.34f, 0.32f), Vec3(0.04f), Colour{1.f, 0.1f, 0.1f},
                 true);
            break;
        case PlayerType::CamMovie:  // a black film camera with two reels
            Part(h, Shape::Box, Vec3(0.f, 0.22f, 0.f), Vec3(0.3f, 0.3f, 0.5f), kDark);
            for (float z : {-0.12f, 0.14f})
                Part(h, Shape::Cylinder, Vec3(0.f, 0.5f, z), Vec3(0.26f, 0.06f, 0.26f),
                     Colour{0.22f, 0.22f, 0.24f}, false, Vec3(0.f, 0.f, 90.f));
            Lens(h, Vec3(0.f, 0.2f, 0.3f), 0.09f, 0.16f);
            break;
        case PlayerType::CamTV:  // a wooden box TV with a lit screen and antennas
            Part(h, Shape::Box, Vec3(0.f, 0.26f, 0.f), Vec3(0.62f, 0.46f, 0.42f),
                 Colour{0.45f, 0.28f, 0.16f});
            // The screen is shifted to -x to leave room for the knob at x 0.23, and its centre
            // lies on the cabinet's front face (half of 0.42), so it stands slightly proud.
            Part(h, Shape::Box, Vec3(-0.05f, 0.27f, 0.21f), Vec3(0.42f, 0.32f, 0.02f),
                 Colour{0.3f, 0.75f, 0.95f}, true);
            Part(h, Shape::Sphere, Vec3(0.23f, 0.2f, 0.21f), Vec3(0.06f), kDark);
            // One number gives both the tilt in degrees and the sideways offset: 20 places an
            // antenna at x 0.08, and -20 at -0.08.
            for (float z : {-20.f, 20.f})
                Part(h, Shape::Cylinder, Vec3(z * 0.004f, 0.6f, 0.f), Vec3(0.015f, 0.3f, 0.015f),
                     kDark, false, Vec3(0.f, 0.f, z));
            break;
        case PlayerType::CamSpeaker:  // a tall speaker cabinet with a woofer for a face
            Part(h, Shape::Box, Vec3(0.f, 0.3f, 0.f), Vec3(0.42f, 0.6f, 0.36f), kDark);
            // Turned so that the point faces back into the cabinet and the wide end faces forward.
            Part(h, Shape::Cone, Vec3(0.f, 0.2f, 0.17f), Vec3(0.3f, 0.08f, 0.3f),
                 Colour{0.35f, 0.35f, 0.38f}, false, Vec3(-90.f, 0.f, 0.f));
            Part(h, Shape::Cylinder, Vec3(0.f, 0.46f, 0.18f), Vec3(0.14f, 0.03f, 0.14f),
                 Colour{0.3f, 0.3f, 0.33f}, false, Vec3(90.f, 0.f, 0.f));
            Lens(h, Vec3(0.f, 0.46f, 0.2f), 0.04f, 0.04f);
            break;
        default:  // CamTitan: a huge broadcast camera with a great glowing lens
            Part(h, Shape::Box, Vec3(0.f, 0.3f, -0.05f), Vec3(0.6f, 0.5f, 0.7f),
                 Colour{0.2f, 0.22f, 0.26f});
            Part(h, Shape::Box, Vec3(0.f, 0.6f, -0.1f), Vec3(0.2f, 0.1f, 0.5f), kDark);
            Lens(h, Vec3(0.f, 0.3f, 0.4f), 0.2f, 0.2f);
            // The shoulder pads hang on the body, not the head, so they stay in place when the
            // head pivot turns.
            for (float x : {0.45f, -0.45f})
                Part(*rig.body, Shape::Sphere, Vec3(x, 1.35f, 0.f), Vec3(0.32f, 0.22f, 0.32f),
                     Colour{0.25f, 0.27f, 0.32f});
            break;
    }
}

// A porcelain bowl body with a head popping out of it and a tank behind.
Transform& Bowl(GameObject& model, engine::Animator& anim, float height) {
    // All heights below are offsets from `height`, the centre of the bowl, so one number raises
    // the whole figure: 0.95 puts the rim at 1.14 and the head pivot at 1.23. The body pivot stays
    // at the origin, and limbs the caller adds to it need heights of their own.
    Transform& body = Pivot(model.transform(), "Body", Vec3(0.f));
    anim.BindLimb(body, Limb::Body);
    Part(body, Shape::Cylinder, Vec3(0.f, height, 0.f), Vec3(0.62f, 0.36f, 0.7f), kPorcelain);
    Part(body, Shape::Sphere, Vec3(0.f, height - 0.2f, 0.f), Vec3(0.6f, 0.42f, 0.68f), kPorcelain);
    Part(body, Shape::Torus, Vec3(0.f, height + 0.19f, 0.f), Vec3(0.66f, 0.12f, 0.74f), kTrim);
    Part(body, Shape::Box, Vec3(0.f, height + 0.38f, -0.4f), Vec3(0.62f, 0.56f, 0.22f), kPorcelain);
    Part(body, Shape::Box, Vec3(0.f, height + 0.7f, -0.4f), Vec3(0.68f, 0.07f, 0.27f), kTrim);
    Transform& head = Pivot(body, "Head", Vec3(0.f, height + 0.28f, 0.06f));
    anim.BindLimb(head, Limb::Head);
    Part(head, Shape::Sphere, Vec3(0.f, 0.18f, 0.f), Vec3(0.4f, 0.44f, 0.4f), kSkin);
    for (float x : {0.08f, -0.08f}) {
        Part(head, Shape::Sphere, Vec3(x, 0.24f, 0.17f), Vec3(0.09f), Colour{1.f, 1.f, 1.f});
        // Each pupil is centred 0.04 ahead of its white; at the same depth the larger sphere would
        // swallow it.
        Part(head, Shape::Sphere, Vec3(x, 0.24f, 0.21f), Vec3(0.04f), kDark);
    }
    Part(head, Shape::Box, Vec3(0.f, 0.08f, 0.19f), Vec3(0.16f, 0.04f, 0.03f),
         Colour{0.45f, 0.1f, 0.1f});
    return body;
}

// `y` is the shoulder height in the body's space. Both callers pass 0.15 more than the bowl's
// height, so change the two together.
void ZorbulArms(Transform& body, engine::Animator& anim, float y) {
    for (int side = 0; side < 2; ++side) {
        const float x = side == 0 ? 0.36f : -0.36f;
        Transform& arm = Pivot(body, side == 0 ? "ArmL" : "ArmR", Vec3(x, y, 0.1f));
        anim.BindLimb(arm, side == 0 ? Limb::ArmLeft : Limb::ArmRight);
        Part(arm, Shape::Capsule, Vec3(0.f, -0.25f, 0.f), Vec3(0.13f, 0.3f, 0.13f), kSkin);
        Part(arm, Shape::Sphere, Vec3(0.f, -0.52f, 0.f), Vec3(0.12f), kTrim);
    }
}

// ZorbulSpider gets six legs and returns early; any other type that reaches here gets two.
void Zorbul(GameObject& model, PlayerType type, engine::Animator& anim) {
    if (type == PlayerType::ZorbulSpider) {
        Transform& body = Bowl(model, anim, 0.9f);
        ZorbulArms(body, anim, 1.05f);
        // Six legs fanned round the bowl, each pair a third of a stride apart.
        for (int k = 0; k < 6; ++k) {
            // Legs 0 to 2 are on the left and 3 to 5 on the right; k % 3 is the row, giving z 0.3,
            // 0 and -0.3 from front to back.
            const bool left = k < 3;
            const float z = 0.3f - 0.3f * static_cast<float>(k % 3);
            Transform& leg = Pivot(body, "SpiderLeg", Vec3(left ? 0.3f : -0.3f, 0.72f, z));
            // The last argument staggers the steps: 0, 1/3 and 2/3 on the left, and half a cycle
            // more on the right, so facing legs alternate. The last right leg gets about 1.17,
            // which in a repeating cycle equals 0.17.
            anim.BindLimb(leg, left ? Limb::LegLeft : Limb::LegRight,
                          static_cast<float>(k % 3) / 3.f + (left ? 0.f : 0.5f));
            // Mirrors positions and tilts for the two sides: the upper segment rises outwards to a
            // knee and the lower one drops from it, splaying out.
            const float out = left ? 1.f : -1.f;
            Part(leg, Shape::Capsule, Vec3(0.28f * out, 0.12f, 0.f), Vec3(0.08f, 0.3f, 0.08f),
                 kDark, false, Vec3(0.f, 0.f, -60.f * out));
            Part(leg, Shape::Capsule, Vec3(0.52f * out, -0.28f, 0.f), Vec3(0.07f, 0.38f, 0.07f),
                 kDark, false, Vec3(0.f, 0.f, 20.f * out));
        }
        return;
    }
    Transform& body = Bowl(model, anim, 0.95f);
    ZorbulArms(body, anim, 1.1f);
    for (int side = 0; side < 2; ++side) {
        Transform& leg =
            Pivot(body, side == 0 ? "LegL" : "LegR", Vec3(side == 0 ? 0.17f : -0.17f, 0.62f, 0.f));
        anim.BindLimb(leg, side == 0 ? Limb::LegLeft : Limb::LegRight);
        Part(leg, Shape::Capsule, Vec3(0.f, -0.3f, 0.f), Vec3(0.15f, 0.3f, 0.15f), kSkin);
        Part(leg, Shape::Box, Vec3(0.f, -0.58f, 0.06f), Vec3(0.2f, 0.08f, 0.3f), kTrim);
    }
}

// A hidden burst that plays each time it is shown, with the model's hit flash.
GameObject& Burst(GameObject& root, const char* name, const engine::ParticleEffect::Settings& s) {
    GameObject& fx = GameObject::Create(name, &root.transform());
    // Raised to about the middle of the torso, so the burst does not start at the feet.
    fx.transform().SetLocalPosition(Vec3(0.f, 1.f, 0.f));
    fx.AddComponent<engine::ParticleEffect>(s);
    fx.AddComponent<HitFlash>().seconds = 0.2f;
    fx.SetActive(false);
    return fx;
}

}  // namespace

// Adds to whatever `model` already holds, so call it once per model; a second call would stack
// another figure on the first and bind its limbs too.
void FighterLook::Build(GameObject& model, PlayerType type, engine::Animator& animator) {
    if (IsCameraMan(type)) {
        // Scales the suited body alone: at 1.15 the neck pivot rises from 1.42 to 1.633, while the
        // CamTitan head is already written at its full size.
        const float s = type == PlayerType::CamTitan ? 1.15f : 1.f;
        Rig rig = SuitedBody(model, animator, s);
        CameraHead(rig, type);
    } else {
        Zorbul(model, type, animator);
    }
}

// Both names are in kEffectNames, the list LoadEffects passes to the loader. A misspelt name here
// would not stop the game; Effect would return default settings instead.
GameObject& FighterLook::DeathEffect(GameObject& root, PlayerType type) {
    // Sparks and lens glass from a camera man; porcelain shards and a green splash from a Zorbul.
    return Burst(root, "KillParticles",
                 content::Effect(IsCameraMan(type) ? "camera man knockout" : "zorbul knockout"));
}

GameObject& FighterLook::BloodEffect(GameObject& root) {
    return Burst(root, "PlayerBlood", content::Effect("player blood"));
}

// The stretch is on the inner bubble, so the returned node keeps a scale of 1 and can be shown or
// hidden as a whole.
GameObject& FighterLook::Shield(GameObject& root) {
    GameObject& shield = GameObject::Create("Shield", &root.transform());
    // Created on the first call and shared by all shields after that, so changing this material
    // would change them all. The alpha of 0.28 lets the fighter show through.
    static const auto glass =
        engine::Material::Create(engine::Vec4(0.45f, 0.9f, 1.f, 0.28f), Vec3(0.25f, 0.6f, 0.8f));
    GameObject& bubble = GameObject::Create("bubble", &shield.transform());
    bubble.transform().SetLocalPosition(Vec3(0.f, 1.f, 0.f));
    bubble.transform().SetLocalScale(Vec3(1.7f, 2.3f, 1.7f));
    bubble.AddComponent<engine::MeshRenderer>(MeshOf(Shape::Sphere), glass);
    shield.SetActive(false);
    return shield;
}

// Ring and point share one parent, so a single SetActive on the returned object switches both.
GameObject& FighterLook::WindUpMarker(GameObject& root) {
    // A red ring as wide as the strike's reach round its feet, and a red point over its head:
    // readable from any side, over the crowd, at a glance.
    GameObject& marker = GameObject::Create("WindUpMarker", &root.transform());
    const Colour red{1.f, 0.15f, 0.1f};
    // Centred 0.6 ahead of the root, towards the side the fighter faces.
    Part(marker.transform(), Shape::Torus, Vec3(0.f, 0.05f, 0.6f), Vec3(2.3f, 0.06f, 2.3f), red,
         true);
    // Half a turn about x makes the cone point down at the fighter.
    Part(marker.transform(), Shape::Cone, Vec3(0.f, 2.55f, 0.f), Vec3(0.35f, 0.5f, 0.35f), red,
         true, Vec3(180.f, 0.f, 0.f));
    marker.SetActive(false);
    return marker;
}

// Unlike the other extras, the ring is returned visible. With `spikes` at zero or below the loop
// does not run, which leaves a plain ring and never divides by zero.
GameObject& FighterLook::PlayerRing(GameObject& root, int spikes) {
    const Colour gold{1.f, 0.8f, 0.15f};
    GameObject& ring = Part(root.transform(), Shape::Torus, Vec3(0.f, 0.03f, 0.f),
                            Vec3(1.3f, 0.05f, 1.3f), gold, true);
    ring.name = "PlayerRing";
    // The spikes stand on the ring's rim and go where it goes; their own scale undoes its
    // flattening (1.3 x 0.05 x 1.3), leaving cones 0.45 tall.
    for (int i = 0; i < spikes; ++i) {
        // Spreads the spikes evenly round the circle; four of them stand at 0, 90, 180 and 270
        // degrees.
        const float a = glm::two_pi<float>() * static_cast<float>(i) / static_cast<float>(spikes);
        // These numbers are in the ring's scaled space: a radius of 0.5 becomes 0.65, and a height
        // of 4.2 becomes 0.21, or 0.24 above the root with the ring's own 0.03. Changing the
        // ring's scale means reworking them.
        Part(ring.transform(), Shape::Cone, Vec3(std::cos(a) * 0.5f, 4.2f, std::sin(a) * 0.5f),
             Vec3(0.14f, 9.f, 0.14f), gold, true)
            .name = "spike";
    }
    return ring;
}
