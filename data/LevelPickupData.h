#pragma once

#include <string_view>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/core/Math.h"

class JsonReader;

// What a level puts in its arena besides the fighters: power-ups, pickups, weapons, ball
// launchers and the boundary that ends the battle for a player who leaves the arena. Read
// from the optional "pickups" object of a level in assets/data/levels.json:
//
//   "pickups": {
//     "speedOrbs": [[x, y, z], ...],
//     "coins":     [[x, y, z], ...],
//     "boxes":     [{ "position": [x, y, z], "yaw": deg }, ...],
//     "weapons":   [{ "type": "Gun" | "Hammer", "position": [x, y, z] }, ...],
//     "launchers": [{ "position": [x, y, z], "yaw": deg, "force": newtons }, ...],
//     "boundary":  { "half": metres, "bottom": metres }
//   }
//
// Every list may be left out (empty). A level without "pickups", or without "boundary", still
// gets the boundary with the default size: every arena has one. Positions are world metres
// (y up, the floor at 0), yaw is degrees about the vertical from +Z toward +X.
struct LevelPickupData {
    struct Placement {
        engine::Vec3 position{0.f};
        float yaw = 0.f;
    };
    struct Weapon {
        bool gun = true;  // else a hammer
        engine::Vec3 position{0.f};
    };
    struct Launcher {
        engine::Vec3 position{0.f};
        float yaw = 0.f;
        float force = 1400.f;  // newtons over one physics step, along the cannon
    };
    struct Boundary {
        float half = 26.f;    // the trigger ring starts this far from the middle on x and z
        float bottom = -3.f;  // and the trigger floor lies this far below the arena's floor
    };

    std::vector<engine::Vec3> speedOrbs;
    std::vector<engine::Vec3> coins;
    std::vector<Placement> boxes;
    std::vector<Weapon> weapons;
    std::vector<Launcher> launchers;
    Boundary boundary;

    bool empty() const {
        return speedOrbs.empty() && coins.empty() && boxes.empty() && weapons.empty() &&
               launchers.empty();
    }

    // Reads the "pickups" field of one level entry (absent: `out` keeps its defaults). A fault
    // goes to `reader`, naming the level (`where`) and the field.
    static void Read(JsonReader& reader, const nlohmann::json& levelEntry, std::string_view where,
                     LevelPickupData& out);
};
