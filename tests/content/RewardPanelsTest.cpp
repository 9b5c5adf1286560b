/*
 * Builds the spin and daily reward panels from the shipped data and uses them as a player would,
 * by pressing named buttons and stepping frames. The fixture loads both data files and makes the
 * menu canvas under which each test builds its panel. Expected names and amounts are read from the
 * same data, so changing a prize does not break the tests. The checks tie what is shown to what is
 * paid: the slice under the pointer, the prize text and the coin balance.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "content/menu/DailyRewardPanel.h"
#include "content/menu/SpinPanel.h"
#include "data/Assets.h"
#include "data/DailyRewardData.h"
#include "data/SpinWheelData.h"
#include "engine/core/Random.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "frontend/rewards/DailyReward.h"
#include "frontend/rewards/DailyRewardManager.h"
#include "frontend/rewards/RewardBox.h"
#include "frontend/rewards/SpinManager.h"
#include "frontend/rewards/SpinWheel.h"
#include "tests/frontend/rewards/RewardsFixture.h"

using engine::GameObject;
using engine::RectTransform;

namespace {

// The shipped spin and daily panels on a menu canvas.
class RewardPanelsTest : public RewardsFixture {
protected:
    // EXPECT is used because gtest's ASSERT macros cannot be used in a constructor. A failed load
    // is recorded, but the test body still runs.
    RewardPanelsTest() {
        EXPECT_TRUE(
            SpinWheelData::Load(Assets::DataFile(SpinWheelData::kFileName), wheelData).ok());
        EXPECT_TRUE(
            DailyRewardData::Load(Assets::DataFile(DailyRewardData::kFileName), dailyData).ok());
        RectTransform& canvas = RectTransform::Create("menu", nullptr);
        canvas.gameObject().AddComponent<engine::Canvas>();
        place = &canvas.transform();
    }
    // Goes through the active scene's objects and takes the first with this name that also has a
    // Button, so a label of the same name is passed over. Names must be unique among buttons for a
    // test to press the right one.
    static engine::Button& Named(const char* name) {
        for (GameObject* go : engine::Runtime::Get().activeScene().objects())
            if (go->name == name && go->GetComponent<engine::Button>())
                return *go->GetComponent<engine::Button>();
        ADD_FAILURE() << "no button " << name;
        // A reference must refer to something. After the failure is recorded, this spare button
        // lets the caller go on without a crash.
        static engine::Button none;
        return none;
    }

    // The day's highlight shows its caption `label` ("today" or "next").
    static bool Says(const DailyRewardManager& daily, int day, const char* label) {
        // Looking at the whole hierarchy means that a caption under a hidden highlight does not
        // count as shown. A missing caption counts as not shown too.
        const engine::Transform* caption = daily._dailyRewards[day]->hint->transform().Find(label);
        return caption && caption->gameObject().activeInHierarchy();
    }

    SpinWheelData wheelData;
    DailyRewardData dailyData;
    engine::Transform* place = nullptr;
};

// The slice that rests under the pointer at rotation i x anglePerItem is the one showing prize
// i: the wheel's look agrees with the rule it pays by.
TEST_F(RewardPanelsTest, TheSliceUnderThePointerIsTheOneThatPays) {
    SpinManager& spin = content::menu::BuildSpinPanelInto(*place, wheelData);
    spin.OpenSpinPanel();
    Step();
    SpinWheel& wheel = *spin._spinWheel;
    // The loop indexes texts by prize number, so the two lists must have the same length.
    ASSERT_EQ(wheel._rewardTexts.size(), wheelData.prize.size());
    auto* wheelRt = wheel.GetComponent<RectTransform>();
    for (size_t i = 0; i < wheelData.prize.size(); ++i) {
        EXPECT_EQ(wheel._rewardTexts[i]->text, wheelData.prize[i]._name);
        // The wheel is turned by hand here, without a spin, so every prize can be checked and
        // chance plays no part.
        wheel.transform().SetLocalEulerAngles({0.f, 0.f, i * wheel.anglePerItem});
        const engine::Vec2 hub = wheelRt->canvasRect().center();
        const engine::Vec2 label =
            wheel._rewardTexts[i]->GetComponent<RectTransform>()->canvasRect().center();
        EXPECT_NEAR(label.x, hub.x, 1.f) << "prize " << i;
        // The x check alone would also accept a slice at the very bottom. Being more than 100
        // above the hub settles that it is at the top.
        EXPECT_GT(label.y, hub.y + 100.f) << "prize " << i << " points up, at the pointer";
    }
}

TEST_F(RewardPanelsTest, TheFreeSpinButtonSpinsAndThePrizePanelCollects) {
    SpinManager& spin = content::menu::BuildSpinPanelInto(*place, wheelData);
    spin.OpenSpinPanel();
    Step();
    // Seeded right before the press, so random numbers used while building the panel do not affect
    // the spin.
    engine::Random::Seed(5);
    ASSERT_TRUE(Named("free spin").Press());
    SpinWheel& wheel = *spin._spinWheel;
    EXPECT_TRUE(wheel.spinning);
    Step();
    // Using the free spin swaps it for the other spin button and starts the wait, shown as a full
    // 8 hours.
    EXPECT_FALSE(spin.FreeSpinBtn->activeSelf());
    EXPECT_TRUE(spin.SpinBtn->activeSelf());
    EXPECT_EQ(spin.timeText->text, "8h 00m 00s");
    // The frame limit stops a wheel that never comes to rest from hanging the run; the assertion
    // after it then fails.
    for (int f = 0; f < 800 && wheel.spinning; ++f)
        Step();
    ASSERT_TRUE(wheel.rewardPanel->activeSelf());
    // itemNumber is the index of the prize drawn, so the panel must show that prize's name.
    EXPECT_EQ(wheel.rewardPaneltext->text, wheelData.prize[wheel.itemNumber]._name);
    ASSERT_TRUE(Named("collect prize").Press());
    EXPECT_FALSE(wheel.rewardPanel->activeSelf());
    ASSERT_TRUE(Named("close spin").Press());
    EXPECT_FALSE(spin.isSpinPanelOpened);
}

TEST_F(RewardPanelsTest, ClaimingTheFirstDayCountsItsCoinsIntoTheBalance) {
    DailyRewardManager& daily = content::menu::BuildDailyRewardPanelInto(*place, dailyData);
    Step();
    // The claim button must be there first, as the press further down depends on it.
    ASSERT_TRUE(daily.ClaimBtn->activeSelf());
    EXPECT_EQ(daily._dailyRewards[0]->dayText->text, "DAY 1");
    EXPECT_TRUE(daily._dailyRewards[0]->hint->activeSelf());
    EXPECT_TRUE(Says(daily, 0, "today"));
    EXPECT_FALSE(Says(daily, 0, "next"));
    // Lists are counted from 0, so index 6 is day 7, still locked on the first day.
    EXPECT_TRUE(daily._dailyRewards[6]->xlock->activeSelf());
    ASSERT_TRUE(Named("claim daily").Press());
    RewardBox& box = *daily._Rewardbox;
    EXPECT_TRUE(box.gameObject().activeInHierarchy());
    // The box plays its reveal over many frames and shows its OK button at the end. The limit of
    // 2000 keeps a stuck reveal from looping for ever.
    for (int f = 0; f < 2000 && !box.OkBtn->activeSelf(); ++f)
        Step();
    // The balance must rise by exactly the first day's reward, and the box must show the same
    // number. Coins counted in over several frames could otherwise lose or double a part.
    EXPECT_EQ(Coins(), kCoins + dailyData.rewardCount[0]);
    EXPECT_EQ(box.cardsFoundText->text, std::to_string(dailyData.rewardCount[0]));
    // Once claimed, the button gives way to the remaining time, so the day cannot be claimed again
    // from here.
    EXPECT_FALSE(daily.ClaimBtn->activeSelf());
    EXPECT_TRUE(daily.reaminigTime->activeSelf());
    EXPECT_TRUE(daily._dailyRewards[0]->tickmark->activeSelf()) << "claimed, waiting for day 2";
    // Day 2 is highlighted as the next one, not as today's: it opens in 24 hours.
    EXPECT_TRUE(daily._dailyRewards[1]->hint->activeSelf());
    EXPECT_TRUE(Says(daily, 1, "next"));
    EXPECT_FALSE(Says(daily, 1, "today"));
    ASSERT_TRUE(Named("reward box ok").Press());
    EXPECT_FALSE(box.gameObject().activeSelf());
}

}  // namespace
