#include <gtest/gtest.h>

#include "app/StartingQuality.h"
#include "engine/render/QualitySettings.h"
#include "engine/store/SettingsStore.h"

namespace {

struct PickCase {
    int measuredLevel;
    float medianMs;
    int expected;
};

class StartingQualityPick : public ::testing::TestWithParam<PickCase> {};

// The highest level expected to keep a frame within 33 ms, scaled from the level measured.
TEST_P(StartingQualityPick, ChoosesTheHighestLevelWithinBudget) {
    const PickCase& c = GetParam();
    EXPECT_EQ(app::StartingQuality::Pick(c.measuredLevel, c.medianMs), c.expected);
}

INSTANTIATE_TEST_SUITE_P(Cases, StartingQualityPick,
                         ::testing::Values(PickCase{2, 4.f, 3},    // a real GPU
                                           PickCase{2, 30.f, 2},   // just holds High
                                           PickCase{2, 100.f, 1},  // 100/6*1.2 = 20 ms at Medium
                                           PickCase{2, 400.f, 0},  // software GL on one core
                                           PickCase{0, 40.f, 0},   // even Low is over: Low
                                           PickCase{9, 4.f, 3}));  // an out-of-range level

// A stored choice wins and nothing is measured; without one, a headless run keeps the level.
TEST(StartingQualityTest, StoredChoiceIsAppliedAndHeadlessStoresNothing) {
    engine::SettingsStore& store = engine::SettingsStore::Instance();
    store.DeleteKey("Quality");
    engine::QualitySettings::SetQualityLevel(2);
    app::StartingQuality headless(false, 3);
    EXPECT_EQ(engine::QualitySettings::GetQualityLevel(), 2);
    EXPECT_FALSE(store.HasKey("Quality"));
    store.SetInt("Quality", 0);
    app::StartingQuality stored(true, 3);
    EXPECT_EQ(engine::QualitySettings::GetQualityLevel(), 0);
    store.SetInt("Quality", 7);  // out of the table: clamped
    app::StartingQuality clamped(true, 3);
    EXPECT_EQ(engine::QualitySettings::GetQualityLevel(), 3);
    store.DeleteKey("Quality");
    engine::QualitySettings::SetQualityLevel(2);
}

}  // namespace
