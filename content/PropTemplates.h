#pragma once

#include "data/ArenaLayout.h"
#include "engine/core/Math.h"
#include "engine/core/Template.h"

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

namespace content {

// The arenas' moving props: a hovering helicopter, a patch of vanishing floor plates, a
// turntable, a camera-facing sign and hopping balls. None of them is an obstacle of the walkable
// mesh: the plates are floor (each an area of the mesh of its own, switched off as it goes), the
// helicopter hovers outside the walls, and the rest stand on or inside pieces that are already
// obstacles, or roll about as light bodies.

// A low-poly helicopter with a spinning rotor and its Helicopter component, at `position`
// facing `yaw` degrees, hovering (no collider).
engine::GameObject& BuildHelicopter(engine::Transform* parent, engine::Vec3 position, float yaw,
                                    float minRange = 2.f, float maxRange = 5.f);

// The warning effect shown on a plate before it vanishes: red-orange sparks rising off it.
const engine::Template& TileWarningTemplate();

// The hazard plates of `floor`, solid, over the arena's open pit, with a Tile that makes them
// vanish one by one.
engine::GameObject& BuildVanishingTiles(engine::Transform* parent, const VanishingFloor& floor);

// Adds the props of `environment` to its arena object (BuildArena's root).
void AddArenaProps(int environment, engine::GameObject& arena);

}  // namespace content
