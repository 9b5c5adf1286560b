#pragma once

#include <array>
#include <filesystem>
#include <string_view>
#include <vector>

#include "data/ArenaLayout.h"
#include "data/AssetStatus.h"
#include "data/SkyLook.h"

// The arenas of the battle scene, indexed by environment number (0 to Counts::kArenas - 1).
//
// File format (assets/data/arenas.json):
//   { "skies": [ { "name": "Night", "zenith": [r, g, b], "horizon": [...], "ground": [...],
//                  "sunDirection": [x, y, z] (toward the sun, any length), "sunColor": [...],
//                  "sunLight": 0.75, "ambient": 1.5, optional "sunSize", "sunGlow",
//                  "horizonSharpness" }, ... ],
//     "arenas": [ { "name": "Park", "floor": [r, g, b, a], "floorAlt": [...], "wall": [...],
//                   "wallHeight": 1.8, optional "tiles", "stripes", "border", "trim",
//                   "skirting", "wallLight", "pilasterEvery", "outside", "outsideLevel",
//                   "fogStart", "fogEnd",
//                   "pieces": [ { "shape": "box|cylinder|sphere|cone|ring", "at": [x, y, z],
//                                 "size": [x, y, z], "colour": [r, g, b, a], optional "yaw",
//                                 "roll", "solid" (false), "emissive", "shine", "shadow" },
//                               { "generator": "tree rings", "count": 44,
//                                 "colours": [ [r, g, b, a], ... ] }, ... ] }, ... ] }
// Colours are 0..1. A generator entry puts the generator's pieces in its place.
struct ArenaLayoutList {
    static constexpr const char* kFileName = "arenas.json";

    struct Generator {
        std::string_view name;
        int colours;  // how many colours a call gives
    };
    static constexpr std::array<Generator, 3> kGenerators = {
        {{"skyline", 8}, {"tree rings", 3}, {"racking", 4}}};

    std::vector<ArenaLayout> Arenas;
    std::vector<SkyLook> Skies;  // Counts::kSkies of them, by skybox number

    // Loads and checks `file`; on a fault `out` is left untouched.
    static AssetStatus Load(const std::filesystem::path& file, ArenaLayoutList& out);
};
