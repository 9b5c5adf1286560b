#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "battle/InvisiblePlayer.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"

using engine::GameObject;

namespace {

// A player with a torso renderer and one more part, as the character templates make them.
class InvisiblePlayerTest : public ::testing::Test {
protected:
    static constexpr float kDt = 0.02f;

    void SetUp() override {
        engine::Log::SetConsoleEnabled(false);
        InvisiblePlayer::Instance.reset();
    }
    void TearDown() override {
        engine::Time::SetTimeScale(1.f);
        InvisiblePlayer::Instance.reset();
    }

    InvisiblePlayer& Build(bool withRenderer = true, bool withDefault = true,
                           bool withInvisible = true) {
        rt.BeginBuild();
        GameObject& root = GameObject::Create("player");
        GameObject& model = GameObject::Create("Model", &root.transform());
        GameObject& torso = GameObject::Create("torso", &model.transform());
        torsoRenderer = &torso.AddComponent<engine::MeshRenderer>(engine::Mesh::Box(), authored);
        GameObject& arm = GameObject::Create("arm", &model.transform());
        armRenderer = &arm.AddComponent<engine::MeshRenderer>(engine::Mesh::Capsule(), sleeve);
        inv = &root.AddComponent<InvisiblePlayer>();
        if (withRenderer) inv->playerRenderer = torsoRenderer;
        if (withDefault) inv->defaultMaterial = normal;
        if (withInvisible) inv->invisibleMaterial = ghost;
        inv->lookRoot = model;
        rt.EndBuild();
        rt.StepFrame(kDt);  // Start
        return *inv;
    }

    bool LooksInvisible() const { return torsoRenderer->material == ghost; }

    // Steps to `t` seconds after the first press, which happens at time 0.
    void RunTo(double t) {
        while (engine::Time::time() - t0 < t - 1e-6)
            rt.StepFrame(kDt);
    }

