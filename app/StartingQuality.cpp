#include "app/StartingQuality.h"

#include <algorithm>
#include <cstdio>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/render/QualitySettings.h"
#include "frontend/settings/QualityChoice.h"

namespace app {

namespace {
constexpr int kWarmupFrames = 10;  // shaders compile and buffers fill on the first frames
constexpr int kMeasuredFrames = 20;
constexpr float kBudgetMs = 33.f;
// What a frame costs at each level relative to the lowest, in a windowed battle on software GL
// using every core (Mesa llvmpipe, F3 medians); on a real GPU the measured frame is short and
// the top level wins anyway.
constexpr float kRelativeCost[engine::QualitySettings::kLevels] = {1.f, 1.2f, 6.f, 9.f};
}  // namespace

StartingQuality::StartingQuality(bool windowed, int battleScene) : battleScene_(battleScene) {
    if (QualityChoice::HasChoice()) {
        QualityChoice::Restore();
        return;
    }
    measuring_ = windowed;
}

int StartingQuality::Pick(int measuredLevel, float medianMs) {
    using engine::QualitySettings;
    measuredLevel = std::clamp(measuredLevel, 0, QualitySettings::kLevels - 1);
    const float unit = medianMs / kRelativeCost[measuredLevel];
    int best = 0;
    for (int level = 0; level < QualitySettings::kLevels; ++level)
        if (unit * kRelativeCost[level] <= kBudgetMs) best = level;
    return best;
}

void StartingQuality::EndFrame() {
    if (!measuring_) return;
    if (QualityChoice::HasChoice()) {  // the player chose a level in the settings first
        measuring_ = false;
        return;
    }
    engine::Runtime& rt = engine::Runtime::Get();
    if (rt.activeScene().buildIndex() != battleScene_) {
        framesSeen_ = 0;
        frameMs_.clear();
        return;
    }
    if (++framesSeen_ <= kWarmupFrames) return;
    frameMs_.push_back(engine::Time::unscaledDeltaTime() * 1000.f);
    if (static_cast<int>(frameMs_.size()) < kMeasuredFrames) return;
    measuring_ = false;
    std::nth_element(frameMs_.begin(), frameMs_.begin() + kMeasuredFrames / 2, frameMs_.end());
    const float median = frameMs_[kMeasuredFrames / 2];
    const int measured = engine::QualitySettings::GetQualityLevel();
    const int level = Pick(measured, median);
    QualityChoice::Choose(level);
    char line[160];
    std::snprintf(line, sizeof line, "quality: %s picked (first battle frames took %.1f ms at %s)",
                  engine::QualitySettings::Name(level), median,
                  engine::QualitySettings::Name(measured));
    engine::Log::Info(line);
}

}  // namespace app
