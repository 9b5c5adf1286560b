/*
 * Exercises a coin and gem balance kept as integers in a settings store: the one-time starting
 * grant, adds and subtracts with their change events, the prize left over from a win, and balances
 * stored as another type. The fixture clears the static instance and events and hooks in counting
 * listeners, then Make builds a component whose Awake works on whatever the store holds at that
 * moment. Tests that need an earlier save therefore write their keys before calling Make. A new
 * run is imitated by reopening the store, resetting the instance and calling Make again.
 */
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <algorithm>
#include <climits>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "data/SaveKeys.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "progression/CurrencyManager.h"
#include "tests/support/TempStore.h"

using namespace engine;

namespace {

class CurrencyTest : public ::testing::Test {
protected:
    void SetUp() override {
        Log::SetConsoleEnabled(false);
        // The instance and both events are static and outlive a test, so leftovers from the
        // previous one are dropped before this one counts anything.
        CurrencyManager::instance.reset();
        CurrencyManager::coinsChangedEvent.Clear();
        CurrencyManager::gemsChangedEvent.Clear();
        coinEvents = gemEvents = 0;
        // The listener captures this fixture, which is why TearDown must clear the event: a later
        // raise would otherwise call into a destroyed object.
        CurrencyManager::coinsChangedEvent.Add([this](std::string key) {
            ++coinEvents;
            lastKey = key;
        });
        CurrencyManager::gemsChangedEvent.Add([this](std::string) { ++gemEvents; });
    }
    void TearDown() override {
        CurrencyManager::coinsChangedEvent.Clear();
        CurrencyManager::gemsChangedEvent.Clear();
    }

    // Builds one manager. The coins argument serves both as the amount granted on a first start
    // and as the balance read while the key is absent, so pass 0 where a test wants neither to
    // show.
    CurrencyManager& Make(int coins, int gems) {
        rt.BeginBuild();
        auto& cm = GameObject::Create("currency").AddComponent<CurrencyManager>();
        cm._CoinDefaultValue = coins;
        cm._GemsDefaultValue = gems;
        rt.EndBuild();  // Awake runs here, with the authored values in place
        return cm;
    }

