/*
 * Plays the spin panel on a canvas with real buttons, a stored free-spin state and a movable wall
 * clock. The save keeps whether a free spin is there and the tick count of the last one; tests
 * that need another starting state write it before Open(), when the manager starts. Turning the
 * wheel takes frames and the cooldown takes wall-clock time, so Settle() and Hours() work
 * independently of each other. A landed wheel raises the prize panel, which covers the buttons
 * until Collect() hides it. Further tests reopen or crash the store to see what had reached the
 * disk.
 */
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <string>

#include "engine/input/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"
#include "frontend/rewards/SpinManager.h"
#include "frontend/rewards/SpinWheel.h"
#include "tests/frontend/rewards/RewardsFixture.h"

using engine::GameObject;

namespace {

// In milliseconds, the unit of TimeToOpen: 28,800,000, which a float still holds exactly.
constexpr float kEightHours = 8.f * 3600.f * 1000.f;

// The spin panel on a canvas: a two-prize wheel, the free and paid buttons wired to the
// manager, the countdown label and the prize panel over them all, hidden. The manager's Start
// runs on `Open()`.
class SpinManagerTest : public RewardsFixture {
protected:
    SpinManagerTest() {
        engine::UiSystem::Install(rt);
        engine::RectTransform& canvas = engine::RectTransform::Create("canvas", nullptr);
        canvas.gameObject().AddComponent<engine::Canvas>();
        engine::RectTransform& panelRt =
            engine::RectTransform::Create("spin panel", &canvas.transform());
        panelRt.Stretch();
        panel = &panelRt.gameObject();
        // Off before the manager is added, so its buttons, wheel and texts are in place when
        // Open() starts it.
        panel->SetActive(false);
        manager = &panel->AddComponent<SpinManager>();
        manager->TimeToOpen = kEightHours;
        manager->_spinPanel = *panel;
        wheel = &GameObject::Create("wheel", &panel->transform()).AddComponent<SpinWheel>();
        QX_Reward p;
        p._name = "100";
        // Pays Xp and not coins, so a change in the coin balance during a test comes from the
        // price of a spin.
        p._rewards = {{"Xp", 1, true}};
        // Two equal prizes: the result is the same wherever the wheel stops.
        wheel->prize = {p, p};
        manager->_spinWheel = *wheel;
        // Free and paid buttons share one spot, since the manager shows one of them at a time.
        GameObject& free = Button("free", {400.f, 30.f});
        free.GetComponent<engine::Button>()->onClick.Add([this] { manager->UseFreeSpin(); });
        GameObject& paid = Button("paid", {400.f, 30.f});
        paid.GetComponent<engine::Button>()->onClick.Add([this] { manager->UsePaidSpin(); });
        manager->FreeSpinBtn = free;
        manager->SpinBtn = paid;
        // A child of the paid button, so it disappears with it.
        manager->NeedCoinsNote = GameObject::Create("need coins", &paid.transform());
        manager->timeText =
            GameObject::Create("time", &panel->transform()).AddComponent<engine::Text>();
        // Over everything, as the game's "YOU WON" panel is.
        engine::RectTransform& prizeRt =
            engine::RectTransform::Create("prize", &panel->transform());
        // Stretched over the panel and created after the buttons, so it lies on top of them; the
        // test with Space behind the prize panel depends on that.
        prizeRt.Stretch();
        prizeRt.gameObject().AddComponent<engine::Image>(engine::Vec4(0.f, 0.f, 0.f, 0.7f));
        prizeRt.gameObject().SetActive(false);
        wheel->rewardPanel = prizeRt.gameObject();
    }
    GameObject& Button(const std::string& name, engine::Vec2 at) {
        // This rt is the button's rectangle and hides the fixture's runtime of the same name
        // inside this function.
        engine::RectTransform& rt = engine::RectTransform::Create(name, &panel->transform());
        rt.Place({0.5f, 0.5f}, at, {480.f, 140.f});
        rt.gameObject().AddComponent<engine::Image>(engine::Vec4(1.f));
        rt.gameObject().AddComponent<engine::Button>();
        return rt.gameObject();
    }

    // The frame after opening lets the manager start and set buttons and label before a test looks
    // at them.
    void Open() {
        manager->OpenSpinPanel();
        Step();
    }
    bool FreeShown() const { return manager->FreeSpinBtn->activeSelf(); }
    bool PaidShown() const { return manager->SpinBtn->activeSelf(); }
    const std::string& TimeText() const { return manager->timeText->text; }
    void Settle() {
        // Waits at most 750 frames, 15 seconds, and stops as soon as the wheel does. The wall
        // clock stays put, so a turn takes nothing off the cooldown.
        for (int f = 0; f < 750 && wheel->spinning; ++f)
            Step();
    }
    // COLLECT on the prize panel.
    void Collect() { wheel->rewardPanel->SetActive(false); }
    // Holds the key down for one frame, in which the press takes effect; the release is fed after
    // it.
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
    // The first start writes both keys: a free spin is there, and the time of the last one is set
    // to now.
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

