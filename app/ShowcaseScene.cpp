/*
 * Builds a demo scene in code from primitive meshes: sky, arena, fighters, props, a pickup and a
 * camera on a rig. Root makes a top-level object, Part hangs a meshed child under it, and the
 * model functions combine the two, so a whole model is placed by its root. Materials come from one
 * palette of shared pointers, so changing one recolours every part that uses it. The registered
 * callback builds the scene when the runtime runs it and adds the showcase interface on request.
 * Nothing here is random, so the layout is the same on each build.
 */
#include "app/ShowcaseScene.h"

#include <cmath>
#include <memory>
#include <string>

#include "app/UiShowcase.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/render/Camera.h"
#include "engine/render/CameraRig.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleEffect.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/RigDriver.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

namespace app {

using namespace engine;

namespace {

using MeshPtr = std::shared_ptr<const Mesh>;
using MatPtr = std::shared_ptr<Material>;

// Alpha travels as the colour's fourth component; the water and the pickup's shell are the palette
// entries that pass less than 1.
MatPtr Mat(Vec3 rgb, float shininess = 0.2f, Vec3 glow = Vec3(0.f), float alpha = 1.f) {
    auto m = Material::Create(Vec4(rgb, alpha), glow);
    m->shininess = shininess;
    return m;
}

// One visible part of a compound model: a child object with a mesh, placed in its parent.
GameObject& Part(Transform* parent, const char* name, const MeshPtr& mesh, const MatPtr& mat,
                 Vec3 pos, Vec3 scale, Vec3 euler = Vec3(0.f)) {
    // Position, scale and turn are all local, so a part's numbers are read from its model's origin
    // and follow the model's yaw.
    GameObject& go = GameObject::Create(name, parent);
    go.transform().SetLocalPosition(pos);
    go.transform().SetLocalScale(scale);
    go.transform().SetLocalEulerAngles(euler);
    go.AddComponent<MeshRenderer>(mesh, mat);
    return go;
}

// The root gets no scale of its own. A model that comes in several sizes has to scale its parts,
// as Tree and Crate do.
GameObject& Root(const char* name, Vec3 pos, float yaw) {
    GameObject& go = GameObject::Create(name);
    go.transform().SetPosition(pos);
    go.transform().SetRotation(QuatYaw(yaw));
    return go;
}

// Keeps a showcase prop turning and bobbing, so consecutive frames differ.
class Hover : public Component {
public:
    float degreesPerSecond = 45.f;
    float bob = 0.15f;
    // The resting place is taken once, so the object must be positioned before Start; a later move
    // from outside is overwritten by the next Update.
    void Start() override { base_ = transform().localPosition(); }
    void Update() override {
        // The height is worked out from the base each frame rather than added to the last one, so
        // it cannot drift. The sine repeats about every 3.1 seconds, and the pickup, resting at
        // 1.4, swings between 1.25 and 1.55.
        const float t = float(Time::time());
        transform().SetLocalPosition(base_ + Vec3(0.f, std::sin(t * 2.f) * bob, 0.f));
        // The turn does add up, scaled by the frame's length, so its speed does not depend on the
        // frame rate: 45 degrees a second is a full turn in 8 seconds.
        transform().Rotate(Vec3(0.f, degreesPerSecond * Time::deltaTime(), 0.f));
    }

private:
    Vec3 base_{0.f};
};

struct Palette {
    MatPtr grass = Mat({0.47f, 0.70f, 0.34f}, 0.05f);
    MatPtr grassDark = Mat({0.36f, 0.58f, 0.28f}, 0.05f);
    MatPtr sand = Mat({0.86f, 0.76f, 0.55f}, 0.05f);
    MatPtr sandDark = Mat({0.74f, 0.62f, 0.43f}, 0.05f);
    MatPtr stone = Mat({0.66f, 0.66f, 0.70f}, 0.15f);
    MatPtr stoneDark = Mat({0.46f, 0.47f, 0.52f}, 0.15f);
    MatPtr bark = Mat({0.45f, 0.30f, 0.20f}, 0.05f);
    MatPtr leaves = Mat({0.24f, 0.55f, 0.30f}, 0.05f);
    MatPtr leavesLight = Mat({0.42f, 0.68f, 0.30f}, 0.05f);
    MatPtr wood = Mat({0.78f, 0.55f, 0.32f}, 0.1f);
    MatPtr suit = Mat({0.16f, 0.18f, 0.24f}, 0.35f);
    MatPtr shirt = Mat({0.92f, 0.92f, 0.95f}, 0.2f);
    MatPtr tie = Mat({0.85f, 0.18f, 0.2f}, 0.3f);
    MatPtr camBody = Mat({0.30f, 0.32f, 0.36f}, 0.6f);
    MatPtr lens = Mat({0.05f, 0.06f, 0.08f}, 0.9f, {0.15f, 0.55f, 0.95f});
    MatPtr lensRing = Mat({0.75f, 0.78f, 0.82f}, 0.9f);
    MatPtr porcelain = Mat({0.96f, 0.96f, 0.98f}, 0.85f);
    MatPtr water = Mat({0.55f, 0.78f, 0.95f}, 0.9f, Vec3(0.f), 0.7f);
    MatPtr eye = Mat({0.1f, 0.1f, 0.12f}, 0.5f);
    MatPtr orb = Mat({1.f, 0.75f, 0.25f}, 0.6f, {0.9f, 0.55f, 0.1f});
    MatPtr shell = Mat({0.7f, 0.9f, 1.f}, 0.9f, Vec3(0.f), 0.35f);
    MatPtr banner = Mat({0.95f, 0.45f, 0.2f}, 0.1f);
    MatPtr bannerBlue = Mat({0.25f, 0.5f, 0.9f}, 0.1f);
};

void Tree(const Palette& p, Vec3 pos, float size) {
    // The yaw comes from the x position, which turns the trees differently without a random
    // source.
    GameObject& t = Root("Tree", pos, pos.x * 37.f);
    Transform* tr = &t.transform();
    // Heights are multiplied by size along with the scales, so the parts keep meeting. At size 1.4
    // the trunk's centre is at 1.12 and the crown's at 3.22.
    Part(tr, "Trunk", Mesh::Cylinder(7), p.bark, {0.f, 0.8f * size, 0.f},
         Vec3(0.35f, 1.6f, 0.35f) * size);
    Part(tr, "Crown", Mesh::Cone(8), p.leaves, {0.f, 2.3f * size, 0.f},
         Vec3(2.2f, 2.2f, 2.2f) * size);
    Part(tr, "Top", Mesh::Cone(8), p.leavesLight, {0.f, 3.3f * size, 0.f},
         Vec3(1.5f, 1.6f, 1.5f) * size, {0.f, 20.f, 0.f});
}

void Rock(const Palette& p, Vec3 pos, Vec3 scale, float yaw) {
    GameObject& r = Root("Rock", pos, yaw);
    // The centre is raised by 0.3 of the height, not by half as in Crate: a height of 1.1 puts it
    // at 0.33.
    Part(&r.transform(), "Stone", Mesh::Sphere(6, 4), p.stone, {0.f, scale.y * 0.3f, 0.f}, scale,
         {8.f, 0.f, 5.f});
}

void Crate(const Palette& p, Vec3 pos, float yaw, float size = 1.f) {
    GameObject& c = Root("Crate", pos, yaw);
    Transform* t = &c.transform();
    Part(t, "Box", Mesh::Box(), p.wood, {0.f, 0.5f * size, 0.f}, Vec3(size));
    // The band is 4% wider than the box, 1.144 against 1.1 for the largest crate. With equal
    // widths the faces would coincide and flicker.
    Part(t, "Band", Mesh::Box(), p.bark, {0.f, 0.5f * size, 0.f},
         Vec3(size * 1.04f, size * 0.18f, size * 1.04f));
}

// A camera-headed fighter: dark suit, a camera for a head with a glowing lens.
GameObject& CameraFighter(const Palette& p, Vec3 pos, float yaw) {
    // The face is modelled toward +z, with the lens at z 0.32, so a yaw near 180 turns it to a
    // camera on the -z side.
    GameObject& f = Root("CameraFighter", pos, yaw);
    Transform* t = &f.transform();
    Part(t, "LegL", Mesh::Capsule(8, 3), p.suit, {-0.2f, 0.45f, 0.f}, {0.24f, 0.45f, 0.24f});
    Part(t, "LegR", Mesh::Capsule(8, 3), p.suit, {0.2f, 0.45f, 0.f}, {0.24f, 0.45f, 0.24f});
    Part(t, "Body", Mesh::Capsule(10, 3), p.suit, {0.f, 1.35f, 0.f}, {0.75f, 0.5f, 0.5f});
    Part(t, "Shirt", Mesh::Box(), p.shirt, {0.f, 1.5f, 0.2f}, {0.22f, 0.4f, 0.1f});
    Part(t, "Tie", Mesh::Box(), p.tie, {0.f, 1.45f, 0.25f}, {0.08f, 0.3f, 0.05f});
    Part(t, "ArmL", Mesh::Capsule(8, 3), p.suit, {-0.5f, 1.35f, 0.f}, {0.2f, 0.38f, 0.2f},
         {0.f, 0.f, -12.f});
    Part(t, "ArmR", Mesh::Capsule(8, 3), p.suit, {0.5f, 1.35f, 0.f}, {0.2f, 0.38f, 0.2f},
         {0.f, 0.f, 12.f});
    Part(t, "Head", Mesh::Box(), p.camBody, {0.f, 2.2f, 0.f}, {0.7f, 0.55f, 0.55f});
    // The quarter turn about x lays the upright cylinder along z. Scale applies before the turn,
    // so its y value of 0.2 becomes the lens's depth.
    Part(t, "Lens", Mesh::Cylinder(14), p.lens, {0.f, 2.2f, 0.32f}, {0.36f, 0.2f, 0.36f},
         {90.f, 0.f, 0.f});
    Part(t, "LensRing", Mesh::Torus(0.12f, 16, 6), p.lensRing, {0.f, 2.2f, 0.4f},
         {0.42f, 0.42f, 0.42f}, {90.f, 0.f, 0.f});
    Part(t, "Viewfinder", Mesh::Box(), p.camBody, {0.15f, 2.56f, -0.05f}, {0.22f, 0.16f, 0.3f});
    return f;
}

// A Zorbul fighter: a white porcelain bowl with a rim and two dark eyes.
GameObject& BowlFighter(const Palette& p, Vec3 pos, float yaw) {
    GameObject& f = Root("BowlFighter", pos, yaw);
    Transform* t = &f.transform();
    Part(t, "Foot", Mesh::Cylinder(14), p.porcelain, {0.f, 0.2f, 0.f}, {0.55f, 0.4f, 0.55f});
    Part(t, "Bowl", Mesh::Sphere(14, 8), p.porcelain, {0.f, 0.95f, 0.f}, {1.2f, 1.1f, 1.2f});
    Part(t, "Rim", Mesh::Torus(0.1f, 18, 6), p.porcelain, {0.f, 1.45f, 0.f}, {1.2f, 1.2f, 1.2f});
    // The water is narrower than the rim and sits slightly below it, at 1.42 against 1.45.
    Part(t, "Water", Mesh::Cylinder(14), p.water, {0.f, 1.42f, 0.f}, {0.95f, 0.04f, 0.95f});
    Part(t, "Lid", Mesh::Box(), p.porcelain, {0.f, 1.9f, -0.45f}, {0.9f, 0.9f, 0.12f},
         {-12.f, 0.f, 0.f});
    Part(t, "EyeL", Mesh::Sphere(8, 5), p.eye, {-0.22f, 1.1f, 0.55f}, Vec3(0.16f));
    Part(t, "EyeR", Mesh::Sphere(8, 5), p.eye, {0.22f, 1.1f, 0.55f}, Vec3(0.16f));
    return f;
}

void Banner(const Palette& p, Vec3 pos, const MatPtr& cloth) {
    GameObject& b = Root("Banner", pos, 0.f);
    Transform* t = &b.transform();
    Part(t, "Pole", Mesh::Cylinder(6), p.stoneDark, {0.f, 2.f, 0.f}, {0.12f, 4.f, 0.12f});
    Part(t, "Cloth", Mesh::Box(), cloth, {0.45f, 3.2f, 0.f}, {0.8f, 1.3f, 0.04f});
    Part(t, "Cap", Mesh::Sphere(6, 4), p.orb, {0.f, 4.1f, 0.f}, Vec3(0.25f));
}

}  // namespace

void BuildShowcaseScene() {
    SkyMaterial sky;
    sky.name = "Showcase afternoon";
    sky.zenithColor = {0.22f, 0.47f, 0.85f};
    sky.horizonColor = {0.74f, 0.86f, 0.95f};
    sky.groundColor = {0.40f, 0.46f, 0.36f};
    sky.sunDirection = glm::normalize(Vec3(-0.55f, 0.55f, -0.45f));
    sky.sunColor = {1.f, 0.93f, 0.78f};
    RenderSettings::SetSky(sky);
    // The rig's camera stands near z -12, so the farthest tree is about 39 units away: past the
    // start of the fog, but only some 15% of the way to its end.
    RenderSettings::fog = true;
    RenderSettings::fogStart = 25.f;
    RenderSettings::fogEnd = 120.f;

    const Palette p;

    GameObject& sun = GameObject::Create("Sun");
    // sunDirection points from the scene to the sun, while the light has to shine the other way,
    // hence the minus. Taking both from the sky's values keeps the lighting in line with the
    // visible sun.
    sun.transform().SetRotation(glm::quatLookAtLH(-sky.sunDirection, kUp));
    auto& light = sun.AddComponent<Light>();
    light.color = sky.sunColor;

    // The ground: a wide meadow with a sandy arena floor ringed by stone.
    GameObject& ground = Root("Ground", Vec3(0.f), 0.f);
    Part(&ground.transform(), "Meadow", Mesh::Cylinder(32), p.grass, {0.f, -0.25f, 0.f},
         {160.f, 0.5f, 160.f});
    // As thick as the meadow but centred 0.05 higher, so the sand's top clears the grass. Level
    // tops would flicker.
    Part(&ground.transform(), "Arena", Mesh::Cylinder(24), p.sand, {0.f, -0.2f, 0.f},
         {22.f, 0.5f, 22.f});
    // The height scale is 6 against 22.5 across, which flattens the tube to about a quarter of its
    // thickness.
    Part(&ground.transform(), "Ring", Mesh::Torus(0.035f, 32, 6), p.stone, {0.f, 0.1f, 0.f},
         {22.5f, 6.f, 22.5f});
    for (int i = 0; i < 12; ++i) {
        // Angle 0 points to +z. The 15-degree shift puts pillars at 165 and 195 degrees, which
        // leaves the 180-degree direction toward the camera open.
        const float a = glm::radians(30.f * float(i) + 15.f);
        const Vec3 at(std::sin(a) * 12.5f, 0.f, std::cos(a) * 12.5f);
        Part(&ground.transform(), "Pillar", Mesh::Cylinder(8), i % 2 ? p.stone : p.stoneDark,
             at + Vec3(0.f, 0.7f, 0.f), {0.8f, 1.4f, 0.8f});
    }
    // A painted ring and flagstones break up the sand.
    Part(&ground.transform(), "Emblem", Mesh::Torus(0.025f, 28, 4), p.banner, {0.f, 0.07f, 1.f},
         {7.f, 0.4f, 7.f});
    Part(&ground.transform(), "EmblemInner", Mesh::Torus(0.05f, 20, 4), p.sandDark,
         {0.f, 0.07f, 1.f}, {3.f, 0.2f, 3.f});
    for (int i = 0; i < 18; ++i) {
        // The i % 3 term makes the spacing uneven: the first stones lie at 0, 27, 54 and 60
        // degrees. The radius alternates between 9 and 10.2, around the same z of 1 as the emblem.
        const float a = glm::radians(20.f * float(i) + 7.f * float(i % 3));
        const float r = 9.f + 1.2f * float(i % 2);
        Part(&ground.transform(), "Flagstone", Mesh::Cylinder(6), i % 3 ? p.stone : p.stoneDark,
             {std::sin(a) * r, 0.07f, std::cos(a) * r + 1.f}, {0.9f, 0.08f, 0.7f},
             {0.f, 31.f * float(i), 0.f});
    }
    // The tufts stand on a slightly stretched circle, 15 by 15.5, outside the pillars at 12.5.
    for (int i = 0; i < 14; ++i) {
        const float a = glm::radians(360.f / 14.f * float(i));
        Part(&ground.transform(), "Tuft", Mesh::Cone(5), p.grassDark,
             Vec3(std::sin(a) * 15.f, 0.15f, std::cos(a) * 15.5f), {0.6f, 0.4f, 0.6f});
    }

    // The fighters, facing the camera.
    CameraFighter(p, {-2.4f, 0.f, 1.f}, 200.f);
    CameraFighter(p, {-5.2f, 0.f, 3.2f}, 160.f);
    BowlFighter(p, {2.3f, 0.f, 1.5f}, 165.f);
    BowlFighter(p, {5.f, 0.f, 4.f}, 205.f);

    // A floating pickup: a glowing orb in a see-through shell over a fountain of sparks.
    GameObject& pickup = Root("Pickup", {0.f, 1.4f, -1.5f}, 0.f);
    // Orb and shell share one centre, and the shell's alpha of 0.35 lets the smaller orb show
    // through.
    Part(&pickup.transform(), "Orb", Mesh::Sphere(12, 8), p.orb, Vec3(0.f), Vec3(0.55f));
    Part(&pickup.transform(), "Shell", Mesh::Sphere(14, 9), p.shell, Vec3(0.f), Vec3(0.95f));
    // Placed on the root, so orb and shell move as one.
    pickup.AddComponent<Hover>();
    // A separate top-level object, so the fountain does not bob and turn with the pickup above it.
    GameObject& sparks = GameObject::Create("Sparks");
    sparks.transform().SetPosition({0.f, 0.3f, -1.5f});
    ParticleEffect::Settings fx;
    fx.looping = true;
    // No burst, just a steady stream: 70 sparks a second living 0.7 to 1.3 seconds keep between 49
    // and 91 in the air.
    fx.burstCount = 0;
    fx.rate = 70.f;
    fx.spread = 0.35f;
    fx.speedMin = 2.5f;
    fx.speedMax = 4.5f;
    fx.gravity = {0.f, -4.f, 0.f};
    fx.lifetimeMin = 0.7f;
    fx.lifetimeMax = 1.3f;
    fx.startSize = 0.22f;
    fx.endSize = 0.04f;
    sparks.AddComponent<ParticleEffect>(fx);

    Crate(p, {6.5f, 0.f, -2.f}, 20.f, 1.1f);
    Crate(p, {7.4f, 0.f, -0.7f}, -10.f, 0.8f);
    // This crate stands on the first one: its y of 1.1 is that crate's size, so the two numbers
    // must change together.
    Crate(p, {6.9f, 1.1f, -1.8f}, 40.f, 0.7f);
    Rock(p, {-7.f, 0.f, -1.f}, {1.6f, 1.1f, 1.3f}, 10.f);
    Rock(p, {-8.2f, 0.f, 0.4f}, {0.9f, 0.7f, 0.8f}, 50.f);
    Banner(p, {-9.f, 0.f, 7.f}, p.banner);
    Banner(p, {9.f, 0.f, 7.f}, p.bannerBlue);

    const Vec3 trees[] = {{-14.f, 0.f, 12.f}, {-18.f, 0.f, 6.f},  {-11.f, 0.f, 18.f},
                          {13.f, 0.f, 14.f},  {18.f, 0.f, 8.f},   {8.f, 0.f, 20.f},
                          {-3.f, 0.f, 24.f},  {3.5f, 0.f, 27.f},  {-22.f, 0.f, 16.f},
                          {24.f, 0.f, 18.f},  {-16.f, 0.f, -6.f}, {17.f, 0.f, -5.f}};
    int n = 0;
    // Sizes run through 0.9, 1.15 and 1.4 in list order, so inserting a tree resizes those after
    // it.
    for (Vec3 t : trees)
        Tree(p, t, 0.9f + 0.25f * float(n++ % 3));

    // The main camera, handed to a rig that frames the arena from behind the pickup.
    GameObject& cam = GameObject::Create("Main Camera");
    cam.tag = "MainCamera";
    cam.transform().SetPosition({0.f, 5.f, -13.f});
    cam.transform().LookAt({0.f, 1.2f, 2.f});
    auto& camera = cam.AddComponent<Camera>();
    camera.fieldOfView = 50.f;
    // An object without a mesh, there only as the transform that the rig follows and looks at.
    GameObject& focus = Root("Focus", {0.f, 0.f, 1.5f}, 0.f);
    GameObject& rigObject = GameObject::Create("Showcase Rig");
    auto& rig = rigObject.AddComponent<CameraRig>();
    rig.SetFollow(&focus.transform());
    // Added to the focus at z 1.5, this puts the camera at (1.2, 4.6, -12), near the start
    // position set above.
    rig.followOffset = {1.2f, 4.6f, -13.5f};
    rig.offsetInTargetYaw = false;
    rig.SetLookAt(&focus.transform());
    rig.lookAtOffset = {0.f, 1.3f, 0.f};
    cam.AddComponent<RigDriver>();
}

void RegisterShowcaseScene(Runtime& runtime, int index, bool withUi) {
    // withUi is captured by value because the callback can run after this function has returned.
    runtime.RegisterScene(index, [withUi] {
        BuildShowcaseScene();
        if (!withUi) return;
        auto& canvas =
            RectTransform::Create("showcase ui", nullptr).gameObject().AddComponent<Canvas>();
        UiShowcase::Build(canvas, false);
    });
}

}  // namespace app
