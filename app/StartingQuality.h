#pragma once

#include <vector>

#include "engine/core/System.h"

namespace app {

// Sets the graphics quality level at start: the stored choice ("Quality") when there is one;
// otherwise, in a window, a quick measure of the first battle frames picks the highest level
// expected to hold 30 frames a second, and stores it as the choice. Headless runs keep the
// default and store nothing, so they stay reproducible.
class StartingQuality : public engine::System {
public:
    StartingQuality(bool windowed, int battleScene);
    void EndFrame() override;

    // The level for frames measured at `measuredLevel` taking `medianMs`.
    static int Pick(int measuredLevel, float medianMs);

private:
    bool measuring_ = false;
    int battleScene_;
    int framesSeen_ = 0;
    std::vector<float> frameMs_;
};

}  // namespace app
