/*
 * Checks how two scene set-up components switch GameObjects on and off in their first frame, one
 * from a list of mode entries and the other from the selected level id. Each test fills the
 * component's fields before its single StepFrame, because the assertions read the active flags
 * which that frame leaves behind.
 */
#include <gtest/gtest.h>

#include "battle/ModeManager.h"
#include "battle/Modes.h"
#include "data/AppController.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"

using namespace engine;

namespace {

class ModeSetupTest : public ::testing::Test {
protected:
    // The id is static and outlives the runtime, so a level chosen by one case would otherwise
    // reach the next test.
    void TearDown() override { AppController::SelectedLevelId = 0; }
    Runtime rt{std::make_unique<ManualClock>()};
};

TEST_F(ModeSetupTest, OnlyTheFirstOneVsOneEntryIsSwitchedOff) {
    using M = ModeManager::_mode;
    GameObject& a = GameObject::Create("a");
    GameObject& b = GameObject::Create("b");
    GameObject& c = GameObject::Create("c");
    auto& mm = GameObject::Create("modes").AddComponent<ModeManager>();
    mm.Mode = M::_Touchdown;  // overridden: only one against one is played
    // Two entries share _1v1: b going off while c stays on shows that only the first match is
    // acted on.
    mm.ModeObjs = {{M::_2v2, a}, {M::_1v1, b}, {M::_1v1, c}};
    rt.StepFrame(0.02f);
    EXPECT_EQ(mm.Mode, M::_1v1);
    EXPECT_TRUE(a.activeSelf());
    EXPECT_FALSE(b.activeSelf());
    EXPECT_TRUE(c.activeSelf());
}

class ModesLevelTest : public ModeSetupTest, public ::testing::WithParamInterface<int> {};

TEST_P(ModesLevelTest, SwitchesOnTheSelectedLevelOnly) {
    AppController::SelectedLevelId = GetParam();
    std::vector<GameObject*> levels;
    auto& modes = GameObject::Create("mode root").AddComponent<Modes>();
    for (int i = 0; i < 6; ++i) {
        levels.push_back(&GameObject::Create("level", &modes.transform()));
        // Starting switched off, a level found active must have been switched on by the component.
        levels.back()->SetActive(false);
        modes.Levels.push_back(*levels.back());
    }
    rt.StepFrame(0.02f);
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(levels[i]->activeSelf(), i == GetParam()) << "level " << i;
}

INSTANTIATE_TEST_SUITE_P(Ids, ModesLevelTest, ::testing::Values(0, 5));

}  // namespace
