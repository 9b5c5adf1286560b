#pragma once

#include "battle/CollectibleType.h"
#include "engine/core/Math.h"
#include "engine/core/Template.h"

namespace engine {
class GameObject;
}

namespace content {

// The things a level puts in its arena for the player to run into, the ball launcher, the
// boundary, and what the player's character carries for them. Each template's root stands on
// the floor at its origin; the trigger volumes sit where the character's body passes.
class PickupTemplates {
public:
    static engine::Template SpeedOrb();  // a glowing cyan orb in a ring, rising motes
    static engine::Template Coin();      // an upright gold coin
    // A wooden crate with iron corners. Its root is turned (its +Z up): clone it with
    // BoxRotation(yaw), not a plain yaw.
    static engine::Template Box();
    static engine::Quat BoxRotation(float yaw);
    static engine::Template Weapon(CollectibleType type);  // floats at its origin, 1 m up
    static engine::Template Pedestal();  // the lit disc a weapon floats over (stays behind)
    // A cannon on a turntable; it fires along its root's forward, lobbing slightly upward.
    static engine::Template Launcher(float force);
    // A ring of trigger walls from `half` outwards on x and z, and a trigger floor `bottom`
    // below the arena's floor, covering the ring too.
    static engine::Template Boundary(float half, float bottom);

    // Adds the power-ups' parts to a player character built on the fighters' skeleton
    // (root / "Model" / "Body" / "ArmR"): the invisibility component with its see-through look,
    // the weapon holder with a hand pivot at the right fist, and the gun's and hammer's hit
    // volumes under the model (hidden until a weapon is held).
    static void EquipPlayer(engine::GameObject& playerRoot);
    // The see-through look and its power-up alone, for an AI defender that hides.
    static void EquipInvisibility(engine::GameObject& fighterRoot);

    static constexpr float kInvisibleAlpha = 0.22f;
    static constexpr float kBoxRootScale = 0.06f;  // the box's own space is this small (see Box)
};

}  // namespace content