    // Net move is 3 h less 7 min 5 s plus 2 h, or 4 h 52 min 55 s, which leaves 3 h 07 m 05 s of
    // the eight. The step back stays later than the spin itself, so it does not restart the
    // cooldown.
    Hours(3);
    clock.Advance(-7 * 60 - 5);  // 3 h 7 min 5 s... before it
    Hours(2);
    Step();
    EXPECT_EQ(TimeText(), "3h 07m 05s");
    EXPECT_FALSE(FreeShown());

    // A restart in the cooldown keeps it.
    panel->SetActive(false);
    temp.Reopen();
    // A second manager on its own object stands for the restarted game and has to get the cooldown
    // from the save. It has no buttons, so it is asked through HasFreeSpin() alone.
    GameObject& again = GameObject::Create("spin panel again");
    SpinManager& fresh = again.AddComponent<SpinManager>();
    fresh.TimeToOpen = kEightHours;
    Step();
    EXPECT_FALSE(fresh.HasFreeSpin());

    // With 3 h 7 min 5 s left, this goes to a hundredth of a second before the end, where the spin
    // must still be refused.
    Hours(3);
    clock.Advance(7 * 60 + 4.99);
    EXPECT_FALSE(fresh.HasFreeSpin());
    clock.Advance(0.01);  // exactly eight hours: the countdown is done, and so the spin is there
    EXPECT_TRUE(fresh.HasFreeSpin());
    panel->SetActive(true);
    Step();
    EXPECT_TRUE(FreeShown()) << "the panel turns the free button back on by itself";
    EXPECT_FALSE(PaidShown());
    // Once the wait is over the label changes to this fixed text, which has a different form from
    // the countdown.
    EXPECT_EQ(TimeText(), "00:00:00");
}

// A clock set back before the last free spin: that spin counts as used now and the cooldown
// starts again, however often the clock goes back; the countdown is never at zero without
// the free button.
// Using the free spin is on disk when the call returns: a kill straight after cannot give it
// back early.
TEST_F(SpinManagerTest, TheUsedFreeSpinIsOnDiskAtOnce) {
    Open();
    // An hour on, so the stored time of the spin differs from the one the first start wrote.
    Hours(1);
    manager->UseFreeSpin();
    temp.Crash();
    EXPECT_EQ(store().GetString(SaveKeys::lastFreeSpinUsed), Start().AddSeconds(3600).TicksText());
    // The fallback of 1 makes a missing key fail the check as well.
    EXPECT_EQ(store().GetInt(SaveKeys::hasFreeSpin, 1), 0);
}

TEST_F(SpinManagerTest, AClockSetBackRestartsTheCooldownInsteadOfGivingTheSpin) {
    Open();
    manager->UseFreeSpin();
    Settle();
    engine::LogCapture log;
    // Each round goes an hour back before the time the previous round stored, so the cooldown has
    // to restart from the new present three times, with one log line for them all.
    for (int back = 0; back < 3; ++back) {
        Hours(-1);
        Step();
        EXPECT_FALSE(FreeShown()) << "set back " << back + 1 << " times";
        EXPECT_EQ(TimeText(), "8h 00m 00s");
    }
    EXPECT_EQ(log.Count("before the last free spin"), 1) << "logged once";
    EXPECT_EQ(store().GetString(SaveKeys::lastFreeSpinUsed), engine::WallClock::Now().TicksText());
    Hours(8);
    // Half a second short of the end; the label rounds up to one second and does not show zero
    // without the button.
    clock.Advance(-0.5);
    Step();
    EXPECT_FALSE(FreeShown());
    EXPECT_EQ(TimeText(), "0h 00m 01s");
    clock.Advance(0.5);
    Step();
    EXPECT_TRUE(FreeShown());
    temp.Reopen();
    // The last free spin still reads as exactly eight hours ago, the moment the final set-back
    // restarted the wait.
    EXPECT_EQ(store().GetString(SaveKeys::lastFreeSpinUsed),
              (engine::WallClock::Now().AddSeconds(-8 * 3600.0)).TicksText())
        << "the restarted cooldown is kept";
}

TEST_F(SpinManagerTest, AClockSetForwardByYearsGivesTheSpin) {
    Open();
    manager->UseFreeSpin();
    Settle();
    // Thirty years are about 9.5e11 ms, far more than a 32-bit count of milliseconds holds, and
    // must still read as a finished wait.
    Hours(24 * 365 * 30);
    Step();
    EXPECT_TRUE(FreeShown());
}

TEST_F(SpinManagerTest, ADamagedLastFreeSpinReadsAsUsedNow) {
    // The stored flag must be 0, or the panel would offer a free spin whatever the time says.
    store().SetInt(SaveKeys::hasFreeSpin, 0);
    store().SetString(SaveKeys::lastFreeSpinUsed, "12:30 yesterday");
    engine::LogCapture log;
    Open();
    // Six frames have run by now, so a message written per frame would be counted more than once.
    Step(5);
    EXPECT_EQ(log.Count("'lastFreeSpinUsed'"), 1);
    EXPECT_FALSE(FreeShown());
    EXPECT_EQ(TimeText(), "8h 00m 00s");
    EXPECT_EQ(store().GetString(SaveKeys::lastFreeSpinUsed), Start().TicksText());
}

// The last free spin as an integer (as sqlite3 writes a bare number) is the same tick count:
// the cooldown goes on, and nothing reads as damaged.
TEST_F(SpinManagerTest, ALastFreeSpinStoredAsAnIntegerIsTheSameTicks) {
    const engine::DateTime used = Start().AddSeconds(-3600.0);
    store().SetInt(SaveKeys::hasFreeSpin, 0);
    temp.Reopen();
    // The store lets go of the file before sqlite opens it directly, and takes it back only after
    // that connection is closed.
    engine::SettingsStore::Instance().Close();
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open((temp.dir() / "save.db").c_str(), &db), SQLITE_OK);
    // The tick count goes in without quotes, as a number and not as the text the manager writes.
    const std::string sql =
        "INSERT OR REPLACE INTO settings VALUES ('lastFreeSpinUsed', " + used.TicksText() + ");";
    ASSERT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr), SQLITE_OK);
    sqlite3_close(db);
    temp.Reopen();
    engine::LogCapture log;
    Open();
    EXPECT_EQ(manager->lastFreeSpinUsed, static_cast<std::uint64_t>(used.Ticks()));
    EXPECT_EQ(log.Count("'lastFreeSpinUsed'"), 0);
    EXPECT_FALSE(FreeShown());
    // The spin was used one hour before the clock's present, so seven of the eight hours remain.
    EXPECT_EQ(TimeText(), "7h 00m 00s");

    // A 32-bit integer is read as ticks too, rather than as damage.
    store().SetInt(SaveKeys::lastFreeSpinUsed, 12345);
    // A second manager reads the changed value from the save at its own start.
    GameObject& again = GameObject::Create("spin panel again");
    SpinManager& fresh = again.AddComponent<SpinManager>();
    fresh.TimeToOpen = kEightHours;
    Step();
    EXPECT_EQ(fresh.lastFreeSpinUsed, 12345u);
    EXPECT_EQ(log.Count("'lastFreeSpinUsed'"), 0);
}

