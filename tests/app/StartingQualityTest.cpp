#include <gtest/gtest.h>

#include <array>
#include <vector>

#include "app/StartingQuality.h"
#include "data/SaveKeys.h"
#include "engine/core/Log.h"
#include "engine/render/QualitySettings.h"
#include "tests/engine/render/RenderFixture.h"
#include "tests/support/TempStore.h"

namespace {

using engine::QualitySettings;

struct PickCase {
    const char* machine;
    std::array<float, QualitySettings::kLevels> frameMs;  // an arena frame at each level
    int expected;
    std::vector<int> measured;  // the levels drawn to find out, in order
};

class StartingQualityPick : public ::testing::TestWithParam<PickCase> {};

// From the lowest level up: the highest one whose frame keeps within 20 ms, never drawing a
// level past the first that missed, nor one the last frame says would take over 40 ms.
TEST_P(StartingQualityPick, MeasuresUpwardAndStopsAtTheFirstThatCannotHold) {
    const PickCase& c = GetParam();
    std::vector<int> measured;
    const int level = app::StartingQuality::Pick([&](int l) {
        measured.push_back(l);
        return c.frameMs[static_cast<size_t>(l)];
    });
    EXPECT_EQ(level, c.expected) << c.machine;
    EXPECT_EQ(measured, c.measured) << c.machine;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, StartingQualityPick,
    ::testing::Values(PickCase{"a real GPU", {1.f, 1.2f, 2.f, 2.5f}, 3, {0, 1, 2, 3}},
                      PickCase{"software GL, one core", {7.f, 11.8f, 95.f, 130.f}, 1, {0, 1}},
                      PickCase{"a fast many-core CPU", {0.5f, 0.8f, 15.f, 22.f}, 2, {0, 1, 2, 3}},
                      PickCase{"High measured and missed", {1.f, 1.5f, 25.f, 30.f}, 1, {0, 1, 2}},
                      PickCase{"even Low misses", {40.f, 50.f, 300.f, 400.f}, 0, {0}},
                      PickCase{"Medium misses", {15.f, 21.f, 150.f, 200.f}, 0, {0, 1}}));

class StartingQualitySettle : public ::testing::Test {
protected:
    void SetUp() override { engine::Log::SetConsoleEnabled(false); }
    void TearDown() override {
        QualitySettings::SetQualityLevel(2);
        QualitySettings::SetSlowLevels(0);
    }
    TempStore temp;
};

// A stored choice is applied as it is and nothing is drawn to second-guess it; without one,
// the measured level becomes the choice; with nothing to measure with (headless) the level
// stays as it was and nothing is stored, so headless runs replay the same.
TEST_F(StartingQualitySettle, AStoredChoiceIsKeptAndAMeasuredOneStored) {
    int draws = 0;
    const app::StartingQuality::Measure slow = [&](int) {
        ++draws;
        return 100.f;
    };
    QualitySettings::SetQualityLevel(2);
    EXPECT_EQ(app::StartingQuality::Settle({}), 2);
    EXPECT_FALSE(temp.store().HasKey(SaveKeys::Quality));

    EXPECT_EQ(app::StartingQuality::Settle(slow), 0);
    EXPECT_EQ(draws, 1);
    EXPECT_EQ(temp.store().GetInt(SaveKeys::Quality, -1), 0);
    // Every level above the one picked is slow here, and the settings are told so.
    EXPECT_EQ(temp.store().GetInt(SaveKeys::QualitySlow, -1), 0b1110);
    EXPECT_FALSE(QualitySettings::slowHere(0));
    EXPECT_TRUE(QualitySettings::slowHere(2));
    QualitySettings::SetSlowLevels(0);

    temp.store().SetInt(SaveKeys::Quality, 3);  // the player's choice in the settings
    temp.store().Save();
    temp.Reopen();
    QualitySettings::SetQualityLevel(1);
    EXPECT_EQ(app::StartingQuality::Settle(slow), 3);
    EXPECT_EQ(draws, 1) << "a stored choice is never measured over";
    EXPECT_TRUE(QualitySettings::slowHere(3)) << "what the first measure found is kept";
    temp.store().SetInt(SaveKeys::Quality, 7);  // out of the table: clamped
    EXPECT_EQ(app::StartingQuality::Settle(slow), 3);
}

using StartingQualityProbe = RenderFixture;

// The probe really draws: a dressed arena, unseen, at the level asked, leaving the level in
// force as it was; the higher level costs more.
TEST_F(StartingQualityProbe, DrawsTheArenaAtTheLevelAskedAndPutsTheLevelBack) {
    REQUIRE_GL();
    engine::Log::SetConsoleEnabled(false);
    QualitySettings::SetQualityLevel(1);
    const app::StartingQuality::Measure probe =
        app::StartingQuality::ArenaProbe(*runtime, *renderer, 9);
    const float low = probe(0);
    EXPECT_EQ(runtime->activeScene().buildIndex(), 9);
    EXPECT_GT(renderer->stats().objects, 20) << "an arena's pieces, not an empty frame";
    const float ultra = probe(3);
    EXPECT_GT(low, 0.f);
    EXPECT_GT(ultra, low) << "full size, lit per pixel and smoothed costs more than Low";
    EXPECT_EQ(QualitySettings::GetQualityLevel(), 1);
}

}  // namespace
