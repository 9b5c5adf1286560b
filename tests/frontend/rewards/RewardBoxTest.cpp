/*
 * Opens a reward box in a menu scene and checks what the player sees and what is stored: the
 * counter's run of values, the labels and the tallies. The fixture builds the box on a hidden
 * panel. Its Open helper shows the panel, sets the type and amount, then steps frames and records
 * the counter until the OK button appears. Type and amount have to be set before the first frame
 * ends, because the box reads its type then.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/Text.h"
#include "frontend/rewards/RewardBox.h"
#include "tests/frontend/rewards/RewardsFixture.h"

using engine::GameObject;

namespace {

// The step shrinks with what is left to count. For 250, the value 140 has 110 left and goes up by
// 20 to 160; with 90 left the step is 10, and at 240, with 10 left, it is 1. The row for 5001
// passes through steps of 1000, 500, 100, 50, 20, 10 and 1.
struct CountCase {
    int amount;
    std::vector<int> shown;
};

// The values the counter must show, worked out by hand from the step rule.
const CountCase kCounts[] = {
    {0, {0}},
    {11, {0, 10, 11}},
    {250, {0,   20,  40,  60,  80,  100, 120, 140, 160, 170, 180, 190, 200, 210,
           220, 230, 240, 241, 242, 243, 244, 245, 246, 247, 248, 249, 250}},
    {5001, {0,    1000, 1500, 2000, 2500, 3000, 3500, 3600, 3700, 3800, 3900, 4000, 4100,
            4150, 4200, 4250, 4300, 4350, 4400, 4450, 4500, 4550, 4570, 4590, 4610, 4630,
            4650, 4670, 4690, 4710, 4730, 4750, 4770, 4790, 4810, 4830, 4850, 4870, 4890,
            4910, 4920, 4930, 4940, 4950, 4960, 4970, 4980, 4990, 5000, 5001}},
};

// A reward box as the daily reward opens it: hidden until shown, with its cards, tally labels,
// highlight and OK button.
class RewardBoxTest : public RewardsFixture, public ::testing::WithParamInterface<CountCase> {
protected:
    RewardBoxTest() {
        panel = &GameObject::Create("reward box");
        // Kept off while the references below are filled in, so that the box first runs with them
        // in place.
        panel->SetActive(false);
        box = &panel->AddComponent<RewardBox>();
        auto child = [&](const char* name) -> GameObject& {
            return GameObject::Create(name, &panel->transform());
        };
        counter = &child("counter").AddComponent<engine::Text>();
        box->cardsFoundText = *counter;
        box->CoinsCard = child("coins card");
        box->XpCard = child("xp card");
        box->CharacterCard = child("character card");
        box->TotalCashText = child("total").AddComponent<engine::Text>();
        box->TotalCashText2 = child("added").AddComponent<engine::Text>();
        box->highlightCash = child("highlight");
        box->OkBtn = child("ok");
    }

    // Shows the box with `amount` coins and records every counter value it shows until OK is
    // offered (or `maxFrames` pass).
    std::vector<int> Open(int amount, RewardBox::RewardType type = RewardBox::RewardType::coins,
                          int maxFrames = 2000) {
        panel->SetActive(true);
        box->mRewardType = type;
        box->Cashtogive = amount;
        std::vector<int> shown;
        // No number reads as this word, so the first value, 0, is recorded too.
        std::string last = "none";
        for (int f = 0; f < maxFrames && !box->OkBtn->activeSelf(); ++f) {
            Step();
            // The counter is read once after each frame: a value that lasts several frames is
            // recorded once, and one replaced within its own frame would be missing from the list.
            if (counter->gameObject().activeSelf() && !counter->text.empty() &&
                counter->text != last) {
                shown.push_back(std::stoi(counter->text));
                last = counter->text;
            }
        }
        return shown;
    }

    GameObject* panel = nullptr;
    RewardBox* box = nullptr;
    engine::Text* counter = nullptr;
};

TEST_P(RewardBoxTest, CountsUpToTheAmountAndPaysItIntoTheBalance) {
    const CountCase& c = GetParam();
    // Two keys that differ only by case: coins is the box's own tally, Coins the balance, which
    // the fixture sets to 1000. An amount of 250 must leave 290 and 1250.
    store().SetInt(SaveKeys::coins, 40);
    const std::vector<int> shown = Open(c.amount);
    EXPECT_EQ(shown, c.shown);
    ASSERT_TRUE(box->OkBtn->activeSelf());
    EXPECT_EQ(Coins(), kCoins + c.amount) << "the coins reach the balance the player spends";
    EXPECT_EQ(store().GetInt(SaveKeys::coins), 40 + c.amount) << "the box keeps its own tally";
    EXPECT_EQ(box->TotalCashText->text, std::to_string(kCoins + c.amount));
    EXPECT_EQ(box->TotalCashText2->text, std::string("+").append(std::to_string(c.amount)));
    EXPECT_TRUE(box->CoinsCard->activeSelf());
    EXPECT_FALSE(box->highlightCash->activeSelf());

    // Saved: a restart keeps both.
    temp.Reopen();
    EXPECT_EQ(store().GetInt(SaveKeys::Coins), kCoins + c.amount);
    EXPECT_EQ(store().GetInt(SaveKeys::coins), 40 + c.amount);
}

INSTANTIATE_TEST_SUITE_P(Amounts, RewardBoxTest, ::testing::ValuesIn(kCounts),
                         [](const auto& info) {
                             // GoogleTest needs unique alphanumeric names here, so two cases with
                             // the same amount would clash.
                             return std::string("Coins").append(std::to_string(info.param.amount));
                         });

// Shares the parameterized fixture but runs without a parameter, so it must not call GetParam.
TEST_F(RewardBoxTest, EachValueStaysUpForAFrameAndTheWaitsAreGameTime) {
    panel->SetActive(true);
    box->Cashtogive = 11;
    Step();  // the box reads its type at the end of this frame
    engine::Time::SetTimeScale(0.f);
    Step(100);
    EXPECT_FALSE(counter->gameObject().activeSelf()) << "a paused game holds the count";
    // With the scale left at 0 the waits would not end and the loop below would run to its limit
    // of 200 frames.
    engine::Time::SetTimeScale(1.f);
    int frames = 0;
    while (!box->OkBtn->activeSelf() && frames < 200) {
        Step();
        ++frames;
    }
    // 0.1 + 0.1 s, three values at a frame each, then 0.1 + 0.1 s: about 23 frames.
    EXPECT_GE(frames, 20);
    EXPECT_LE(frames, 26);
}

TEST_F(RewardBoxTest, ExperienceGoesToItsOwnTallyAndOkHidesTheBox) {
    store().SetInt(SaveKeys::Xp, 5);
    const std::vector<int> shown = Open(11, RewardBox::RewardType::xp);
    EXPECT_EQ(shown, (std::vector<int>{0, 10, 11}));
    EXPECT_TRUE(box->XpCard->activeSelf());
    EXPECT_FALSE(box->CoinsCard->activeSelf());
    EXPECT_EQ(store().GetInt(SaveKeys::Xp), 16);
    EXPECT_EQ(Coins(), kCoins);

    box->OK();
    EXPECT_TRUE(box->Rewarded);
    EXPECT_FALSE(panel->activeSelf());
}

TEST_F(RewardBoxTest, ACardBoxNeverOffersOk) {
    // The frame limit ends this call, since OK does not appear. 300 frames are 6 s, while counting
    // to 5001 takes about 70 frames.
    Open(100, RewardBox::RewardType::card, 300);
    EXPECT_FALSE(box->OkBtn->activeSelf());
    EXPECT_EQ(Coins(), kCoins);
}

}  // namespace
