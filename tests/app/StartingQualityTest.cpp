#include <gtest/gtest.h>

#include <array>
#include <string>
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
    std::array<float, QualitySettings::kLevels> frameMs;  // an arena frame at each level, whole
    float bareHighMs;                                     // High without its costly parts
    std::array<float, 3> partMs;  // what each adds: soft shadows, multisampling, per-pixel light
    int expected;
    int features;                       // the costly parts kept
    std::vector<std::string> measured;  // the levels drawn to find out, in order, High's with
                                        // the parts it was drawn with
};

// A frame as the machine of `c` draws it at `level` with the parts in force.
float FrameOf(const PickCase& c, int level) {
    if (level != 2) return c.frameMs[static_cast<size_t>(level)];
    const int f = QualitySettings::features();
    float ms = c.bareHighMs;
    if (f & QualitySettings::kSoftShadows) ms += c.partMs[0];
    if (f & QualitySettings::kMultisampling) ms += c.partMs[1];
    if (f & QualitySettings::kPixelLighting) ms += c.partMs[2];
    return ms;
}

class StartingQualityPick : public ::testing::TestWithParam<PickCase> {
    void TearDown() override { QualitySettings::SetFeatures(QualitySettings::kAllFeatures); }
};

// From the lowest level up: the highest one whose frame keeps within 20 ms, never drawing a
// level past the first that missed, nor one the last frame says would take over 40 ms. High is
// drawn bare first; where it holds so, its parts are added back from the cheapest, each kept
// where it still holds, and only High with every part goes on to Ultra.
TEST_P(StartingQualityPick, MeasuresUpwardAndStopsAtTheFirstThatCannotHold) {
    const PickCase& c = GetParam();
    std::vector<std::string> measured;
    const int level = app::StartingQuality::Pick([&](int l) {
        measured.push_back(l == 2 ? "2/" + std::to_string(QualitySettings::features())
                                  : std::to_string(l));
        return FrameOf(c, l);
    });
    EXPECT_EQ(level, c.expected) << c.machine;
    EXPECT_EQ(QualitySettings::features(), c.features) << c.machine;
    EXPECT_EQ(measured, c.measured) << c.machine;
}

using Drawn = std::vector<std::string>;
INSTANTIATE_TEST_SUITE_P(
    Cases, StartingQualityPick,
    ::testing::Values(
        PickCase{"a real GPU",
                 {1.f, 1.2f, 2.f, 2.5f},
                 1.f,
                 {0.3f, 0.4f, 0.3f},
                 3,
                 7,
                 Drawn{"0", "1", "2/0", "2/4", "2/6", "2/7", "3"}},
        PickCase{"software GL, one core",
                 {7.f, 11.8f, 95.f, 130.f},
                 41.f,
                 {9.f, 12.f, 33.f},
                 1,
                 7,
                 Drawn{"0", "1"}},
        PickCase{"software GL, four cores: High without per-pixel light",
                 {2.f, 4.f, 40.f, 55.f},
                 12.f,
                 {3.f, 4.f, 12.f},
                 2,
                 6,
                 Drawn{"0", "1", "2/0", "2/4", "2/6", "2/7"}},
        PickCase{"multisampling alone too dear",
                 {2.f, 4.f, 40.f, 55.f},
                 12.f,
                 {3.f, 9.f, 4.f},
                 2,
                 5,
                 Drawn{"0", "1", "2/0", "2/4", "2/6", "2/5"}},
        PickCase{"a fast many-core CPU",
                 {0.5f, 0.8f, 15.f, 22.f},
                 5.f,
                 {2.f, 3.f, 5.f},
                 2,
                 7,
                 Drawn{"0", "1", "2/0", "2/4", "2/6", "2/7", "3"}},
        PickCase{"High bare measured and missed",
                 {1.f, 1.5f, 25.f, 30.f},
                 22.f,
                 {1.f, 1.f, 1.f},
                 1,
                 7,
                 Drawn{"0", "1", "2/0"}},
        PickCase{
            "even Low misses", {40.f, 50.f, 300.f, 400.f}, 90.f, {9.f, 9.f, 9.f}, 0, 7, Drawn{"0"}},
        PickCase{"Medium misses",
                 {15.f, 21.f, 150.f, 200.f},
                 40.f,
                 {9.f, 9.f, 9.f},
                 0,
                 7,
                 Drawn{"0", "1"}}));

