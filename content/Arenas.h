#pragma once

#include <string>
#include <vector>

#include "data/ArenaLayout.h"
#include "data/AssetStatus.h"
#include "data/Counts.h"
#include "engine/core/Math.h"
#include "engine/render/SkyMaterial.h"

namespace engine {
class GameObject;
class Transform;
struct NavMeshBuildInput;
}  // namespace engine

namespace content {

// The five arena dressings of the battle scene (LvlManager's environments) and the four skies.
// Every arena is a square floor inside walls; its obstacles keep clear of the ring where the
// levels put their spawn points, so every level fits every arena. The layouts are data
// (assets/data/arenas.json); the named generators they call are code.
using ::ArenaLayout;
using ::ArenaPiece;

inline constexpr int kArenaCount = Counts::kArenas;
inline constexpr float kArenaHalf = 24.f;     // the floor spans -24..24 on x and z
inline constexpr float kSpawnBandMin = 10.f;  // no solid piece reaches into this ring
inline constexpr float kSpawnBandMax = 16.f;

// The layout of `environment` with its generators run: every piece in drawing order.
const ArenaLayout& ArenaLayoutFor(int environment);
// Reads and checks assets/data/arenas.json and runs the generators it calls; the game calls it
// once at start.
AssetStatus LoadArenas();

// Adds the walkable floor, the walls and the solid pieces of `environment` to `nav`.
void AddArenaToNavMesh(int environment, engine::NavMeshBuildInput& nav);

// Builds the dressing of `environment` (floor, walls, pieces, with their colliders) under
// `parent`, inactive.
engine::GameObject& BuildArena(int environment, engine::Transform* parent);

inline constexpr int kSkyCount = Counts::kSkies;
// The four skies (LvlManager's skyboxes): clear day, sunset, night, mint morning.
engine::SkyMaterial SkyFor(int skybox);

// How strongly each sky's sun (or moon) shines and how much light the sky itself gives.
struct SkyLighting {
    float sun = 1.1f;
    float ambient = 0.55f;
};
SkyLighting SkyLightingFor(int skybox);

}  // namespace content
