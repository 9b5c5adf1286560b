#pragma once

#include <array>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "data/AssetStatus.h"
#include "engine/core/Math.h"

// The wearables of the shop as authored in assets/data/wearables.json: caps, glasses and
// gloves, in that order (the type number t of the save keys), one to ten items each. An item has
// the name the player reads, its price in coins and its look: a named low-poly generator with
// two colours.
//
//   { "Caps": [ { "name": "Baseball Cap", "Price": 400, "look": "Baseball",
//                 "colour": "#d83a3a", "trim": "#f4f4f4" }, ... ],
//     "Glasses": [ ... ], "Gloves": [ ... ] }
struct WearablesData {
    static constexpr const char* kFileName = "wearables.json";
    static constexpr int kTypeCount = 3;
    // The shop keeps a stored worn index of at most 9, so a type holds at most ten items.
    static constexpr int kMaxItems = 10;
    static constexpr std::array<std::string_view, kTypeCount> kTypeNames = {"Caps", "Glasses",
                                                                            "Gloves"};

    struct Item {
        std::string name;
        int Price = 0;
        std::string look;
        engine::Vec3 colour{1.f};
        engine::Vec3 trim{1.f};
    };

    std::array<std::vector<Item>, kTypeCount> types;

    // True when `look` names a generator for items of type t; empty accepts every look (tests).
    using LookCheck = std::function<bool(int t, std::string_view look)>;

    // Loads and checks `file`; on a fault `out` is left untouched.
    static AssetStatus Load(const std::filesystem::path& file, WearablesData& out,
                            const LookCheck& knownLook = {});
};