    // Declared before the runtime, so it is destroyed after it and the store outlives the
    // components that use it.
    TempStore temp;
    Runtime rt{std::make_unique<ManualClock>()};
    int coinEvents = 0, gemEvents = 0;
    std::string lastKey;
};

TEST_F(CurrencyTest, FreshInstallGetsTheStartingCurrenciesOnce) {
    auto& cm = Make(500, 20);
    EXPECT_EQ(temp.store().GetInt("Coins"), 500);
    EXPECT_EQ(temp.store().GetInt("Crystals"), 20);
    EXPECT_EQ(temp.store().GetInt("firstTimeUpdate"), 1);
    EXPECT_EQ(cm.GetCoins(), 500);
    EXPECT_EQ(coinEvents, 0);  // the grant is not a change anyone listens for

    // A later run keeps what was earned; the grant is not paid again.
    cm.AddCoins(100);
    // The 600 (500 granted plus 100 earned) has to be on disk before the store is reopened, or the
    // second run would not be sure to find it.
    temp.store().Save();
    temp.Reopen();
    // While an instance is set, a new copy removes itself, so the old one is let go before the
    // second Make.
    CurrencyManager::instance.reset();
    auto& again = Make(500, 20);
    EXPECT_EQ(again.GetCoins(), 600);
}

// The two grants differ: 70 coins plus 500 gives 570, while the 9 gems are overwritten by 3.
TEST_F(CurrencyTest, GrantAddsCoinsOnTopButReplacesGems) {
    temp.store().SetInt("Coins", 70);
    temp.store().SetInt("Crystals", 9);
    Make(500, 3);
    EXPECT_EQ(temp.store().GetInt("Coins"), 570);
    EXPECT_EQ(temp.store().GetInt("Crystals"), 3);
}

TEST_F(CurrencyTest, AbsentCoinKeyReadsAsTheDefaultWithoutAGrant) {
    temp.store().SetInt("firstTimeUpdate", 1);  // granted long ago, balance key since deleted
    auto& cm = Make(500, 0);
    EXPECT_FALSE(temp.store().HasKey("Coins"));
    EXPECT_EQ(cm.GetCoins(), 500);
    // The add starts from the assumed default, not from zero: 500 + 1 is stored, and only now does
    // the key exist.
    cm.AddCoins(1);
    EXPECT_EQ(temp.store().GetInt("Coins"), 501);
}

// One subtraction: an amount up to and including the balance goes through, a larger one is refused
// whole. Taking 0 counts as a change and still raises the event.
struct SubtractCase {
    int balance;
    int amount;
    int after;
    bool changed;
};

class SubtractTest : public CurrencyTest, public ::testing::WithParamInterface<SubtractCase> {};

TEST_P(SubtractTest, NeverBelowZero) {
    const SubtractCase c = GetParam();
    auto& cm = Make(0, 0);
    // Set after Awake, so the grant cannot alter it; the manager sees it because it reads the
    // store at each call.
    temp.store().SetInt("Coins", c.balance);
    LogCapture log;
    cm.SubtractCoins(c.amount);
    EXPECT_EQ(cm.GetCoins(), c.after);
    EXPECT_EQ(coinEvents, c.changed ? 1 : 0);
    // The message and the event exclude each other: a refusal logs and raises nothing, a success
    // raises once and does not log it.
    EXPECT_EQ(log.Contains("'dont have enough coins"), !c.changed);
    if (c.changed) {
        EXPECT_EQ(lastKey, "Coins");
    }
}

INSTANTIATE_TEST_SUITE_P(Balances, SubtractTest,
                         ::testing::Values(SubtractCase{100, 100, 0, true},
                                           SubtractCase{100, 101, 100, false},
                                           SubtractCase{100, 30, 70, true},
                                           SubtractCase{0, 1, 0, false},
                                           SubtractCase{5, 0, 5, true}));

TEST_F(CurrencyTest, GemChangesReachOnlyTheGemEvent) {
    auto& cm = Make(0, 10);
    cm.AddGems(5);
    // Takes exactly what is there, 10 + 5 - 15 = 0, which is still allowed.
    cm.SubtractGems(15);
    EXPECT_EQ(cm.GetGems(), 0);
    EXPECT_EQ(gemEvents, 2);
    EXPECT_EQ(coinEvents, 0);
    cm.SubtractGems(1);  // not enough: nothing raised
    EXPECT_EQ(gemEvents, 2);
}

// The two keys differ only in the case of their first letter, so a mix-up would show here as 65 in
// one of them or a changed 40.
TEST_F(CurrencyTest, RewardBoxTallyIsNotTheBalance) {
    auto& cm = Make(0, 0);
    temp.store().SetInt(SaveKeys::coins, 40);
    cm.AddCoins(25);
    EXPECT_EQ(temp.store().GetInt("coins"), 40);
    EXPECT_EQ(temp.store().GetInt("Coins"), 25);
}

// An add past the 32-bit limit used to wrap round into a debt; it now stops at the limit.
TEST_F(CurrencyTest, AddPastThe32BitLimitStopsAtTheLimit) {
    auto& cm = Make(0, 0);
    temp.store().SetInt("Coins", INT_MAX - 10);
    LogCapture log;
    // Only 10 of the 999 fit. The clamped add still counts as a change, so one event is raised
    // along with the warning.
    cm.AddCoins(999);
    EXPECT_EQ(cm.GetCoins(), INT_MAX);
    EXPECT_EQ(coinEvents, 1);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "clamped"));
    cm.AddCoins(INT_MAX);
    EXPECT_EQ(cm.GetCoins(), INT_MAX);
}

