/*
 * Dresses a camera character with every cap, pair of glasses and pair of gloves in the wearables
 * data, each modelled from simple coloured shapes. Dress finds the head and arm pivots, looks up
 * each item's builder by its look name, runs it under an inactive object placed at the pivot, and
 * lists that object with its price in an ItemIntililizer on the root. Nothing is put on here: the
 * pieces stay hidden until they are switched on. Type numbers 0, 1 and 2 stand for caps, glasses
 * and gloves throughout.
 */
#include "content/WearableLook.h"

#include <array>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <tuple>

#include "content/LowPolyKit.h"
#include "data/WearablesData.h"
#include "engine/core/GameObject.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "progression/ItemIntililizer.h"
#include "progression/WornPair.h"

using engine::GameObject;
using engine::Transform;
using engine::Vec3;

namespace {

using Shape = content::LowPolyKit::Shape;

std::shared_ptr<const engine::Mesh> MeshOf(Shape shape) {
    static constexpr content::LowPolyKit::Cut kCut{.sphereSegments = 10, .sphereRings = 7};
    return content::LowPolyKit::Mesh(shape, kCut);
}

// One material per colour, shared by every model that wears it.
std::shared_ptr<engine::Material> MaterialOf(Vec3 c, bool shiny) {
    // Colour and the shiny flag are all that varies: a shiny part passes 0.8 where a matt one
    // passes 0.25, and alpha stays at 1.
    return content::LowPolyKit::Material(engine::Vec4(c, 1.f), Vec3(0.f), shiny ? 0.8f : 0.25f,
                                         true);
}

// Position, size and angles (in degrees) are relative to `parent`, so scaling a wearable's root
// scales the whole model. A part gets a renderer and no other component.
void Part(Transform& parent, Shape shape, Vec3 at, Vec3 size, Vec3 colour, Vec3 euler = Vec3(0.f),
          bool shiny = false) {
    GameObject& go = GameObject::Create("part", &parent);
    go.transform().SetLocalPosition(at);
    go.transform().SetLocalScale(size);
    go.transform().SetLocalEulerAngles(euler);
    go.AddComponent<engine::MeshRenderer>(MeshOf(shape), MaterialOf(colour, shiny));
}

// --- caps: the origin is the top of the head, w its width in head widths of 0.4 --------------

using Build = std::function<void(Transform&, Vec3 colour, Vec3 trim)>;

// The keys are the look names used by the wearables data, so a rename here must be made there too.
// std::less<> lets find take a string_view without making a std::string first.
const std::map<std::string, Build, std::less<>> kCaps = {
    {"Baseball",
     [](Transform& t, Vec3 c, Vec3 trim) {
         Part(t, Shape::Sphere, {0.f, 0.f, 0.f}, {0.44f, 0.26f, 0.44f}, c);
         Part(t, Shape::Box, {0.f, 0.0f, 0.28f}, {0.36f, 0.03f, 0.22f}, c);
         Part(t, Shape::Sphere, {0.f, 0.13f, 0.f}, {0.05f, 0.03f, 0.05f}, trim);
         Part(t, Shape::Box, {0.f, 0.06f, 0.205f}, {0.16f, 0.08f, 0.02f}, trim, {-25.f, 0.f, 0.f});
     }},
    {"Beanie",
     [](Transform& t, Vec3 c, Vec3 trim) {
         Part(t, Shape::Sphere, {0.f, 0.03f, 0.f}, {0.44f, 0.34f, 0.44f}, c);
         Part(t, Shape::Cylinder, {0.f, -0.01f, 0.f}, {0.46f, 0.08f, 0.46f}, trim);
         Part(t, Shape::Sphere, {0.f, 0.22f, 0.f}, {0.14f, 0.14f, 0.14f}, trim);
     }},
    {"PartyHat",
     [](Transform& t, Vec3 c, Vec3 trim) {
         Part(t, Shape::Cone, {0.f, 0.22f, 0.f}, {0.3f, 0.46f, 0.3f}, c);
         Part(t, Shape::ThinTorus, {0.f, 0.1f, 0.f}, {0.25f, 0.2f, 0.25f}, trim);
         Part(t, Shape::ThinTorus, {0.f, 0.24f, 0.f}, {0.15f, 0.2f, 0.15f}, trim);
         Part(t, Shape::Sphere, {0.f, 0.46f, 0.f}, {0.1f, 0.1f, 0.1f}, trim);
     }},
    {"Cowboy",
     [](Transform& t, Vec3 c, Vec3 trim) {
         Part(t, Shape::Cylinder, {0.f, 0.01f, 0.f}, {0.78f, 0.03f, 0.66f}, c);
         Part(t, Shape::Cylinder, {0.f, 0.12f, 0.f}, {0.36f, 0.22f, 0.32f}, c);
         Part(t, Shape::Box, {0.f, 0.23f, 0.f}, {0.08f, 0.04f, 0.3f}, c * 0.8f);
         Part(t, Shape::Cylinder, {0.f, 0.05f, 0.f}, {0.37f, 0.05f, 0.33f}, trim);
         // A turn of +25 about z lifts the outer edge of the right flap, and -25 that of the left
         // one, so both sides of the brim curl up.
         for (float x : {-0.34f, 0.34f})
             Part(t, Shape::Box, {x, 0.06f, 0.f}, {0.1f, 0.03f, 0.5f}, c,
                  {0.f, 0.f, x > 0 ? 25.f : -25.f});
     }},
    {"TopHat",
     [](Transform& t, Vec3 c, Vec3 trim) {
         Part(t, Shape::Cylinder, {0.f, 0.01f, 0.f}, {0.52f, 0.03f, 0.52f}, c, {}, true);
         Part(t, Shape::Cylinder, {0.f, 0.24f, 0.f}, {0.34f, 0.46f, 0.34f}, c, {}, true);
         Part(t, Shape::Cylinder, {0.f, 0.07f, 0.f}, {0.35f, 0.07f, 0.35f}, trim);
     }},
    {"Crown",
     [](Transform& t, Vec3 c, Vec3 trim) {
         Part(t, Shape::Cylinder, {0.f, 0.06f, 0.f}, {0.42f, 0.12f, 0.42f}, c, {}, true);
         for (int k = 0; k < 6; ++k) {
             const float a = glm::radians(60.f * static_cast<float>(k));
             // Six points stand 60 degrees apart on a circle of radius 0.18, the angle counted
             // from +z: k = 1 gives x 0.156 and z 0.09.
             const Vec3 at{0.18f * std::sin(a), 0.17f, 0.18f * std::cos(a)};
             Part(t, Shape::Cone, at, {0.1f, 0.14f, 0.1f}, c, {}, true);
             Part(t, Shape::Sphere, at + Vec3(0.f, 0.08f, 0.f), {0.045f, 0.045f, 0.045f}, c, {},
                  true);
             // Scaling the whole vector by 1.1 moves the jewel out from radius 0.18 to 0.198 and
             // also lifts it from 0.06 to 0.066. The turn about y by the point's own angle makes
             // its flat face look outwards.
             Part(t, Shape::Sphere, Vec3(at.x, 0.06f, at.z) * 1.1f, {0.06f, 0.06f, 0.03f}, trim,
                  {0.f, glm::degrees(a), 0.f}, true);
         }
     }},
};

// --- glasses: the origin is in front of the lens, facing +z -----------------------------------

const std::map<std::string, Build, std::less<>> kGlasses = {
    {"Round",
     [](Transform& t, Vec3 c, Vec3 trim) {
         for (float x : {-0.1f, 0.1f}) {
             // A ring lies flat when unturned, like the bands of the party hat; 90 degrees about x
             // stands it upright to face +z. The lens discs are turned for the same reason.
             Part(t, Shape::ThinTorus, {x, 0.f, 0.f}, {0.17f, 0.3f, 0.17f}, c, {90.f, 0.f, 0.f});
             Part(t, Shape::Cylinder, {x, 0.f, -0.005f}, {0.15f, 0.01f, 0.15f}, trim,
                  {90.f, 0.f, 0.f}, true);
         }
         Part(t, Shape::Box, {0.f, 0.01f, 0.f}, {0.05f, 0.015f, 0.015f}, c);
     }},
    {"Shades",
     [](Transform& t, Vec3 c, Vec3 trim) {
         for (float x : {-0.1f, 0.1f})
             Part(t, Shape::Box, {x, -0.01f, 0.f}, {0.17f, 0.1f, 0.02f}, trim, {}, true);
         Part(t, Shape::Box, {0.f, 0.045f, 0.f}, {0.4f, 0.03f, 0.03f}, c, {}, true);
     }},
    {"Star",
     [](Transform& t, Vec3 c, Vec3 trim) {
         for (float x : {-0.11f, 0.11f}) {
             // Two square plates in the same place, 45 degrees apart, make an eight-pointed star.
             for (float turn : {0.f, 45.f})
                 Part(t, Shape::Box, {x, 0.f, 0.f}, {0.15f, 0.15f, 0.02f}, c, {0.f, 0.f, turn});
             Part(t, Shape::Cylinder, {x, 0.f, 0.012f}, {0.11f, 0.01f, 0.11f}, trim,
                  {90.f, 0.f, 0.f}, true);
         }
     }},
    {"Visor",
     [](Transform& t, Vec3 c, Vec3 trim) {
         Part(t, Shape::Box, {0.f, 0.f, 0.f}, {0.44f, 0.09f, 0.03f}, c, {}, true);
         Part(t, Shape::Box, {0.f, 0.f, 0.012f}, {0.38f, 0.05f, 0.02f}, trim, {}, true);
         for (float x : {-0.23f, 0.23f})
             Part(t, Shape::Box, {x, 0.f, -0.08f}, {0.03f, 0.06f, 0.18f}, c);
     }},
    {"Goggles",
     [](Transform& t, Vec3 c, Vec3 trim) {
         Part(t, Shape::Box, {0.f, 0.f, -0.02f}, {0.5f, 0.06f, 0.02f}, c);
         for (float x : {-0.1f, 0.1f}) {
             Part(t, Shape::Cylinder, {x, 0.f, 0.02f}, {0.15f, 0.07f, 0.15f}, c * 0.7f,
                  {90.f, 0.f, 0.f});
             Part(t, Shape::Cylinder, {x, 0.f, 0.056f}, {0.12f, 0.01f, 0.12f}, trim,
                  {90.f, 0.f, 0.f}, true);
         }
     }},
};

// --- gloves: the origin is the hand, the arm running up +y --------------------------------------

const std::map<std::string, Build, std::less<>> kGloves = {
    {"Mittens",
     [](Transform& t, Vec3 c, Vec3 trim) {
         Part(t, Shape::Sphere, {0.f, -0.01f, 0.f}, {0.19f, 0.22f, 0.19f}, c);
         // The thumb sits on +z. One builder makes both the left and the right glove without
         // mirroring, so a shape that is lopsided in x would not match across the two hands.
         Part(t, Shape::Sphere, {0.f, 0.f, 0.09f}, {0.08f, 0.1f, 0.08f}, c);
         Part(t, Shape::Cylinder, {0.f, 0.1f, 0.f}, {0.2f, 0.06f, 0.2f}, trim);
     }},
    {"Boxing",
     [](Transform& t, Vec3 c, Vec3 trim) {
         Part(t, Shape::Sphere, {0.f, -0.03f, 0.03f}, {0.27f, 0.27f, 0.3f}, c, {}, true);
         Part(t, Shape::Cylinder, {0.f, 0.11f, 0.f}, {0.2f, 0.1f, 0.2f}, trim);
     }},
    {"Bands",
     [](Transform& t, Vec3 c, Vec3 trim) {
         Part(t, Shape::Torus, {0.f, 0.12f, 0.f}, {0.2f, 0.4f, 0.2f}, c);
         Part(t, Shape::ThinTorus, {0.f, 0.12f, 0.f}, {0.215f, 0.2f, 0.215f}, trim);
     }},
    {"Gauntlets",
     [](Transform& t, Vec3 c, Vec3 trim) {
         Part(t, Shape::Box, {0.f, -0.01f, 0.f}, {0.2f, 0.2f, 0.2f}, c, {}, true);
         Part(t, Shape::Cylinder, {0.f, 0.15f, 0.f}, {0.23f, 0.18f, 0.23f}, c, {}, true);
         Part(t, Shape::Box, {0.f, -0.01f, 0.1f}, {0.16f, 0.05f, 0.03f}, trim);
         Part(t, Shape::Torus, {0.f, 0.23f, 0.f}, {0.24f, 0.3f, 0.24f}, trim);
     }},
    {"Claws",
     [](Transform& t, Vec3 c, Vec3 trim) {
         Part(t, Shape::Sphere, {0.f, 0.f, 0.f}, {0.19f, 0.19f, 0.19f}, c);
         // An unturned cone has its tip up; half a turn about x points the claws down, away from
         // the arm.
         for (float x : {-0.055f, 0.f, 0.055f})
             Part(t, Shape::Cone, {x, -0.14f, 0.04f}, {0.04f, 0.12f, 0.04f}, trim,
                  {180.f, 0.f, 0.f});
     }},
};

// Indexed by wearable type, in the same order as the types of WearablesData. Dress runs through
// kTypeCount types and indexes this array with each, so a further type needs a map here.
const std::array<const std::map<std::string, Build, std::less<>>*, 3> kLooks = {&kCaps, &kGlasses,
                                                                                &kGloves};

// Where a character's wearables go, in the space of its head pivot (caps, glasses) and of the
// arm pivots (gloves, on the hand). `scale` sizes caps and glasses to the head.
struct Anchors {
    Vec3 crown;
    float capScale;
    Vec3 eyes;
    float glassScale;
};

// The values follow the order of the fields: cap position, cap scale, glasses position, glasses
// scale. A type without a case gets the last set, so a new camera character needs a case of its
// own to fit its head.
Anchors AnchorsOf(PlayerType type) {
    switch (type) {
        case PlayerType::CamSecurity:
            return {{0.f, 0.43f, 0.04f}, 1.f, {0.f, 0.25f, 0.42f}, 0.95f};
        case PlayerType::CamMovie:
            return {{0.f, 0.62f, 0.01f}, 1.f, {0.f, 0.2f, 0.4f}, 0.9f};
        case PlayerType::CamTV:
            return {{0.f, 0.49f, 0.f}, 1.4f, {-0.05f, 0.28f, 0.23f}, 1.15f};
        case PlayerType::CamSpeaker:
            return {{0.f, 0.6f, 0.f}, 1.05f, {0.f, 0.46f, 0.23f}, 0.8f};
        default:  // CamTitan
            return {{0.f, 0.64f, -0.08f}, 1.4f, {0.f, 0.3f, 0.52f}, 1.5f};
    }
}

GameObject& Hidden(const std::string& name, Transform& parent) {
    GameObject& go = GameObject::Create(name, &parent);
    go.SetActive(false);
    return go;
}

// Passes a null on, so a chain of lookups ends in null when an upper level is missing, and one
// test at the end is enough.
Transform* Child(Transform* t, std::string_view name) {
    return t ? t->Find(name) : nullptr;
}

}  // namespace

