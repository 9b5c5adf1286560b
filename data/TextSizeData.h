#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "data/AssetStatus.h"

// The text-size steps the settings offer (assets/data/textsize.json), smallest first:
//   "ceiling": 48,
//   "steps": [ { "name": "NORMAL", "scale": 1.0 }, { "name": "LARGE", "scale": 1.25 } ]
// A step multiplies every label's size by its scale, growing none beyond `ceiling` reference
// pixels: titles are already large. The first step is the one a save without a choice is at,
// so it must have scale 1: an existing save looks as it did. Names are unique words in
// capitals; scales grow from 1 to 2.
struct TextSizeData {
    static constexpr const char* kFileName = "textsize.json";
    static constexpr size_t kMaxSteps = 6;

    struct Step {
        std::string name;
        float scale = 1.f;
    };
    int ceiling = 48;
    std::vector<Step> steps{{"NORMAL", 1.f}};

    // The index of the step named `name`; -1 when none is.
    int Find(const std::string& name) const;

    // On a fault `out` is left untouched and the status names the file and the field.
    static AssetStatus Load(const std::filesystem::path& file, TextSizeData& out);
};