class StartingQualitySettle : public ::testing::Test {
protected:
    void SetUp() override { engine::Log::SetConsoleEnabled(false); }
    void TearDown() override {
        QualitySettings::SetQualityLevel(2);
        QualitySettings::SetSlowLevels(0);
        QualitySettings::SetFeatures(QualitySettings::kAllFeatures);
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

// High's costly parts that the measure kept are stored with the choice and in force at every
// start after; a save from before they were measured has them all.
TEST_F(StartingQualitySettle, TheCostlyPartsKeptAreStoredAndRestored) {
    const app::StartingQuality::Measure fourCores = [](int level) {
        const int f = QualitySettings::features();
        if (level < 2) return level == 0 ? 2.f : 4.f;
        if (level > 2) return 55.f;
        return 12.f + (f & QualitySettings::kSoftShadows ? 3.f : 0.f) +
               (f & QualitySettings::kMultisampling ? 4.f : 0.f) +
               (f & QualitySettings::kPixelLighting ? 12.f : 0.f);
    };
    EXPECT_EQ(app::StartingQuality::Settle(fourCores), 2);
    EXPECT_EQ(temp.store().GetInt(SaveKeys::QualityFeatures, -1),
              QualitySettings::kSoftShadows | QualitySettings::kMultisampling);
    EXPECT_TRUE(QualitySettings::simpleLighting(2));
    EXPECT_EQ(QualitySettings::msaaSamples(2), 2);

    QualitySettings::SetFeatures(QualitySettings::kAllFeatures);
    temp.Reopen();
    EXPECT_EQ(app::StartingQuality::Settle(fourCores), 2);
    EXPECT_EQ(QualitySettings::features(),
              QualitySettings::kSoftShadows | QualitySettings::kMultisampling);
    temp.store().DeleteKey(SaveKeys::QualityFeatures);
    EXPECT_EQ(app::StartingQuality::Settle(fourCores), 2);
    EXPECT_EQ(QualitySettings::features(), QualitySettings::kAllFeatures);
}

// A part switched off leaves High and Ultra drawing as without it, and Low and Medium as they
// are (they have none of them).
TEST(QualityFeatures, APartSwitchedOffIsLeftOutOfHighAndUltraOnly) {
    struct Case {
        int features;
        bool pixelLight;
        int samples, filter;  // at High
    };
    const Case cases[] = {
        {QualitySettings::kAllFeatures, true, 2, 1},
        {0, false, 0, 0},
        {QualitySettings::kPixelLighting, true, 0, 0},
        {QualitySettings::kMultisampling, false, 2, 0},
        {QualitySettings::kSoftShadows, false, 0, 1},
    };
    for (const Case& c : cases) {
        QualitySettings::SetFeatures(c.features);
        EXPECT_EQ(!QualitySettings::simpleLighting(2), c.pixelLight) << c.features;
        EXPECT_EQ(QualitySettings::msaaSamples(2), c.samples) << c.features;
        EXPECT_EQ(QualitySettings::shadowFilterRadius(2), c.filter) << c.features;
        EXPECT_EQ(QualitySettings::msaaSamples(3) > 0, c.samples > 0) << c.features;
        EXPECT_TRUE(QualitySettings::simpleLighting(1)) << c.features;
        EXPECT_EQ(QualitySettings::shadowFilterRadius(1), 0) << c.features;
        EXPECT_EQ(QualitySettings::shadowMapSize(1), 512) << c.features;
    }
    QualitySettings::SetFeatures(QualitySettings::kAllFeatures);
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
