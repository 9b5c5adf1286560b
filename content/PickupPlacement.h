#pragma once

#include "data/LevelPickupData.h"

namespace engine {
class Transform;
struct NavMeshBuildInput;
}  // namespace engine

namespace content {

// Builds a level's power-ups, pickups, weapons (each over its pedestal), ball launchers and the
// arena's boundary under `levelRoot` (its level object: they show while the level does).
// Positions in the data are world positions. Call it while the battle scene is being built; the
// scene also needs the pooler (PoolTemplates::BuildPooler) for the coins', boxes' and
// launchers' effects and balls.
void PlacePickups(const LevelPickupData& data, engine::Transform* levelRoot);

// Adds the launchers' bases to the walkable mesh's obstacles, so fighters walk round them.
void AddPickupsToNavMesh(const LevelPickupData& data, engine::NavMeshBuildInput& nav);

}  // namespace content