// Part seconds round up, so 4.1 s left shows as 5 and 0.2 s as 1; negative time shows as zero.
TEST(SpinTimeText, NeverNegative) {
    EXPECT_EQ(SpinManager::FormatTimeLeft(3 * 3600 + 7 * 60 + 5.f), "3h 07m 05s");
    EXPECT_EQ(SpinManager::FormatTimeLeft(3 * 3600 + 7 * 60 + 4.1f), "3h 07m 05s");
    EXPECT_EQ(SpinManager::FormatTimeLeft(59.f), "0h 00m 59s");
    EXPECT_EQ(SpinManager::FormatTimeLeft(0.2f), "0h 00m 01s") << "zero only when it is there";
    EXPECT_EQ(SpinManager::FormatTimeLeft(-5.f), "0h 00m 00s");
}

TEST_F(SpinManagerTest, ThePaidButtonNeedsAHundredCoinsAndBothRestWhileTurning) {
    store().SetInt(SaveKeys::hasFreeSpin, 0);
    store().SetString(SaveKeys::lastFreeSpinUsed, Start().TicksText());
    // One coin short of the price of 100.
    store().SetInt(SaveKeys::Coins, 99);
    Open();
    ASSERT_TRUE(PaidShown());
    auto& paid = *manager->SpinBtn->GetComponent<engine::Button>();
    EXPECT_FALSE(paid.interactable);
    EXPECT_TRUE(manager->NeedCoinsNote->activeSelf()) << "the greyed button says why";
    EXPECT_FALSE(paid.Press());
    EXPECT_FALSE(wheel->spinning);

    store().SetInt(SaveKeys::Coins, 150);
    // The manager needs a frame to see the new balance and free the button.
    Step();
    EXPECT_TRUE(paid.interactable);
    EXPECT_FALSE(manager->NeedCoinsNote->activeSelf());
    EXPECT_TRUE(paid.Press());
    EXPECT_TRUE(wheel->spinning);
    // The price is taken on the press, before the wheel has turned a frame.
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
    // The balance is untouched, which together with the cleared flag shows that Space took the
    // free button.
    EXPECT_EQ(Coins(), kCoins);
    Settle();
    // The prize panel has to go first, as it would keep the next press from the button behind it.
    Collect();

    PressSpace();  // now the paid button shows
    EXPECT_TRUE(wheel->spinning);
    EXPECT_EQ(Coins(), kCoins - 100);
    Settle();
    Collect();

    store().SetInt(SaveKeys::Coins, 20);
    // Lets the manager see the 20 coins before Space is pressed.
    Step();
    PressSpace();
    EXPECT_FALSE(wheel->spinning) << "space cannot spin for free or unpaid";
}

