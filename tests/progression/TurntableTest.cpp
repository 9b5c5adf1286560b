#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "progression/Turntable.h"

using engine::GameObject;

namespace {

constexpr float kDt = 1.f / 60.f;

// The stage spot of the roster: whatever time has passed, the model on show faces the viewer
// (a turn under 90 degrees either way), and a model newly put on it starts square on.
class TurntableTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Log::SetConsoleEnabled(false);
        rt.BeginBuild();
        spot = &GameObject::Create("spot");
        table = &spot->AddComponent<Turntable>();
        model = &GameObject::Create("model 0", &spot->transform());
        rt.EndBuild();
    }
    void TearDown() override { engine::Time::SetTimeScale(1.f); }

    // The widest turn seen over `seconds`.
    float WidestTurn(float seconds) {
        float widest = 0.f;
        for (int f = 0; f < static_cast<int>(seconds / kDt); ++f) {
            rt.StepFrame(kDt);
            widest = std::max(widest, std::abs(table->yaw()));
        }
        return widest;
    }

    engine::Runtime rt{std::make_unique<engine::ManualClock>()};
    GameObject* spot = nullptr;
    Turntable* table = nullptr;
    GameObject* model = nullptr;
};

TEST_F(TurntableTest, TheModelTurnsToShowItsSidesButNeverItsBack) {
    const float widest = WidestTurn(60.f);
    EXPECT_LE(widest, table->degrees + 1e-3f);
    EXPECT_LT(table->degrees, 90.f);
    EXPECT_GT(widest, table->degrees * 0.95f) << "it does turn";
}

TEST_F(TurntableTest, ANewModelStartsFacingTheViewer) {
    WidestTurn(2.3f);
    ASSERT_GT(std::abs(table->yaw()), 10.f);
    engine::Destroy(*model);
    GameObject::Create("model 1", &spot->transform());
    rt.StepFrame(kDt);
    EXPECT_FLOAT_EQ(table->yaw(), 0.f);
    rt.StepFrame(kDt);
    EXPECT_GT(std::abs(table->yaw()), 0.f) << "and turns on from there";
}

TEST_F(TurntableTest, PausedItStandsStill) {
    WidestTurn(1.f);
    const float before = table->yaw();
    engine::Time::SetTimeScale(0.f);
    WidestTurn(1.f);
    EXPECT_FLOAT_EQ(table->yaw(), before);
}

}  // namespace