    engine::Runtime rt{std::make_unique<engine::ManualClock>()};
    std::shared_ptr<engine::Material> authored = engine::Material::Create({0.2f, 0.2f, 0.4f, 1.f});
    std::shared_ptr<engine::Material> normal = engine::Material::Create({0.1f, 0.1f, 0.3f, 1.f});
    std::shared_ptr<engine::Material> ghost = engine::Material::Create({0.5f, 0.7f, 1.f, 0.2f});
    std::shared_ptr<engine::Material> sleeve = engine::Material::Create({0.9f, 0.1f, 0.1f, 1.f});
    engine::MeshRenderer* torsoRenderer = nullptr;
    engine::MeshRenderer* armRenderer = nullptr;
    InvisiblePlayer* inv = nullptr;
    double t0 = 0.0;
};

TEST_F(InvisiblePlayerTest, PutsOnTheNormalLookAndRegistersBeforeTheFirstFrame) {
    Build();
    EXPECT_EQ(InvisiblePlayer::Instance.get(), inv);
    EXPECT_EQ(torsoRenderer->material, normal);
    EXPECT_TRUE(inv->enabled());
    EXPECT_TRUE(inv->isVisible);
    EXPECT_FALSE(inv->isInVisible);
}

struct Sample {
    double at;
    bool invisible;
};
struct TimelineCase {
    const char* name;
    std::vector<double> presses;
    std::vector<Sample> samples;
};

class InvisibilityTimelineTest : public InvisiblePlayerTest,
                                 public ::testing::WithParamInterface<TimelineCase> {};

// Each press flips the toggle; every press's 8-second routine puts the normal look back when it
// ends, even if a later press made the player invisible again in the meantime.
TEST_P(InvisibilityTimelineTest, LookAndFlagFollowThePresses) {
    const TimelineCase& c = GetParam();
    Build();
    t0 = engine::Time::time();
    size_t nextPress = 0, nextSample = 0;
    while (nextSample < c.samples.size()) {
        const double pressAt = nextPress < c.presses.size() ? c.presses[nextPress] : 1e9;
        const Sample& s = c.samples[nextSample];
        if (pressAt <= s.at) {
            RunTo(pressAt);
            inv->Invisibility();
            ++nextPress;
            continue;
        }
        RunTo(s.at);
        EXPECT_EQ(inv->isInVisible, s.invisible) << "at " << s.at << " s";
        EXPECT_EQ(LooksInvisible(), s.invisible) << "at " << s.at << " s";
        // The other parts follow the torso, each with its own colour seen through.
        const auto& arm = armRenderer->material;
        if (s.invisible) {
            EXPECT_NE(arm, sleeve);
            EXPECT_FLOAT_EQ(arm->color.a, ghost->color.a);
            EXPECT_FLOAT_EQ(arm->color.r, sleeve->color.r);
        } else {
            EXPECT_EQ(arm, sleeve) << "at " << s.at << " s";
        }
        ++nextSample;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Presses, InvisibilityTimelineTest,
    ::testing::Values(
        // A second press during the invisibility ends it; the first routine's end changes
        // nothing visible.
        TimelineCase{
            "At0And3",
            {0.0, 3.0},
            {{0.1, true}, {2.9, true}, {3.1, false}, {7.9, false}, {8.1, false}, {10.0, false}}},
        // After a full invisibility the next press only flips the toggle back; the one after
        // that makes the player invisible again.
        TimelineCase{"At0And10ThenAgain",
                     {0.0, 10.0, 12.0},
                     {{7.9, true},
                      {8.1, false},
                      {10.1, false},
                      {11.9, false},
                      {12.1, true},
                      {19.9, true},
                      {20.1, false}}},
        // The first routine's end at 8 s cuts the third press's invisibility short; that
        // routine's own end at 13 s changes nothing visible.
        TimelineCase{"At0And3And5",
                     {0.0, 3.0, 5.0},
                     {{2.9, true},
                      {3.1, false},
                      {4.9, false},
                      {5.1, true},
                      {7.9, true},
                      {8.1, false},
                      {12.9, false},
                      {13.1, false}}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(InvisiblePlayerTest, InvisibilityLastsEightSecondsOfGameTime) {
    Build();
    inv->Invisibility();
    rt.StepFrames(100, kDt);  // 2 s
    engine::Time::SetTimeScale(0.f);
    rt.StepFrames(500, kDt);  // 10 s of real time while paused
    EXPECT_TRUE(inv->isInVisible);
    engine::Time::SetTimeScale(1.f);
    rt.StepFrames(290, kDt);  // 7.8 s of game time in all
    EXPECT_TRUE(inv->isInVisible);
    rt.StepFrames(20, kDt);
    EXPECT_FALSE(inv->isInVisible);
}

struct MissingCase {
    const char* name;
    bool renderer, normalLook, ghostLook;
    std::vector<std::string> errors;
};

class InvisibleMissingTest : public InvisiblePlayerTest,
                             public ::testing::WithParamInterface<MissingCase> {};

// Every missing reference is reported, in the authored order, and the component switches off.
TEST_P(InvisibleMissingTest, ReportsEachMissingReferenceAndDisablesItself) {
    const MissingCase& c = GetParam();
    engine::LogCapture log;
    Build(c.renderer, c.normalLook, c.ghostLook);
    std::vector<std::string> errors;
    for (const auto& line : log.lines())
        if (line.level == engine::LogLevel::Error) errors.push_back(line.text);
    EXPECT_EQ(errors, c.errors);
    EXPECT_FALSE(inv->enabled());
    EXPECT_EQ(InvisiblePlayer::Instance.get(), inv);
    // The renderer, when there is one, still gets the normal look (none if that is missing).
    if (c.renderer) {
        EXPECT_EQ(torsoRenderer->material, c.normalLook ? normal : nullptr);
    }
}

INSTANTIATE_TEST_SUITE_P(
    References, InvisibleMissingTest,
    ::testing::Values(
        MissingCase{"NoRenderer", false, true, true, {"Player renderer not assigned!"}},
        MissingCase{"NoDefault", true, false, true, {"Default material not assigned!"}},
        MissingCase{"NoInvisible", true, true, false, {"Invisible material not assigned!"}},
        MissingCase{"Nothing",
                    false,
                    false,
                    false,
                    {"Player renderer not assigned!", "Default material not assigned!",
                     "Invisible material not assigned!"}}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