// Space is a tap on what the player sees: with the prize panel up, nothing behind it spins.
TEST_F(SpinManagerTest, SpaceReachesNothingBehindThePrizePanel) {
    store().SetInt(SaveKeys::hasFreeSpin, 0);
    store().SetString(SaveKeys::lastFreeSpinUsed, Start().TicksText());
    Open();
    ASSERT_TRUE(PaidShown());
    PressSpace();
    ASSERT_TRUE(wheel->spinning);
    Settle();
    ASSERT_TRUE(wheel->rewardPanel->activeSelf()) << "YOU WON";
    // Read after the first paid spin has landed, so a further charge or payout would show as a
    // difference.
    const int balance = Coins();
    for (int i = 0; i < 3; ++i)
        PressSpace();
    EXPECT_FALSE(wheel->spinning);
    EXPECT_EQ(Coins(), balance);
    // Reads the balance back from the save, so a charge that went to the store alone is noticed
    // too.
    temp.Reopen();
    EXPECT_EQ(store().GetInt(SaveKeys::Coins), balance) << "the saved balance too";
    Collect();
    PressSpace();
    EXPECT_TRUE(wheel->spinning) << "once collected, Space spins again";
}

// Closing the panel mid-turn (the cross or Escape) lands the wheel on its prize and pays it;
// reopened, the wheel spins again.
TEST_F(SpinManagerTest, ClosingMidTurnPaysThePrizeAndLeavesTheWheelWorking) {
    Open();
    manager->UseFreeSpin();
    // 20 frames are 0.4 s, well inside the turn.
    Step(20);
    ASSERT_TRUE(wheel->spinning);
    manager->CloseSpinPanel();
    EXPECT_FALSE(panel->activeSelf());
    EXPECT_FALSE(wheel->spinning);
    // Closing pays at once, without further frames, and leaves no pending prize that a later start
    // could pay again.
    EXPECT_EQ(store().GetInt(SaveKeys::Xp), 1) << "the prize is paid";
    EXPECT_FALSE(store().HasKey(SaveKeys::PendingSpinPrize));
    EXPECT_FALSE(store().IsDirty());
    // The wheel rests at its prize's own angle and not where the turn was cut off.
    EXPECT_NEAR(wheel->Rotation(), wheel->itemNumber * wheel->anglePerItem, 1e-2f);

    Open();
    EXPECT_TRUE(wheel->rewardPanel->activeSelf()) << "what it paid shows on reopening";
    Collect();
    Step();
    auto& paid = *manager->SpinBtn->GetComponent<engine::Button>();
    EXPECT_TRUE(paid.interactable) << "not jammed";
    EXPECT_TRUE(paid.Press());
    EXPECT_TRUE(wheel->spinning);
    Settle();
    // One Xp from the spin that was cut short and one from the paid spin; only the second cost
    // coins.
    EXPECT_EQ(store().GetInt(SaveKeys::Xp), 2);
    EXPECT_EQ(Coins(), kCoins - 100);
}

TEST_F(SpinManagerTest, ClosingThePanelHidesIt) {
    // Closing with no spin under way has to clear the manager's flag and switch off the panel
    // object; the two are checked separately.
    Open();
    manager->CloseSpinPanel();
    EXPECT_FALSE(manager->isSpinPanelOpened);
    EXPECT_FALSE(panel->activeSelf());
}

}  // namespace
