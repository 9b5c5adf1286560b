/*
 * Drives a prize wheel frame by frame and checks the draw, the turn, the payment and what the save
 * holds at each point. A spin draws an index by weight, takes the price if it is a paid one, keeps
 * the prize as text in the store, turns for a random number of rounds, then pays and shows the
 * prize. Build must run first in the wheel tests, because it sets up the scene and steps one
 * frame. Wheel, balance and pending prize share the fixture's store, and draws come from the
 * global generator, which is seeded where repeatable results matter. The remaining tests cover the
 * text form of a pending prize, its payment without a wheel, and the shipped wheel data.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "data/Assets.h"
#include "data/SpinWheelData.h"
#include "engine/core/Random.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "frontend/rewards/PendingReward.h"
#include "frontend/rewards/SpinWheel.h"
#include "progression/PlayerProgress.h"
#include "tests/frontend/rewards/RewardsFixture.h"

using engine::GameObject;

namespace {

// Priority is the draw weight. Each reward entry is a key, a value and a flag: true adds the value
// to what is stored, false replaces it. Tests that give no rewards get 100 added coins.
QX_Reward Prize(const std::string& name, int priority,
                std::vector<multiReward> rewards = {{"Coins", 100, true}}) {
    QX_Reward p;
    p._name = name;
    p.priority = priority;
    p._rewards = std::move(rewards);
    return p;
}

// A wheel with a slice picture and label per prize and a hidden prize panel.
class SpinWheelTest : public RewardsFixture {
protected:
    // Pictures and labels are appended in prize order, so index i means the same slice in all
    // three lists. The panel starts hidden, which lets a test tell that the prize has been shown.
    void Build(std::vector<QX_Reward> prizes) {
        GameObject& go = GameObject::Create("wheel");
        wheel = &go.AddComponent<SpinWheel>();
        wheel->prize = std::move(prizes);
        wheel->animationCurves = {{2.5f}, {3.f}, {4.f}, {5.f}};
        for (size_t i = 0; i < wheel->prize.size(); ++i) {
            GameObject& slice = GameObject::Create("slice", &go.transform());
            wheel->_rewardSprites.emplace_back(slice.AddComponent<engine::Image>());
            wheel->_rewardTexts.emplace_back(
                GameObject::Create("label", &slice.transform()).AddComponent<engine::Text>());
        }
        GameObject& panel = GameObject::Create("prize panel");
        panel.SetActive(false);
        wheel->rewardPanel = panel;
        wheel->rewardPanelsprite = panel.AddComponent<engine::Image>();
        wheel->rewardPaneltext =
            GameObject::Create("text", &panel.transform()).AddComponent<engine::Text>();
        // Everything the wheel refers to is in place before this frame. The tests read the weight
        // list, slice angle and labels straight after Build, so they rely on it having run.
        Step();  // Start
    }
    // Steps until the wheel rests; false if it never does within 15 s.
    bool Settle() {
        // 750 frames of 0.02 s make 15 s. The longest turn, 8 rounds at 1.5 s each, takes 12 s, so
        // a normal spin ends with time to spare.
        for (int f = 0; f < 750; ++f) {
            if (!wheel->spinning) return true;
            Step();
        }
        return !wheel->spinning;
    }

    SpinWheel* wheel = nullptr;
};

TEST_F(SpinWheelTest, TheDrawFollowsTheWeights) {
    Build({Prize("a", 100), Prize("b", 300), Prize("never", 0)});
    // The list holds one entry per unit of weight: 100 + 300 + 0 = 400. A prize of weight 0
    // therefore has no entry to be picked.
    EXPECT_EQ(wheel->_probabilityList.size(), 400u);
    engine::Random::Seed(42);
    int counts[3] = {0, 0, 0};
    for (int i = 0; i < 40000; ++i)
        ++counts[wheel->Draw()];
    EXPECT_EQ(counts[2], 0) << "a prize of priority 0 is never drawn";
    // About 10000 draws of a and 30000 of b are expected. The tolerance allows for sampling noise,
    // and the fixed seed keeps the result the same from run to run.
    EXPECT_NEAR(static_cast<double>(counts[1]) / counts[0], 3.0, 0.1);
}

TEST_F(SpinWheelTest, SliceAngleIsAWholeNumberOfDegrees) {
    std::vector<QX_Reward> seven(7, Prize("p", 100));
    Build(seven);
    EXPECT_EQ(wheel->anglePerItem, 51.f) << "360 / 7 in whole degrees";
    EXPECT_EQ(wheel->_rewardTexts[3]->text, "p");
}

// The parameter is the number of slices, then the index of the prize to be drawn.
class WheelStops : public SpinWheelTest,
                   public ::testing::WithParamInterface<std::tuple<int, int>> {};

// Whatever prize is drawn and whatever rotation the wheel starts from, it comes to rest with
// that prize's slice under the pointer, then shows and pays it.
TEST_P(WheelStops, OnTheDrawnPrize) {
    const auto [count, index] = GetParam();
    std::vector<QX_Reward> prizes;
    // Only the wanted prize has weight, so the draw is forced. Each prize pays a different sum, so
    // the balance at the end also proves which one was paid: index 2 pays 30 coins.
    for (int i = 0; i < count; ++i)
        prizes.push_back(Prize("prize " + std::to_string(i), i == index ? 100 : 0,
                               {{"Coins", 10 * (i + 1), true}}));
    Build(prizes);
    engine::Random::Seed(static_cast<std::uint64_t>(index + 17 * count));
    // The starting angle differs from case to case, for example 111 degrees for index 3, so a
    // wheel that merely added the slice angle to where it stood would stop in the wrong place.
    wheel->transform().SetLocalEulerAngles({0.f, 0.f, 37.f * index});
    ASSERT_TRUE(wheel->Spin(false));
    EXPECT_EQ(wheel->itemNumber, index);
    EXPECT_GE(wheel->randomTime, 3);
    EXPECT_LE(wheel->randomTime, 8);
    // Three frames are 0.06 s, far short of the shortest turn of 4.5 s.
    Step(3);
    EXPECT_TRUE(wheel->spinning);
    EXPECT_FALSE(wheel->rewardPanel->activeSelf()) << "nothing is paid while it turns";
    ASSERT_TRUE(Settle());
    // The resting angle is absolute and does not depend on the start: index 3 of seven stops at 3
    // * 51 = 153 degrees, index 7 of eight at 7 * 45 = 315.
    const float want = std::fmod(index * wheel->anglePerItem, 360.f);
    EXPECT_NEAR(wheel->Rotation(), want, 1e-2f);
    EXPECT_TRUE(wheel->rewardPanel->activeSelf());
    EXPECT_EQ(wheel->rewardPaneltext->text, "prize " + std::to_string(index));
    EXPECT_EQ(Coins(), kCoins + 10 * (index + 1));
}

// Every slice of a seven- and an eight-slice wheel; only pairs that name a slice.
std::vector<std::tuple<int, int>> EverySlice() {
    std::vector<std::tuple<int, int>> cases;
    for (int count : {7, 8})
        for (int index = 0; index < count; ++index)
            cases.emplace_back(count, index);
    return cases;
}

INSTANTIATE_TEST_SUITE_P(EveryIndex, WheelStops, ::testing::ValuesIn(EverySlice()));

// Over many spins the wheel turns every whole number of times from 3 to 8, and never 9.
TEST_F(SpinWheelTest, ASpinTurnsThreeToEightTimes) {
    Build({Prize("a", 100), Prize("b", 100)});
    std::set<int> turns;
    for (std::uint64_t seed = 1; seed <= 300; ++seed) {
        engine::Random::Seed(seed);
        ASSERT_TRUE(wheel->Spin(false));
        turns.insert(wheel->randomTime);
        // Ends the turn at once. Without it the next Spin would be refused, since a turning wheel
        // ignores requests.
        wheel->FinishNow();
    }
    // Comparing whole sets checks both directions: each count from 3 to 8 turned up, and nothing
    // outside that range did.
    EXPECT_EQ(turns, (std::set<int>{3, 4, 5, 6, 7, 8}));
}

TEST_F(SpinWheelTest, TheTurnTakesOneAndAHalfSecondsPerTurnAndSlowsDown) {
    Build({Prize("a", 100), Prize("b", 100)});
    engine::Random::Seed(3);
    ASSERT_TRUE(wheel->Spin(false));
    // Between 4.5 s for 3 turns and 12 s for 8.
    const float duration = wheel->randomTime * 1.5f;
    // Unwrapped angle at each frame.
    std::vector<float> angle{wheel->Rotation()};
    float unwrapped = angle.front();
    // The cap of 1000 readings stops the loop if the wheel never rests.
    while (wheel->spinning && angle.size() < 1000) {
        const float before = wheel->Rotation();
        Step();
        float d = wheel->Rotation() - before;
        // The reading wraps at 360, so a step from 359 to 4 gives -355, which becomes +5. This
        // works because the wheel turns towards larger angles and moves less than 180 degrees in a
        // frame.
        if (d < -180.f) d += 360.f;
        unwrapped += d;
        angle.push_back(unwrapped);
    }
    // The first reading was taken before any step, so the number of frames is one less than the
    // number of readings.
    EXPECT_NEAR((angle.size() - 1) * kDt, duration, 2 * kDt);
    const size_t q = angle.size() / 4;
    const float first = angle[q] - angle[0];
    // Both spans cover q frames, so the angles compare as average speeds over the first and last
    // quarter of the turn.
    const float last = angle.back() - angle[angle.size() - 1 - q];
    EXPECT_GT(first, 4.f * last) << "an ease-out: fast at first, crawling at the end";
}

TEST_F(SpinWheelTest, ASpinAskedForWhileTurningIsIgnored) {
    Build({Prize("a", 100), Prize("b", 100)});
    ASSERT_TRUE(wheel->Spin(false));
    // Kept from the accepted spin, to show that the refused ones draw nothing new.
    const int turns = wheel->randomTime, item = wheel->itemNumber;
    Step(10);
    EXPECT_FALSE(wheel->Spin(false));
    EXPECT_FALSE(wheel->Spin(true));
    EXPECT_EQ(wheel->randomTime, turns);
    EXPECT_EQ(wheel->itemNumber, item);
    EXPECT_EQ(Coins(), kCoins) << "the ignored paid spin cost nothing";
    ASSERT_TRUE(Settle());
    EXPECT_EQ(Coins(), kCoins + 100) << "one prize paid";
}

TEST_F(SpinWheelTest, APaidSpinCostsAHundredAndNeedsThem) {
    // The prize is Xp rather than coins, so the balance shows the price alone.
    Build({Prize("a", 100, {{"Xp", 1, true}})});
    store().SetInt(SaveKeys::Coins, 99);
    engine::LogCapture log;
    EXPECT_FALSE(wheel->Spin(true));
    EXPECT_FALSE(wheel->spinning);
    EXPECT_EQ(Coins(), 99);
    EXPECT_TRUE(log.Contains("Not enough coins for a paid spin"));

    store().SetInt(SaveKeys::Coins, 100);
    EXPECT_TRUE(wheel->Spin(true));
    EXPECT_EQ(Coins(), 0);
    EXPECT_FALSE(store().IsDirty());  // the price is on disk before the wheel turns
    ASSERT_TRUE(Settle());
    EXPECT_EQ(store().GetInt(SaveKeys::Xp), 1);
}

class CutTurn : public SpinWheelTest, public ::testing::WithParamInterface<float> {};

// Whenever the game dies during the turn (a fraction of the turn's frames), the save holds the
// price and the prize together, and the next start pays the prize: never the price alone.
TEST_P(CutTurn, LeavesThePriceAndThePrizeTogether) {
    Build({Prize("a", 100, {{"Coins", 250, true}, {"Xp", 5, true}})});
    engine::Random::Seed(11);
    ASSERT_TRUE(wheel->Spin(true));
    // A spin of 4 turns lasts 6 s, or about 300 frames, so a fraction of 0.5 stops it near frame
    // 150.
    const int frames = static_cast<int>(wheel->randomTime * 1.5f / kDt);
    Step(static_cast<int>(GetParam() * frames));
    ASSERT_TRUE(wheel->spinning);
    // What a kill leaves is what is on disk: all of it, nothing dirty.
    EXPECT_FALSE(store().IsDirty());
    EXPECT_EQ(store().GetInt(SaveKeys::Coins), kCoins - 100);
    // One entry per line, as key, sign and number. A plus adds to the stored value, while an
    // equals sign would replace it.
    EXPECT_EQ(store().GetString(SaveKeys::PendingSpinPrize), "Coins+250\nXp+5");

    // The next start, before any wheel exists: the coins are paid and said, as any are.
    temp.Reopen();
    std::vector<std::string> said;
    const auto id =
        PlayerProgress::rewarded.Add([&said](const std::string& l) { said.push_back(l); });
    PendingReward::PayLeftOver();
    // The listener holds a reference to a local vector, so it must be removed before the test
    // returns.
    PlayerProgress::rewarded.Remove(id);
    EXPECT_EQ(Coins(), kCoins - 100 + 250);
    EXPECT_EQ(store().GetInt(SaveKeys::Xp), 5);
    // The entry goes once it is paid, otherwise each later start would pay it again.
    EXPECT_FALSE(store().HasKey(SaveKeys::PendingSpinPrize));
    EXPECT_FALSE(store().IsDirty());
    // Only the coins are announced; the 5 Xp are paid without a line.
    EXPECT_EQ(said, std::vector<std::string>{"reward: kept from an earlier run coins=+250"});
}

// At a clean exit a prize still being counted is paid before the closing line tells the
// balance; that line tells it, so nothing more is said.
TEST_F(SpinWheelTest, AtExitAPrizeStillTurningIsPaidWithoutALine) {
    Build({Prize("a", 100, {{"Coins", 250, true}})});
    engine::Random::Seed(11);
    ASSERT_TRUE(wheel->Spin(true));
    Step(3);
    ASSERT_TRUE(wheel->spinning);
    int said = 0;
    const auto id = PlayerProgress::rewarded.Add([&said](const std::string&) { ++said; });
    // Passing false pays exactly as before but keeps the announcement back.
    PendingReward::PayLeftOver(false);
    PlayerProgress::rewarded.Remove(id);
    EXPECT_EQ(Coins(), kCoins - 100 + 250);
    EXPECT_FALSE(store().HasKey(SaveKeys::PendingSpinPrize));
    EXPECT_EQ(said, 0);
}

// From no frame at all to just before the wheel rests. Each fraction stays below 1, because the
// test requires the wheel to be still turning.
INSTANTIATE_TEST_SUITE_P(Moments, CutTurn, ::testing::Values(0.f, 0.01f, 0.5f, 0.99f));

TEST_F(SpinWheelTest, AWheelPutAwayMidTurnPaysAtOnceAndIsReadyAgain) {
    Build({Prize("a", 100, {{"Xp", 3, true}})});
    ASSERT_TRUE(wheel->Spin(false));
    Step(30);
    // Hiding the object after 0.6 s must finish the spin there and then, since the test steps no
    // further frames before checking the payment.
    wheel->gameObject().SetActive(false);
    EXPECT_FALSE(wheel->spinning);
    EXPECT_EQ(store().GetInt(SaveKeys::Xp), 3);
    EXPECT_FALSE(store().HasKey(SaveKeys::PendingSpinPrize));
    wheel->gameObject().SetActive(true);
    EXPECT_TRUE(wheel->Spin(false)) << "not jammed";
    ASSERT_TRUE(Settle());
    EXPECT_EQ(store().GetInt(SaveKeys::Xp), 6) << "one prize a spin";
}

TEST_F(SpinWheelTest, AWheelOutOfSightPaysASpinAtOnce) {
    Build({Prize("a", 100, {{"Xp", 4, true}})});
    wheel->gameObject().SetActive(false);
    // Spin reports true because the spin was accepted and paid for, even though it is already over
    // when the call returns.
    ASSERT_TRUE(wheel->Spin(true));
    EXPECT_FALSE(wheel->spinning) << "not left turning";
    EXPECT_EQ(Coins(), kCoins - 100);
    EXPECT_EQ(store().GetInt(SaveKeys::Xp), 4);
    EXPECT_FALSE(store().HasKey(SaveKeys::PendingSpinPrize));
    wheel->gameObject().SetActive(true);
    EXPECT_TRUE(wheel->Spin(false));
}

// One case: the text, whether Decode accepts it, and the entries it should give. The entries are
// not looked at for a refused text.
struct Kept {
    std::string text;
    bool reads;
    std::vector<multiReward> entries;
};

class PendingText : public ::testing::TestWithParam<Kept> {};

TEST_P(PendingText, ReadsBackWhatWasWrittenAndNothingElse) {
    const Kept& c = GetParam();
    std::vector<multiReward> got;
    ASSERT_EQ(PendingReward::Decode(c.text, got), c.reads) << c.text;
    if (!c.reads) return;
    ASSERT_EQ(got.size(), c.entries.size());
    for (size_t i = 0; i < got.size(); ++i) {
        EXPECT_EQ(got[i].prefsValue, c.entries[i].prefsValue);
        EXPECT_EQ(got[i].value, c.entries[i].value);
        EXPECT_EQ(got[i].addValue, c.entries[i].addValue);
    }
    // Encoding the decoded entries must give the same text again, so the two functions agree on
    // signs, separators and order.
    EXPECT_EQ(PendingReward::Encode(got), c.text);
}

// The refused texts lack a sign, a key or a number, have a letter after the number, or hold a
// number too large for a 32-bit int.
INSTANTIATE_TEST_SUITE_P(
    Texts, PendingText,
    ::testing::Values(Kept{"Coins+250", true, {{"Coins", 250, true}}},
                      Kept{"Coins+150\nXp+25", true, {{"Coins", 150, true}, {"Xp", 25, true}}},
                      Kept{"hasFreeSpin=1", true, {{"hasFreeSpin", 1, false}}},
                      Kept{"Gift=-3", true, {{"Gift", -3, false}}}, Kept{"", true, {}},
                      Kept{"Coins", false, {}}, Kept{"+5", false, {}}, Kept{"Coins+", false, {}},
                      Kept{"Coins+5x", false, {}}, Kept{"Coins+99999999999", false, {}}));

TEST_F(SpinWheelTest, AKeptPrizeThatDoesNotReadBackIsDroppedWithAWarning) {
    store().SetString(SaveKeys::PendingSpinPrize, "Coins+lots");
    engine::LogCapture log;
    PendingReward::PayLeftOver();
    // A damaged text pays nothing, and its key is removed so that later starts do not meet it
    // again.
    EXPECT_EQ(Coins(), kCoins);
    EXPECT_FALSE(store().HasKey(SaveKeys::PendingSpinPrize));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "PendingSpinPrize"));
}

TEST_F(SpinWheelTest, EveryEntryOfThePrizeIsPaidInOrder) {
    int coinEvents = 0;
    CurrencyManager::coinsChangedEvent.Add([&](const std::string&) { ++coinEvents; });
    // Values stored beforehand tell adding from replacing: Xp goes from 30 to 30 + 45 = 75, while
    // Gift goes from 7 to 3.
    store().SetInt(SaveKeys::Xp, 30);
    store().SetInt("Gift", 7);
    store().SetString("Oddity", "text");
    Build({Prize("bundle", 100,
                 {{"Coins", 250, false},  // coins are always added
                  {"Xp", 45, true},
                  {"Gift", 3, false},       // replaced
                  {"Unheard", 12, true},    // a key nothing else knows is stored under it
                  {"Oddity", 5, true}})});  // a string value reads as 0
    engine::LogCapture log;
    ASSERT_TRUE(wheel->Spin(false));
    ASSERT_TRUE(Settle());
    EXPECT_EQ(Coins(), kCoins + 250);
    EXPECT_FALSE(store().IsDirty());  // the prize is on disk when it shows
    EXPECT_EQ(coinEvents, 1);
    EXPECT_EQ(store().GetInt(SaveKeys::Xp), 75);
    EXPECT_EQ(store().GetInt("Gift"), 3);
    EXPECT_EQ(store().GetInt("Unheard"), 12);
    EXPECT_EQ(store().GetInt("Oddity"), 5);
    EXPECT_TRUE(log.Contains("Number: 0"));
    EXPECT_TRUE(log.Contains("Animation Curve No. : "));
    EXPECT_TRUE(log.Contains("Prize Coins : 250"));
    // For Xp the log gives the new total, 75, not the 45 added; for coins it gives the 250 won,
    // not the balance.
    EXPECT_TRUE(log.Contains("Prize Xp : 75"));
    EXPECT_TRUE(log.Contains("Prize Gift : 3"));
    EXPECT_TRUE(log.Contains("Prize Unheard : 12"));
}

TEST_F(SpinWheelTest, AWheelWithoutADrawablePrizeDoesNotSpin) {
    // A single prize of weight 0 leaves nothing to draw from, so Spin must refuse instead of
    // starting a turn.
    Build({Prize("a", 0)});
    engine::LogCapture log;
    EXPECT_FALSE(wheel->Spin(false));
    EXPECT_FALSE(wheel->spinning);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "no prize that can be drawn"));
}

TEST(SpinWheelData, ShippedWheelLoadsWithItsCooldown) {
    SpinWheelData data;
    const AssetStatus status =
        SpinWheelData::Load(Assets::DataFile(SpinWheelData::kFileName), data);
    ASSERT_TRUE(status.ok()) << status.error;
    // Eight hours in milliseconds, 28800000, which a float holds exactly, so an exact comparison
    // works.
    EXPECT_EQ(data.TimeToOpen, 8.f * 3600.f * 1000.f);
    EXPECT_GE(data.prize.size(), 6u);
    EXPECT_FALSE(data.animationCurves.empty());
    // A curve maps the elapsed share of the turn to the share of the angle covered. It must begin
    // at exactly 0 and end at exactly 1 for the wheel to start without a jump and stop on its
    // slice.
    for (const EasingCurve& c : data.animationCurves) {
        EXPECT_EQ(c.Evaluate(0.f), 0.f);
        EXPECT_EQ(c.Evaluate(1.f), 1.f);
        EXPECT_GT(c.Evaluate(0.5f), 0.7f) << "most of the turn is done in the first half";
    }
}

}  // namespace
