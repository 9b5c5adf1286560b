#pragma once

#include <string>
#include <vector>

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
// levels put their spawn points, so every level fits every arena.
struct ArenaPiece {
    // Ring: a flat band round the vertical axis, its width a twelfth of its diameter (paths,
    // painted circles, rims).
    enum class Shape { Box, Cylinder, Sphere, Cone, Ring };
    Shape shape = Shape::Box;
    engine::Vec3 center{0.f};  // world, metres
    engine::Vec3 size{1.f};    // full extents; a cylinder's diameter is size.x
    float yaw = 0.f;           // degrees about the vertical axis
    float roll = 0.f;          // degrees about the piece's own forward axis, after the yaw
    engine::Vec4 colour{1.f};
    bool solid = true;  // blocks fighters: a collider and an obstacle of the walkable mesh
    float emissive = 0.f;
    float shine = 0.15f;
    bool shadow = true;  // false for tall scenery beyond the walls and rigging overhead, whose
                         // shadows would only darken the play area
};

struct ArenaLayout {
    std::string name;
    engine::Vec4 floor{1.f};
    engine::Vec4 floorAlt{1.f};  // the second colour of the floor's tiles
    engine::Vec4 wall{1.f};
    float wallHeight = 3.f;
    // Pieces: the solid ones are the gameplay obstacles; the rest is dressing that stands
    // outside the walls, lies flat on the floor, or sits on a solid piece.
    std::vector<ArenaPiece> pieces;

    int tiles = 8;                // floor tiles along each side
    bool stripes = false;         // tiles alternate by row only (mown grass), not checked
    engine::Vec4 border{0.f};     // a band of floor along the walls; alpha 0: none
    engine::Vec4 trim{1.f};       // the coping on top of the walls and the corner posts
    engine::Vec4 skirting{0.f};   // a band at the foot of the walls; alpha 0: none
    engine::Vec4 wallLight{0.f};  // a glowing strip along the inner face; alpha 0: none
    float pilasterEvery = 0.f;    // metres between the piers on the walls; 0: none
    engine::Vec4 outside{0.5f, 0.5f, 0.5f, 1.f};  // the ground beyond the walls
    float outsideLevel = -0.05f;                  // its height (a rooftop's street is far below)
    float fogStart = 45.f, fogEnd = 200.f;        // metres from the camera
};

inline constexpr int kArenaCount = Counts::kArenas;
inline constexpr float kArenaHalf = 24.f;     // the floor spans -24..24 on x and z
inline constexpr float kSpawnBandMin = 10.f;  // no solid piece reaches into this ring
inline constexpr float kSpawnBandMax = 16.f;

const ArenaLayout& ArenaLayoutFor(int environment);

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
