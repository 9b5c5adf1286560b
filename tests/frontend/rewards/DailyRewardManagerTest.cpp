/*
 * Drives the daily reward panel against a real settings store and a wall clock that moves only on
 * request. A test writes the last claim into the save, opens the panel, then compares the
 * available day, the cells' looks, the stored streak, and the claim button or countdown. The save
 * has to be filled before Open(), since the panel is built inactive and its manager starts from
 * what it finds there. A table covers how the day and the age of a claim combine; the other tests
 * follow a claim through the reward box, through a restart in mid-payment, and past day seven.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "engine/ui/Outline.h"
#include "engine/ui/Text.h"
#include "frontend/rewards/DailyReward.h"
#include "frontend/rewards/DailyRewardManager.h"
#include "frontend/rewards/PendingReward.h"
#include "frontend/rewards/RewardBox.h"
#include "tests/frontend/rewards/RewardsFixture.h"

using engine::GameObject;

namespace {

// Read from which one of a cell's three marker objects is active: hint for Available, tickmark for
// Claimed, xlock for Locked.
enum class Look { Available, Claimed, Locked };

// The daily panel: seven cells paying 100, 200, ... 700, the claim button, the remaining-time
// display and a reward box.
class DailyRewardTest : public RewardsFixture {
protected:
    // The panel is switched off before its manager is added, so cells, button, texts and reward
    // box are all wired by the time Open() turns it on.
    DailyRewardTest() {
        panel = &GameObject::Create("daily panel");
        panel->SetActive(false);
        manager = &panel->AddComponent<DailyRewardManager>();
        for (int d = 0; d < DailyRewardManager::kDays; ++d) {
            GameObject& go = GameObject::Create("day", &panel->transform());
            // The outline sits on the cell's own object and is assigned to no field; the outline
            // test finds it there with GetComponent.
            go.AddComponent<engine::Outline>();
            DailyReward& cell = go.AddComponent<DailyReward>();
            cell.id = d;
            // Ids count from zero and amounts from 100, so cell 0 pays 100 and cell 2 pays 300.
            cell.rewardCount = 100 * (d + 1);
            cell.dayText = GameObject::Create("day", &go.transform()).AddComponent<engine::Text>();
            cell.rewardText =
                GameObject::Create("amount", &go.transform()).AddComponent<engine::Text>();
            cell.xlock = GameObject::Create("lock", &go.transform());
            cell.hint = GameObject::Create("hint", &go.transform());
            cell.tickmark = GameObject::Create("tick", &go.transform());
            manager->_dailyRewards.emplace_back(cell);
        }
        manager->ClaimBtn = GameObject::Create("claim", &panel->transform());
        manager->reaminigTime = GameObject::Create("remaining", &panel->transform());
        manager->TimeRemainingText = GameObject::Create("time", &manager->reaminigTime->transform())
                                         .AddComponent<engine::Text>();
        // Stands outside the panel and starts hidden; that it becomes active is how the tests see
        // that a claim reached it.
        GameObject& boxGo = GameObject::Create("reward box");
        boxGo.SetActive(false);
        box = &boxGo.AddComponent<RewardBox>();
        box->OkBtn = GameObject::Create("ok", &boxGo.transform());
        manager->_Rewardbox = *box;
    }

    // A claim of `day` stored `hoursAgo` hours before the clock's present.
    void Claimed(int day, double hoursAgo) {
        // Counts back from Start(), not from a clock that has been moved, so call it before
        // Hours(). 26 hours ago is stored as 2026/03/09 10:00:00; a negative value puts the claim
        // in the future.
        store().SetInt(SaveKeys::lastReward, day);
        store().SetString(SaveKeys::lastRewardTime, Start().AddSeconds(-hoursAgo * 3600).Text());
    }
    void Open() {
        // The frame after activation lets the manager run once before a test reads its state.
        panel->SetActive(true);
        Step();
    }
    Look LookOf(int d) const {
        const DailyReward& c = *manager->_dailyRewards[d];
        // The three flags add up as 0 or 1 each, so a sum of 1 means exactly one marker is on.
        // EXPECT is used because an ASSERT cannot return from a function that yields a value.
        EXPECT_EQ(c.xlock->activeSelf() + c.hint->activeSelf() + c.tickmark->activeSelf(), 1)
            << "day " << d << " shows exactly one look";
        if (c.hint->activeSelf()) return Look::Available;
        return c.tickmark->activeSelf() ? Look::Claimed : Look::Locked;
    }
    bool ClaimShown() const { return manager->ClaimBtn->activeSelf(); }

    GameObject* panel = nullptr;
    DailyRewardManager* manager = nullptr;
    RewardBox* box = nullptr;
};

struct DayCase {
    const char* name;
    std::optional<int> claimedDay;  // none: never claimed
    double hoursAgo;
    int available;
    // What the save holds after opening, before any claim: -1 once a streak has lapsed, otherwise
    // the day as it was stored, even an unusable one.
    int storedLastReward;
    std::string text;  // empty: the claim button shows
};

class DailyTable : public DailyRewardTest, public ::testing::WithParamInterface<DayCase> {};

TEST_P(DailyTable, AvailableDayStoredStreakAndButtonOrText) {
    const DayCase& c = GetParam();
    if (c.claimedDay) Claimed(*c.claimedDay, c.hoursAgo);
    Open();
    EXPECT_EQ(manager->availableReward, c.available);
    // The fallback of 99 tells a missing key from a stored -1, so the first start must really
    // write its -1.
    EXPECT_EQ(store().GetInt(SaveKeys::lastReward, 99), c.storedLastReward);
    EXPECT_EQ(ClaimShown(), c.text.empty());
    EXPECT_EQ(manager->reaminigTime->activeSelf(), !c.text.empty());
    if (!c.text.empty()) {
        EXPECT_EQ(manager->TimeRemainingText->text, c.text);
    }
    for (int d = 0; d < DailyRewardManager::kDays; ++d) {
        // With day 4 available, cells 0 to 3 are claimed and 5 and 6 locked. With day 0 available
        // no cell is claimed, which is how a new cycle looks.
        const Look want = d == c.available  ? Look::Available
                          : d < c.available ? Look::Claimed
                                            : Look::Locked;
        EXPECT_EQ(LookOf(d), want) << "day " << d;
    }
}

// After day 3, 30 hours keep the streak and offer day 4, while 50 hours break it and offer day 0.
// Day 6 is followed by day 0 with its stored 6 kept. Ten hours leave 14 to wait, and exactly 24
// hours already show the button.
INSTANTIATE_TEST_SUITE_P(
    Claims, DailyTable,
    ::testing::Values(DayCase{"FirstStart", std::nullopt, 0, 0, -1, ""},
                      DayCase{"Day3Then30Hours", 3, 30, 4, 3, ""},
                      DayCase{"Day3Then50Hours", 3, 50, 0, -1, ""},
                      DayCase{"Day6Then25Hours", 6, 25, 0, 6, ""},
                      DayCase{"Day2Then10Hours", 2, 10, 3, 2, "14 H 00 m 00 s "},
                      DayCase{"Day2Then23h59m59s", 2, 23 + 59 / 60.0 + 59 / 3600.0, 3, 2,
                              "00 H 00 m 01 s "},
                      DayCase{"Day2ThenExactly24Hours", 2, 24, 3, 2, ""},
                      // A claim "in the future" counts as made now: the wait starts again.
                      DayCase{"ClockSetBack2Hours", 2, -2, 3, 2, "24 H 00 m 00 s "},
                      DayCase{"ClockSetBack3Days", 2, -72, 3, 2, "24 H 00 m 00 s "},
                      DayCase{"ClockForwardByYears", 4, 24 * 365 * 5, 0, -1, ""},
                      DayCase{"DamagedDayReadsAsMinusOne", 42, 30, 0, 42, ""},
                      DayCase{"NegativeDayReadsAsMinusOne", -9, 30, 0, -9, ""}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(DailyRewardTest, CellsShowTheirDayAndAmountAndTheClaimableOneIsOutlinedYellow) {
    Open();
    const DailyReward& first = *manager->_dailyRewards[0];
    const DailyReward& last = *manager->_dailyRewards[6];
    EXPECT_EQ(first.dayText->text, "DAY 1");
    EXPECT_EQ(first.rewardText->text, "+100");
    EXPECT_EQ(last.dayText->text, "DAY 7");
    // On a first start cell 0 is the claimable one, so it carries the yellow, wider outline and
    // the last cell keeps the plain white one.
    auto* outline = first.GetComponent<engine::Outline>();
    EXPECT_EQ(outline->effectColor, engine::Vec4(1.f, 235.f / 255.f, 4.f / 255.f, 1.f));
    EXPECT_EQ(outline->effectDistance, engine::Vec2(-3.f, -3.f));
    auto* plain = last.GetComponent<engine::Outline>();
    EXPECT_EQ(plain->effectColor, engine::Vec4(1.f));
    EXPECT_EQ(plain->effectDistance, engine::Vec2(-2.f, -2.f));
}

TEST_F(DailyRewardTest, AClaimPaysTheDayThroughTheRewardBoxAndStartsTheWait) {
    Claimed(1, 26);
    Open();
    ASSERT_EQ(manager->availableReward, 2);
    manager->Claim();
    EXPECT_TRUE(box->gameObject().activeSelf());
    EXPECT_EQ(box->mRewardType, RewardBox::RewardType::coins);
    EXPECT_EQ(box->Cashtogive, 300);
    // Day and time are stored by Claim() itself, before the box has counted up a single frame.
    EXPECT_EQ(store().GetInt(SaveKeys::lastReward), 2);
    EXPECT_EQ(store().GetString(SaveKeys::lastRewardTime), "2026/03/10 12:00:00");
    // At most 500 frames of 0.02 s, ten seconds, for the count-up; the OK button marks its end,
    // and the coins are checked after that.
    for (int f = 0; f < 500 && !box->OkBtn->activeSelf(); ++f)
        Step();
    EXPECT_TRUE(box->OkBtn->activeSelf());
    EXPECT_EQ(Coins(), kCoins + 300);
    EXPECT_FALSE(ClaimShown());
    EXPECT_EQ(manager->TimeRemainingText->text, "24 H 00 m 00 s ");

    // The wait counts down while the panel is open, and the next day comes by itself.
    temp.Reopen();
    // The same manager stays open across the reopened store, so it has to notice the end of the
    // wait without being started again.
    Hours(24);
    Step();
    EXPECT_TRUE(ClaimShown());
    EXPECT_EQ(manager->availableReward, 3);
    EXPECT_EQ(LookOf(2), Look::Claimed);
    EXPECT_EQ(LookOf(3), Look::Available);
}

// A clock set back before the last claim: the claim is taken as made now (logged once), the
// 24 hours run from there, and the claim button comes when they are over.
TEST_F(DailyRewardTest, AClockSetBackStartsTheWaitAgainFromNow) {
    // Stores 2026/03/13 12:00:00, three days ahead of the clock.
    Claimed(2, -72);
    engine::LogCapture log;
    Open();
    // Ten more frames would repeat the log line if it were written per frame; the count below
    // allows one.
    Step(10);
    EXPECT_FALSE(ClaimShown());
    EXPECT_EQ(store().GetString(SaveKeys::lastRewardTime), "2026/03/10 12:00:00");
    EXPECT_EQ(log.Count("before the last daily claim"), 1);
    Hours(12);
    Step();
    EXPECT_EQ(manager->TimeRemainingText->text, "12 H 00 m 00 s ");
    Hours(12);
    Step();
    EXPECT_TRUE(ClaimShown()) << "the countdown reached zero with its button";
    EXPECT_EQ(manager->availableReward, 3);
}

// The parameter is the number of frames between the claim and the cut.
class CutClaim : public DailyRewardTest, public ::testing::WithParamInterface<int> {};

// Whenever the game dies after a claim (frames into the box's count-up), the save holds the
// claim and its coins together; the next start pays the coins.
TEST_P(CutClaim, LeavesTheClaimAndItsCoinsTogether) {
    Claimed(1, 26);
    Open();
    manager->Claim();
    Step(GetParam());
    ASSERT_FALSE(box->OkBtn->activeSelf()) << "still counting";
    EXPECT_FALSE(store().IsDirty()) << "what a kill leaves is all on disk";
    EXPECT_EQ(store().GetString(SaveKeys::lastRewardTime), "2026/03/10 12:00:00");
    // One line per key to raise: paying it takes Coins from 1000 to 1300 and the separate coins
    // key from nothing to 300.
    EXPECT_EQ(store().GetString(SaveKeys::PendingRewardBox), "Coins+300\ncoins+300");
    EXPECT_EQ(Coins(), kCoins);

    temp.Reopen();
    // Stands for the next start. The pending entry goes away with the payment, so a further start
    // finds nothing to pay.
    PendingReward::PayLeftOver();
    EXPECT_EQ(Coins(), kCoins + 300);
    EXPECT_EQ(store().GetInt(SaveKeys::coins), 300);
    EXPECT_FALSE(store().HasKey(SaveKeys::PendingRewardBox));
}

// The longest cut is 20 frames, 0.4 s; a larger value must still fall inside the count-up, or the
// assertion on the OK button stops the test.
INSTANTIATE_TEST_SUITE_P(Frames, CutClaim, ::testing::Values(0, 1, 5, 12, 20));

TEST_F(DailyRewardTest, ADamagedClaimTimeReadsAsNeverClaimedAndIsLoggedOnce) {
    store().SetInt(SaveKeys::lastReward, 3);
    // Not in the year-first form the manager writes. The stored day 3 is valid, yet without a
    // readable time it does not count, and day 0 is offered.
    store().SetString(SaveKeys::lastRewardTime, "10.03.2026 12:00");
    engine::LogCapture log;
    Open();
    Step(10);
    EXPECT_TRUE(ClaimShown());
    EXPECT_EQ(manager->availableReward, 0);
    EXPECT_EQ(log.Count("'lastRewardTime'"), 1);
    manager->Claim();
    EXPECT_EQ(store().GetString(SaveKeys::lastRewardTime), "2026/03/10 12:00:00");
    EXPECT_EQ(store().GetInt(SaveKeys::lastReward), 0);
}

TEST_F(DailyRewardTest, AfterDaySevenTheCycleStartsAgain) {
    // A claim of day 5 made right now; 24.5 hours later day 6 is due, and as long again after
    // claiming that one, day 0.
    Claimed(5, 0);
    Open();
    Hours(24.5);
    Step();
    ASSERT_EQ(manager->availableReward, 6);
    manager->Claim();
    Hours(24.5);
    Step();
    EXPECT_EQ(manager->availableReward, 0);
    EXPECT_TRUE(ClaimShown());
}

}  // namespace
