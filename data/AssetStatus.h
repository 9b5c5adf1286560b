#pragma once

#include <string>

// The outcome of loading a data asset: ok, or one line naming the file and the fault, which the
// program prints before refusing to start.
struct AssetStatus {
    std::string error;

    bool ok() const { return error.empty(); }
    static AssetStatus Ok() { return {}; }
    static AssetStatus Fail(std::string line) { return {std::move(line)}; }
};