bool WearableLook::Knows(int t, std::string_view look) {
    // Tested first because `t` indexes the array below; with three maps, -1 and 3 both give false.
    if (t < 0 || t >= static_cast<int>(kLooks.size())) return false;
    return kLooks[t]->find(look) != kLooks[t]->end();
}

ShopsWork::ItemIntililizer* WearableLook::Dress(GameObject& root, GameObject& model,
                                                PlayerType type, const WearablesData& wear) {
    if (!IsCameraMan(type)) return nullptr;
    Transform* body = Child(&model.transform(), "Body");
    Transform* head = Child(body, "Head");
    Transform* arms[2] = {Child(body, "ArmL"), Child(body, "ArmR")};
    // All the ways out come before AddComponent, so a figure that lacks a pivot is left as it was,
    // with no empty component on it.
    if (!head || !arms[0] || !arms[1]) return nullptr;
    const Anchors anchors = AnchorsOf(type);
    const float s = type == PlayerType::CamTitan ? 1.15f : 1.f;  // the figure's own scale

    auto& dress = root.AddComponent<ShopsWork::ItemIntililizer>();
    dress.character = static_cast<int>(type);
    for (int t = 0; t < WearablesData::kTypeCount; ++t) {
        ShopsWork::ItemIntililizer::itemType kind;
        kind.ItemType = static_cast<ShopsWork::ItemKind>(t);
        for (const WearablesData::Item& item : wear.types[t]) {
            const auto look = kLooks[t]->find(item.look);
            // A skipped item leaves no gap, so those after it move up in kind.Item; positions
            // there match the data only while every look is known.
            if (look == kLooks[t]->end()) continue;  // the reader refuses unknown looks
            const std::string name = std::string(WearablesData::kTypeNames[t]) + ": " + item.name;
            GameObject* shown = nullptr;
            if (t == 2) {
                // A pair: the left glove carries the right one with it.
                GameObject* pieces[2];
                for (int side = 0; side < 2; ++side) {
                    GameObject& glove = Hidden(name, *arms[side]);
                    // The hand is 0.62 below the arm pivot at scale 1, and 0.62 * 1.15 = 0.713
                    // below it for CamTitan. Caps and glasses take their scale from the anchors
                    // instead.
                    glove.transform().SetLocalPosition(Vec3(0.f, -0.62f, 0.f) * s);
                    glove.transform().SetLocalScale(Vec3(s));
                    look->second(glove.transform(), item.colour, item.trim);
                    pieces[side] = &glove;
                }
                // Only the left glove goes into the item list, so WornPair is its link to the
                // right one.
                pieces[0]->AddComponent<WornPair>().twin = *pieces[1];
                shown = pieces[0];
            } else {
                GameObject& piece = Hidden(name, *head);
                piece.transform().SetLocalPosition(t == 0 ? anchors.crown : anchors.eyes);
                piece.transform().SetLocalScale(
                    Vec3(t == 0 ? anchors.capScale : anchors.glassScale));
                look->second(piece.transform(), item.colour, item.trim);
                shown = &piece;
            }
            kind.Item.push_back({*shown, item.Price});
        }
        // Added even when a type has no items, so an index into ItemTypes is the type number.
        dress.ItemTypes.push_back(std::move(kind));
    }
    return &dress;
}
