#pragma once

#include <string>
#include <vector>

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
    enum class Shape { Box, Cylinder, Sphere, Cone };
    Shape shape = Shape::Box;
    engine::Vec3 center{0.f};  // world, metres
    engine::Vec3 size{1.f};    // full extents; a cylinder's diameter is size.x
    float yaw = 0.f;           // degrees about the vertical axis
    engine::Vec4 colour{1.f};
    bool solid = true;  // blocks fighters: a collider and an obstacle of the walkable mesh
    float emissive = 0.f;
};

struct ArenaLayout {
    std::string name;
    engine::Vec4 floor{1.f};
    engine::Vec4 floorAlt{1.f};  // the second colour of the floor's tiles
    engine::Vec4 wall{1.f};
    float wallHeight = 3.f;
    std::vector<ArenaPiece> pieces;
};

inline constexpr int kArenaCount = 5;
inline constexpr float kArenaHalf = 24.f;     // the floor spans -24..24 on x and z
inline constexpr float kSpawnBandMin = 10.f;  // no solid piece reaches into this ring
inline constexpr float kSpawnBandMax = 16.f;

const ArenaLayout& ArenaLayoutFor(int environment);

// Adds the walkable floor, the walls and the solid pieces of `environment` to `nav`.
void AddArenaToNavMesh(int environment, engine::NavMeshBuildInput& nav);

// Builds the dressing of `environment` (floor, walls, pieces, with their colliders) under
// `parent`, inactive.
engine::GameObject& BuildArena(int environment, engine::Transform* parent);

inline constexpr int kSkyCount = 4;
// The four skies (LvlManager's skyboxes): clear day, sunset, night, mint morning.
engine::SkyMaterial SkyFor(int skybox);

}  // namespace content
