/*
 * Checks the player's choice of text size: the shipped steps, the effect of a step on a label, how
 * the choice survives a restart, and how a faulty steps file is refused. The fixture loads the
 * steps, hands them to TextSize and only then reads the save, since a saved name means something
 * only against a list of steps. The list in use and the text scale are static, shared with other
 * tests, so teardown withdraws the list. The last test needs no fixture and loads small JSON files
 * of its own.
 */
#include "frontend/settings/TextSize.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "data/Assets.h"
#include "data/SaveKeys.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Font.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"
#include "tests/support/MissingSetup.h"
#include "tests/support/TempFolder.h"
#include "tests/support/TempStore.h"

namespace {

class TextSizeTest : public ::testing::Test {
protected:
    void SetUp() override {
        const AssetStatus status =
            TextSizeData::Load(Assets::DataFile(TextSizeData::kFileName), steps);
        // A fatal failure here makes GoogleTest skip the test body, so no test runs on an empty
        // list.
        ASSERT_TRUE(status.ok()) << status.error;
        TextSize::Use(&steps);
        TextSize::Load();
    }
    // TextSize was given the address of a member that dies with the fixture, so it must let go of
    // it here.
    void TearDown() override { TextSize::Use(nullptr); }  // one step: scale 1 for the others

    TextSizeData steps;
    TempStore temp;
    engine::Runtime rt{std::make_unique<engine::ManualClock>()};
};

// The shipped steps start at the size a save has always had and grow from there.
TEST_F(TextSizeTest, TheShippedStepsStartAtTheAuthoredSize) {
    // The tests index steps 0 and 1 and expect the last step to be larger than step 1, which takes
    // at least three.
    ASSERT_GE(steps.steps.size(), 3u);
    EXPECT_EQ(steps.steps[0].name, "NORMAL");
    EXPECT_EQ(steps.steps[0].scale, 1.f);
    EXPECT_EQ(TextSize::Current(), 0);
    EXPECT_EQ(engine::Text::Scale(), 1.f);
    EXPECT_FALSE(temp.store().HasKey(SaveKeys::TextSize)) << "opening the game writes nothing";
}

// A step is kept by name, in force at once on a label already laid out, and in force again at
// the next start; the ends hold.
TEST_F(TextSizeTest, AStepGrowsALaidOutLabelAndIsKeptForTheNextStart) {
    if (!engine::Font::Get().ok()) SKIP_OR_FAIL_WITHOUT("the DejaVu fonts are not installed");
    engine::UiSystem::SetScreenSize({1920.f, 1080.f});
    auto& canvas = engine::GameObject::Create("canvas").AddComponent<engine::Canvas>();
    // This rt is the label's rectangle and hides the fixture's runtime for the rest of the test.
    auto& rt = engine::RectTransform::Create("label", &canvas.transform());
    rt.Place({0.5f, 0.5f}, {0.f, 0.f}, {800.f, 200.f});
    auto& label = rt.gameObject().AddComponent<engine::Text>("click to edit", 30);
    label.bestFit = true;
    EXPECT_EQ(label.EffectiveFontSize(), 30);

    EXPECT_EQ(TextSize::Step(+1), 1);
    EXPECT_EQ(temp.store().GetString(SaveKeys::TextSize), "LARGE");
    // Rounded to the nearest whole size; a scale of 1.25, for instance, would turn 30 into 37.5
    // and then 38.
    EXPECT_EQ(label.EffectiveFontSize(), int(std::lround(30 * steps.steps[1].scale)));
    // Five more steps from index 1 reach the end of a list of up to seven entries; a longer one
    // would need more.
    for (int i = 0; i < 5; ++i)
        TextSize::Step(+1);
    EXPECT_EQ(TextSize::Current(), int(steps.steps.size()) - 1);
    EXPECT_EQ(temp.store().GetString(SaveKeys::TextSize), steps.steps.back().name);
    const int largest = label.EffectiveFontSize();
    EXPECT_GT(largest, int(std::lround(30 * steps.steps[1].scale)));

    temp.Crash();  // the step was saved the moment it was made
    // Puts the scale in memory back to 1, so the large size seen after Load can only come from the
    // save.
    engine::Text::SetScale(1.f);
    EXPECT_EQ(TextSize::Load(), int(steps.steps.size()) - 1);
    EXPECT_EQ(label.EffectiveFontSize(), largest);

    for (int i = 0; i < 9; ++i)
        TextSize::Step(-1);
    EXPECT_EQ(TextSize::Current(), 0);
    EXPECT_EQ(temp.store().GetString(SaveKeys::TextSize), "NORMAL");
    EXPECT_EQ(label.EffectiveFontSize(), 30);
}

// A saved name the steps do not hold (or of another type) is read as the first step, with a
// warning, and stays in the save untouched until the player steps.
TEST_F(TextSizeTest, AnUnknownSavedNameReadsAsTheFirstStep) {
    engine::LogCapture log;
    for (const char* bad : {"HUGE", "", "large"}) {
        // Each round first loads a valid larger step. Otherwise index 0 and scale 1 could simply
        // be left over from the setup.
        temp.store().SetString(SaveKeys::TextSize, "LARGEST");
        TextSize::Load();
        ASSERT_EQ(TextSize::Name(), "LARGEST");
        temp.store().SetString(SaveKeys::TextSize, bad);
        EXPECT_EQ(TextSize::Load(), 0) << bad;
        EXPECT_EQ(engine::Text::Scale(), 1.f) << bad;
        EXPECT_EQ(temp.store().GetString(SaveKeys::TextSize), bad);
    }
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "TextSize"));
}