TEST_F(CurrencyTest, ASecondCopyRemovesItselfAndTheFirstSurvivesLoads) {
    rt.RegisterScene(0, [] { GameObject::Create("currency").AddComponent<CurrencyManager>(); });
    rt.RegisterScene(1, [] { GameObject::Create("currency").AddComponent<CurrencyManager>(); });
    rt.LoadSceneNow(0);
    CurrencyManager* first = CurrencyManager::instance.get();
    ASSERT_NE(first, nullptr);
    rt.LoadScene(1);
    // LoadScene only asks for the load; the frames give it, and the removal of the duplicate, time
    // to happen.
    rt.StepFrame(0.02f);
    rt.StepFrame(0.02f);
    EXPECT_EQ(CurrencyManager::instance.get(), first);
    EXPECT_EQ(rt.FindObjectsOfType<CurrencyManager>().size(), 1u);
}

// The offer to double it went with the panel: the prize is paid once, the offer dropped.
TEST_F(CurrencyTest, APrizeSavedByAWinThatWasCutShortIsPaidAtTheNextStart) {
    temp.store().SetInt("Coins", 100);
    // Marks the grant as already paid, so only the prize is added: 100 + 750 = 850, without the
    // 500.
    temp.store().SetInt("firstTimeUpdate", 1);
    temp.store().SetInt(std::string(SaveKeys::PendingPrize), 750);
    temp.store().SetInt(SaveKeys::DoublePrizeOffer, 750);
    auto& cm = Make(500, 0);
    EXPECT_EQ(cm.GetCoins(), 850);
    EXPECT_FALSE(temp.store().HasKey(SaveKeys::PendingPrize));
    EXPECT_FALSE(temp.store().HasKey(SaveKeys::DoublePrizeOffer));
    // A clean store shows that Awake saved by itself. Were the coins saved without the removal of
    // the pending key, the next start would pay again.
    EXPECT_FALSE(temp.store().IsDirty()) << "paid and saved in one go";
    cm.PayPendingPrize();  // nothing pending: nothing paid twice
    EXPECT_EQ(cm.GetCoins(), 850);
}

// A pending prize is paid up to what one win can pay, never a figure no win wrote.
TEST_F(CurrencyTest, APendingPrizeIsPaidUpToTheMostAWinPays) {
    // Figures above 1000999 are cut to it and negative ones pay nothing; the key is removed in
    // every case, so a bad figure is not met again.
    for (const auto& [pending, paid] : {std::pair{750, 750}, std::pair{INT_MAX, 1000999},
                                        std::pair{-40, 0}, std::pair{INT_MIN, 0}}) {
        SCOPED_TRACE(pending);
        // Each round needs its own Awake, and a copy made while the last instance is set would
        // remove itself.
        CurrencyManager::instance.reset();
        temp.store().SetInt("Coins", 100);
        temp.store().SetInt("firstTimeUpdate", 1);
        temp.store().SetInt(std::string(SaveKeys::PendingPrize), pending);
        auto& cm = Make(500, 0);
        EXPECT_EQ(cm.GetCoins(), 100 + paid);
        EXPECT_FALSE(temp.store().HasKey(SaveKeys::PendingPrize));
    }
}

// Bytes where the number should be, as only another tool writes them.
void StoreBytes(SettingsStore& store, const char* key) {
    // Saved first so that the row is added to the current state, and the Reload below does not
    // lose what was only in memory.
    store.Save();
    sqlite3* db = nullptr;
    // A failed ASSERT leaves only this helper, not the test that called it.
    ASSERT_EQ(sqlite3_open(store.Path().c_str(), &db), SQLITE_OK);
    const std::string sql =
        std::string("INSERT OR REPLACE INTO settings VALUES ('") + key + "', x'00ff31')";
    EXPECT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr), SQLITE_OK);
    sqlite3_close(db);
    store.Reload();
}

