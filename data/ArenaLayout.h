#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "engine/core/Math.h"

// One shape of an arena as authored in assets/data/arenas.json.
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
    bool shadow = true;   // false for tall scenery beyond the walls and rigging overhead, whose
                          // shadows would only darken the play area
    bool detail = false;  // scenery beyond the walls that the lowest quality level leaves undrawn
                          // (its collider stays)
};

// A named generator of the arena builder, called from a layout: dressing made of many similar
// shapes spread by a rule (a city skyline, rings of trees, racks of goods). The rule stays in
// code; the data says how many and in which colours.
struct ArenaGeneratorCall {
    std::string name;  // one of ArenaLayoutList::kGenerators
    int count = 0;
    std::vector<engine::Vec4> colours;  // as many as the generator asks for
    size_t at = 0;                      // its place: how many of the layout's pieces come first
    bool detail = false;                // its pieces are detail (see ArenaPiece)
};

// A patch of floor plates over an open pit, dropping away one by one during a battle.
struct VanishingFloor {
    engine::Vec2 center{0.f};  // x and z of the patch's middle, metres
    int columns = 0;           // plates along x; 0: the arena has none
    int rows = 0;              // plates along z
    float plate = 2.f;         // each plate's side, metres
    bool present() const { return columns > 0 && rows > 0; }
    engine::Vec2 half() const { return engine::Vec2(float(columns), float(rows)) * plate * 0.5f; }
    // The middle of plate (i, j), i along x and j along z.
    engine::Vec2 plateCenter(int i, int j) const {
        return center + (engine::Vec2(float(i), float(j)) + 0.5f) * plate - half();
    }
};

// One arena: a square floor inside walls, and its pieces. The solid pieces are the gameplay
// obstacles; the rest is dressing that stands outside the walls, lies flat on the floor, or
// sits on a solid piece.
struct ArenaLayout {
    std::string name;
    engine::Vec4 floor{1.f};
    engine::Vec4 floorAlt{1.f};  // the second colour of the floor's tiles
    engine::Vec4 wall{1.f};
    float wallHeight = 3.f;
    std::vector<ArenaPiece> pieces;
    std::vector<ArenaGeneratorCall> generators;  // in drawing order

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
    VanishingFloor vanishing;
};
