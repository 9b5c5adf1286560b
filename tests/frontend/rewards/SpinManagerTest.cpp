/*
 * Drives the spin panel's manager through free spins, paid spins and the cooldown between free
 * ones. Two clocks are in play: stepping frames turns the wheel, while the cooldown follows the
 * wall clock, which stands still until a test moves it. The manager keeps its free-spin flag and
 * the time of the last free spin in the store, so tests that need a certain start write those keys
 * before they call Open. The buttons call the manager, which starts the wheel.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/input/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "frontend/rewards/SpinManager.h"
#include "frontend/rewards/SpinWheel.h"
#include "tests/frontend/rewards/RewardsFixture.h"

using engine::GameObject;

namespace {

// The cooldown is held in milliseconds: 8 h is 28,800,000.
constexpr float kEightHours = 8.f * 3600.f * 1000.f;

// The spin panel: a two-prize wheel, the free and paid buttons wired to the manager, and the
// countdown label. The manager's Start runs on `Open()`.
class SpinManagerTest : public RewardsFixture {
protected:
    SpinManagerTest() {
        panel = &GameObject::Create("spin panel");
        panel->SetActive(false);
        manager = &panel->AddComponent<SpinManager>();
        manager->TimeToOpen = kEightHours;
        manager->_spinPanel = *panel;
        wheel = &GameObject::Create("wheel", &panel->transform()).AddComponent<SpinWheel>();
        QX_Reward p;
        p._name = "100";
        // The prizes pay Xp, not coins, so a change in the coin balance during these tests is the
        // price of a spin.
        p._rewards = {{"Xp", 1, true}};
        wheel->prize = {p, p};
        manager->_spinWheel = *wheel;
        GameObject& free = GameObject::Create("free", &panel->transform());
        free.AddComponent<engine::Button>().onClick.Add([this] { manager->UseFreeSpin(); });
        GameObject& paid = GameObject::Create("paid", &panel->transform());
        paid.AddComponent<engine::Button>().onClick.Add([this] { manager->UsePaidSpin(); });
        manager->FreeSpinBtn = free;
        manager->SpinBtn = paid;
        manager->NeedCoinsNote = GameObject::Create("need coins", &paid.transform());
        manager->timeText =
            GameObject::Create("time", &panel->transform()).AddComponent<engine::Text>();
    }

    // The frame after opening lets the manager start and refresh its buttons and label before a
    // test looks at them.
    void Open() {
        manager->OpenSpinPanel();
        Step();
    }
    bool FreeShown() const { return manager->FreeSpinBtn->activeSelf(); }
    bool PaidShown() const { return manager->SpinBtn->activeSelf(); }
    const std::string& TimeText() const { return manager->timeText->text; }
    // Waits up to 750 frames, or 15 s; the longest turn is 8 turns of 1.5 s, or 12 s. It does not
    // report a wheel that is still turning.
    void Settle() {
        for (int f = 0; f < 750 && wheel->spinning; ++f)
            Step();
    }
    // The key is down for one frame. Its release is fed after that frame, so a test has to step
    // again before a second press can count as new.
    void PressSpace() {
        engine::Input::FeedKey(engine::Key::Space, true);
        Step();
        engine::Input::FeedKey(engine::Key::Space, false);
    }

    GameObject* panel = nullptr;
    SpinManager* manager = nullptr;
    SpinWheel* wheel = nullptr;
};

TEST_F(SpinManagerTest, TheFirstRunHasAFreeSpinThatThenCoolsDownForEightHours) {
    Open();
    EXPECT_TRUE(manager->isSpinPanelOpened);
    EXPECT_TRUE(FreeShown()) << "first run, though the last free spin reads as now";
    EXPECT_FALSE(PaidShown());
    EXPECT_EQ(store().GetInt(SaveKeys::hasFreeSpin), 1);
    EXPECT_EQ(store().GetString(SaveKeys::lastFreeSpinUsed), Start().TicksText());

    manager->UseFreeSpin();
    EXPECT_TRUE(wheel->spinning);
    EXPECT_FALSE(FreeShown());
    EXPECT_TRUE(PaidShown());
    EXPECT_EQ(store().GetInt(SaveKeys::hasFreeSpin), 0);
    Step();
    EXPECT_EQ(TimeText(), "8h 00m 00s");
    Settle();

    // The clock ends up 3 h - 7 min 5 s + 2 h = 4 h 52 min 55 s after the free spin, which leaves
    // 3 h 7 min 5 s of the eight hours.
    Hours(3);
    clock.Advance(-7 * 60 - 5);  // 3 h 7 min 5 s... before it
    Hours(2);
    Step();
    EXPECT_EQ(TimeText(), "3h 07m 05s");
    EXPECT_FALSE(FreeShown());

    // A restart in the cooldown keeps it.
    panel->SetActive(false);
    temp.Reopen();
    GameObject& again = GameObject::Create("spin panel again");
    // This manager has no buttons, label or wheel; it is used just to ask whether the cooldown
    // read back from the store still holds.
    SpinManager& fresh = again.AddComponent<SpinManager>();
    fresh.TimeToOpen = kEightHours;
    Step();
    EXPECT_FALSE(fresh.HasFreeSpin());

    Hours(3);
    clock.Advance(7 * 60 + 5);  // exactly eight hours: not yet more than the cooldown
    EXPECT_FALSE(fresh.HasFreeSpin());
    // The answer is worked out from the wall clock at the call, so no frame is needed between
    // moving the clock and asking.
    clock.Advance(0.01);
    EXPECT_TRUE(fresh.HasFreeSpin());
    panel->SetActive(true);
    Step();
    EXPECT_TRUE(FreeShown()) << "the panel turns the free button back on by itself";
    EXPECT_FALSE(PaidShown());
    // A free spin that is ready shows this fixed text, not the "0h 00m 00s" form of the countdown.
    EXPECT_EQ(TimeText(), "00:00:00");
}

TEST_F(SpinManagerTest, AClockSetBackBeforeTheLastFreeSpinGivesTheSpinAtOnce) {
    Open();
    manager->UseFreeSpin();
    Settle();
    // Six minutes back makes the elapsed time negative; counted plainly, the label would show more
    // than eight hours left.
    Hours(-0.1);
    Step();
    EXPECT_TRUE(FreeShown());
    EXPECT_EQ(TimeText(), "00:00:00") << "no negative countdown";
}

TEST_F(SpinManagerTest, AClockSetForwardByYearsGivesTheSpin) {
    Open();
    manager->UseFreeSpin();
    Settle();
    // Thirty years are about 9.5e11 ms, far more than a 32-bit integer of milliseconds can hold.
    Hours(24 * 365 * 30);
    Step();
    EXPECT_TRUE(FreeShown());
}

TEST_F(SpinManagerTest, ADamagedLastFreeSpinReadsAsUsedNow) {
    // The stored 0 stops this from counting as a first run, which would give a free spin whatever
    // the time says.
    store().SetInt(SaveKeys::hasFreeSpin, 0);
    store().SetString(SaveKeys::lastFreeSpinUsed, "12:30 yesterday");
    engine::LogCapture log;
    Open();
    Step(5);
    // Six frames have run but the text was reported once: the current time is written over it, so
    // later reads succeed.
    EXPECT_EQ(log.Count("'lastFreeSpinUsed'"), 1);
    EXPECT_FALSE(FreeShown());
    EXPECT_EQ(TimeText(), "8h 00m 00s");
    EXPECT_EQ(store().GetString(SaveKeys::lastFreeSpinUsed), Start().TicksText());
}

TEST(SpinTimeText, NeverNegative) {
    // The fraction of a second is cut, not rounded: 5.9 s shows as 05.
    EXPECT_EQ(SpinManager::FormatTimeLeft(3 * 3600 + 7 * 60 + 5.9f), "3h 07m 05s");
    EXPECT_EQ(SpinManager::FormatTimeLeft(59.f), "0h 00m 59s");
    EXPECT_EQ(SpinManager::FormatTimeLeft(-5.f), "0h 00m 00s");
}

TEST_F(SpinManagerTest, ThePaidButtonNeedsAHundredCoinsAndBothRestWhileTurning) {
    store().SetInt(SaveKeys::hasFreeSpin, 0);
    store().SetString(SaveKeys::lastFreeSpinUsed, Start().TicksText());
    store().SetInt(SaveKeys::Coins, 99);
    Open();
    ASSERT_TRUE(PaidShown());
    auto& paid = *manager->SpinBtn->GetComponent<engine::Button>();
    EXPECT_FALSE(paid.interactable);
    EXPECT_TRUE(manager->NeedCoinsNote->activeSelf()) << "the greyed button says why";
    EXPECT_FALSE(paid.Press());
    EXPECT_FALSE(wheel->spinning);

    // The store is changed directly, and the manager notices the new balance within one frame.
    store().SetInt(SaveKeys::Coins, 150);
    Step();
    EXPECT_TRUE(paid.interactable);
    EXPECT_FALSE(manager->NeedCoinsNote->activeSelf());
    EXPECT_TRUE(paid.Press());
    EXPECT_TRUE(wheel->spinning);
    EXPECT_EQ(Coins(), 50);
    Step();
    EXPECT_FALSE(paid.interactable) << "no second spin while the wheel turns";
    EXPECT_TRUE(manager->NeedCoinsNote->activeSelf()) << "50 coins left";
}

TEST_F(SpinManagerTest, SpacePressesTheSpinButtonThatIsShowing) {
    Open();
    ASSERT_TRUE(FreeShown());
    PressSpace();
    EXPECT_TRUE(wheel->spinning);
    EXPECT_EQ(store().GetInt(SaveKeys::hasFreeSpin), 0) << "the free spin was used";
    EXPECT_EQ(Coins(), kCoins);
    Settle();

    // The wall clock has not moved since the free spin, so the cooldown still holds and space
    // reaches the paid button.
    PressSpace();  // now the paid button shows
    EXPECT_TRUE(wheel->spinning);
    EXPECT_EQ(Coins(), kCoins - 100);
    Settle();

    store().SetInt(SaveKeys::Coins, 20);
    // A frame is needed before the press so that the button has gone grey for the 20 coins.
    Step();
    PressSpace();
    EXPECT_FALSE(wheel->spinning) << "space cannot spin for free or unpaid";
}

TEST_F(SpinManagerTest, ClosingThePanelHidesIt) {
    Open();
    manager->CloseSpinPanel();
    EXPECT_FALSE(manager->isSpinPanelOpened);
    EXPECT_FALSE(panel->activeSelf());
}

}  // namespace