// A balance stored as another type: a number in it is read as that number (and written back as
// one); anything else is logged and kept under "<key>Unreadable", the balance reading as its
// default. The save on disk is not touched until the game saves.
struct StoredBalance {
    const char* name;
    std::function<void(SettingsStore&)> store;
    int coins;                        // what the balance reads as
    const char* unreadable;           // what was set aside, or nullptr
    std::size_t unreadableBytes = 0;  // its length, when it holds a NUL
};

// Call it only when unreadable is set. A string built from a bare pointer stops at the first NUL,
// so bytes such as 00 ff 31 need their length given.
std::string Unreadable(const StoredBalance& c) {
    return c.unreadableBytes ? std::string(c.unreadable, c.unreadableBytes) : c.unreadable;
}

class StoredBalanceTest : public CurrencyTest,
                          public ::testing::WithParamInterface<StoredBalance> {};

TEST_P(StoredBalanceTest, ReadsTheNumberOrSetsItAside) {
    const StoredBalance& c = GetParam();
    temp.store().SetInt("firstTimeUpdate", 1);
    c.store(temp.store());
    // Puts the odd value on disk before the manager starts, as an earlier run would have left it.
    temp.store().Save();
    LogCapture log;
    auto& cm = Make(500, 0);
    EXPECT_EQ(cm.GetCoins(), c.coins);
    if (c.unreadable) {
        // The "-" fallback matches none of the cases, so a missing key cannot pass for a kept
        // value.
        EXPECT_EQ(temp.store().GetString("CoinsUnreadable", "-"), Unreadable(c));
        EXPECT_TRUE(log.Contains(LogLevel::Error, "not a number"));
    } else {
        EXPECT_FALSE(temp.store().HasKey("CoinsUnreadable"));
        EXPECT_EQ(temp.store().GetInt("Coins", -1), c.coins) << "written back as a number";
    }
    cm.AddCoins(10);
    temp.store().Save();
    temp.Reopen();
    // Added as long long because a balance of INT_MAX plus 10 would overflow an int; the minimum
    // then matches the clamp in AddCoins.
    EXPECT_EQ(temp.store().GetInt("Coins", -1), std::min<long long>(c.coins + 10LL, INT_MAX));
    if (c.unreadable) {
        EXPECT_EQ(temp.store().GetString("CoinsUnreadable", "-"), Unreadable(c));
    }
}

// Numbers are brought into 0 to INT_MAX: -7 reads as 0, 1e30 as INT_MAX, and 2500.75 loses its
// fraction. Text must be a number as a whole, so "12abc" is set aside rather than read as 12.
INSTANTIATE_TEST_SUITE_P(
    Kinds, StoredBalanceTest,
    ::testing::Values(
        StoredBalance{"Text", [](auto& s) { s.SetString("Coins", "1500"); }, 1500, nullptr},
        StoredBalance{"TextWithSpaces", [](auto& s) { s.SetString("Coins", " 42 "); }, 42, nullptr},
        StoredBalance{"TextNegative", [](auto& s) { s.SetString("Coins", "-7"); }, 0, nullptr},
        StoredBalance{"TextHuge", [](auto& s) { s.SetString("Coins", "1e30"); }, INT_MAX, nullptr},
        StoredBalance{"Real", [](auto& s) { s.SetFloat("Coins", 2500.75f); }, 2500, nullptr},
        StoredBalance{"IntMin", [](auto& s) { s.SetInt("Coins", INT_MIN); }, 0, nullptr},
        StoredBalance{"Word", [](auto& s) { s.SetString("Coins", "lots"); }, 500, "lots"},
        StoredBalance{"Empty", [](auto& s) { s.SetString("Coins", ""); }, 500, ""},
        StoredBalance{"TextInfinity", [](auto& s) { s.SetString("Coins", "inf"); }, 500, "inf"},
        StoredBalance{"Bytes", [](auto& s) { StoreBytes(s, "Coins"); }, 500, "\0\xff\x31", 3},
        StoredBalance{"NumberAndWord", [](auto& s) { s.SetString("Coins", "12abc"); }, 500,
                      "12abc"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
