#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "data/AssetStatus.h"
#include "data/Counts.h"
#include "engine/core/Math.h"

// What level selection shows of its maps and chapters, as authored in
// assets/data/levelselect.json:
//
//   { "maps": [ { "name": "First Steps", "colour": [0.3, 0.7, 0.3, 1] }, ... five maps ],
//     "chapters": [ { "name": "Warm-up", "firstPage": 0 }, ... ] }
//
// A chapter's firstPage is the page of the level list it opens on. Chapters open at fixed
// progress thresholds (9, 19, 29), and a map has 25 levels, so at most three can ever open: a
// fourth is refused.
struct LevelSelectData {
    static constexpr const char* kFileName = "levelselect.json";
    static constexpr int kMaps = Counts::kMaps;
    static constexpr int kMaxChapters = 3;
    static constexpr int kPages = 5;

    struct Map {
        std::string name;
        engine::Vec4 colour{1.f};
    };
    struct Chapter {
        std::string name;
        int firstPage = 0;
    };
    std::vector<Map> maps;
    std::vector<Chapter> chapters;

    // On a fault `out` is left untouched.
    static AssetStatus Load(const std::filesystem::path& file, LevelSelectData& out);
};