TEST(BadTextSizes, OneLineNamesTheFileAndTheField) {
    TempFolder dir;
    const auto file = dir.path() / "textsize.json";
    // The messages count steps from 1, so the second entry is "step 2". The first scale must be
    // exactly 1 and a later one larger than the one before it, so 1 followed by 1 is refused.
    const struct {
        std::string json, expected;
    } cases[] = {
        {R"({"steps":[{"name":"NORMAL","scale":1}]})", "field 'ceiling' is missing"},
        {R"({"ceiling":48,"steps":[]})", "holds no step"},
        {R"({"ceiling":48,"steps":[{"name":"NORMAL","scale":1.2}]})",
         "step 1: field 'scale' must be 1"},
        {R"({"ceiling":48,"steps":[{"name":"NORMAL","scale":1},{"name":"BIG","scale":1}]})",
         "step 2: field 'scale' must be larger"},
        {R"({"ceiling":48,"steps":[{"name":"NORMAL","scale":1},{"name":"NORMAL","scale":1.5}]})",
         "step 2: field 'name' repeats"},
        {R"({"ceiling":48,"steps":[{"name":"Normal","scale":1}]})", "step 1: field 'name'"},
        {R"({"ceiling":48,"steps":[{"name":"NORMAL","scale":1},{"name":"BIG","scale":9}]})",
         "step 2: field 'scale' is 9"},
        {R"({"ceiling":2,"steps":[{"name":"NORMAL","scale":1}]})", "field 'ceiling' is 2"},
    };
    for (const auto& c : cases) {
        // The temporary stream closes at the end of the statement, so the text is on disk before
        // Load reads it, and opening it again empties the previous case.
        std::ofstream(file) << c.json;
        TextSizeData data;
        // A marker that no case holds in its JSON, to show that a failed Load leaves the caller's
        // data alone.
        data.ceiling = 7;
        const AssetStatus status = TextSizeData::Load(file, data);
        ASSERT_FALSE(status.ok()) << c.json;
        // rfind from position 0 can match only at the very start, so the message has to begin with
        // the file's path.
        EXPECT_EQ(status.error.rfind(file.string() + ": ", 0), 0u) << status.error;
        EXPECT_NE(status.error.find(c.expected), std::string::npos) << status.error;
        EXPECT_EQ(data.ceiling, 7) << "a bad file changes nothing";
    }
}

}  // namespace
