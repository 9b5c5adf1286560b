#include <cmath>
#include <string>

#include "data/Assets.h"
#include "data/BattleRules.h"
#include "tests/battle/BattleFixture.h"

namespace {

class ReviveTest : public BattleFixture {
protected:
    void SetUp() override {
        BattleFixture::SetUp();
        Build();
        Pick(2);
        Step(1);
    }
};

// The offer's pacing is data; a table of pacings shows the countdown follows it.
struct Pacing {
    double delay, offer, noThanksAfter;
};

class RevivePacingTest : public ReviveTest, public ::testing::WithParamInterface<Pacing> {};

TEST_P(RevivePacingTest, CountdownShowsNoThanksThenHidesReviveAndNeverTimesOut) {
    const Pacing p = GetParam();
    s.gm->Rules.revive = {p.delay, p.offer, p.noThanksAfter};
    s.joystick->SetActive(false);
    s.gm->RevPanel();
    StepSeconds(p.delay - 0.04);
    EXPECT_TRUE(s.gm->_isGameRunning);  // the dying moment is still live
    EXPECT_FALSE(s.revivePanel->activeSelf());
    StepSeconds(0.06);  // 0.02 into the offer
    EXPECT_FALSE(s.gm->_isGameRunning);
    EXPECT_TRUE(s.revivePanel->activeSelf());
    EXPECT_TRUE(s.joystick->activeSelf());
    EXPECT_NEAR(s.ring->fillAmount, 1.f, 0.03f);
    EXPECT_EQ(s.reviveLeft->text, std::to_string(static_cast<int>(std::ceil(p.offer))));

    StepSeconds(p.noThanksAfter - 0.06);
    EXPECT_FALSE(s.noThanks->activeSelf());
    StepSeconds(0.08);
    EXPECT_TRUE(s.noThanks->activeSelf());
    EXPECT_TRUE(s.revBtn->activeSelf());
    // Halfway the ring is half full and the number says how many whole seconds are left.
    StepSeconds(p.offer / 2 - p.noThanksAfter - 0.04);
    EXPECT_NEAR(s.ring->fillAmount, 0.5f, 0.03f);
    EXPECT_EQ(s.reviveLeft->text, std::to_string(static_cast<int>(std::ceil(p.offer / 2))));
    StepSeconds(p.offer / 2 - 0.06);  // just before the end
    EXPECT_TRUE(s.revBtn->activeSelf());
    EXPECT_EQ(s.reviveLeft->text, "1");
    StepSeconds(0.08);  // just after
    EXPECT_FALSE(s.revBtn->activeSelf());
    EXPECT_LE(s.ring->fillAmount, 0.01f);

    // The panel waits with only the no-thanks button; the countdown never times out.
    StepSeconds(5.0);
    EXPECT_TRUE(s.revivePanel->activeSelf());
    EXPECT_FALSE(s.ui->LevelFailedPanel->activeSelf());
    s.gm->NoThanks();
    StepSeconds(1.1);
    EXPECT_TRUE(s.ui->LevelFailedPanel->activeSelf());
}

INSTANTIATE_TEST_SUITE_P(Pacings, RevivePacingTest,
                         ::testing::Values(Pacing{1.0, 5.0, 1.0}, Pacing{0.6, 4.0, 2.0},
                                           Pacing{1.0, 3.0, 1.2}));

TEST_F(ReviveTest, TheShippedOfferLastsAboutFiveSeconds) {
    BattleRules rules;
    const AssetStatus status = BattleRules::Load(Assets::DataFile(BattleRules::kFileName), rules);
    ASSERT_TRUE(status.ok()) << status.error;
    EXPECT_GE(rules.revive.offerSeconds, 4.5);
    EXPECT_LE(rules.revive.offerSeconds, 6.0);
    EXPECT_LE(rules.revive.noThanksAfter, 1.5);
}

TEST_F(ReviveTest, ReviveGoesBackToLiveAndTheFirstCountdownStillEnds) {
    s.gm->RevPanel();
    StepSeconds(1.5);
    s.gm->GetRevive();
    EXPECT_TRUE(s.gm->_isGameRunning);
    EXPECT_FALSE(s.revivePanel->activeSelf());
    const BattleRules::Revive& r = s.gm->Rules.revive;
    StepSeconds(r.offerDelay + r.offerSeconds - 1.5 + 0.1);  // the first countdown has ended
    EXPECT_FALSE(s.revBtn->activeSelf());
    // A later death offers no revive, only no-thanks.
    s.gm->RevPanel();
    StepSeconds(r.offerDelay + r.noThanksAfter + 0.1);
    EXPECT_TRUE(s.revivePanel->activeSelf());
    EXPECT_FALSE(s.revBtn->activeSelf());
    EXPECT_TRUE(s.noThanks->activeSelf());
}

// Two blows on a fighter already down (two Zorbuls striking together, or one more in the
// dying second or during the offer) are one knock-out: the ring counts from the first, and
// once the player is revived no second offer opens.
class SecondBlowTest : public ReviveTest, public ::testing::WithParamInterface<double> {};

TEST_P(SecondBlowTest, StartsNoSecondCountdown) {
    const double second = GetParam();
    const BattleRules::Revive& r = s.gm->Rules.revive;
    s.gm->RevPanel();
    if (second > 0.0) StepSeconds(second);
    s.gm->RevPanel();
    // 1.2 s into the first offer, which is what the ring and the number show.
    StepSeconds(r.offerDelay + 1.2 - second);
    ASSERT_TRUE(s.revivePanel->activeSelf());
    const double left = r.offerSeconds - 1.2;
    EXPECT_NEAR(s.ring->fillAmount, left / r.offerSeconds, 0.03f);
    EXPECT_EQ(s.reviveLeft->text, std::to_string(static_cast<int>(std::ceil(left))));
    s.gm->GetRevive();
    StepSeconds(r.offerDelay + r.offerSeconds + 0.5);
    EXPECT_FALSE(s.revivePanel->activeSelf());
    EXPECT_TRUE(s.gm->_isGameRunning);
}

INSTANTIATE_TEST_SUITE_P(When, SecondBlowTest, ::testing::Values(0.0, 0.5, 1.5),
                         [](const auto& info) { return "Row" + std::to_string(info.index); });

TEST_F(ReviveTest, PauseHoldsTheCountdownAndTheTimer) {
    s.gm->RevPanel();
    StepSeconds(0.5);
    const float time = s.timer->_time;
    const std::string label = s.timer->_timeText->text;
    s.ui->Pausebtn();
    EXPECT_TRUE(s.ui->_gamePaused);
    EXPECT_TRUE(s.ui->_pausePanel->activeSelf());
    StepSeconds(3.0);
    EXPECT_FLOAT_EQ(s.timer->_time, time);
    EXPECT_EQ(s.timer->_timeText->text, label);
    EXPECT_FALSE(s.revivePanel->activeSelf());  // the dying second does not pass
    s.ui->resume();
    EXPECT_FALSE(s.ui->_pausePanel->activeSelf());
    StepSeconds(0.4);
    EXPECT_LT(s.timer->_time, time);
    EXPECT_FALSE(s.revivePanel->activeSelf());
    StepSeconds(0.2);  // 1.1 s of game time after the death
    EXPECT_TRUE(s.revivePanel->activeSelf());
}

// Once the offer is declined or the battle has its outcome, a revive ad that pays (late, or
// started from a REVIVE still on screen) raises nobody: the battle stays as it ended.
enum class Ending { Declined, OutOfBounds, Won };

struct EndedOfferCase {
    const char* name;
    int pick;
    double endAt;  // seconds after the knock-out; below 0: once the countdown has run out
    Ending ending;
};

void PrintTo(const EndedOfferCase& c, std::ostream* os) {
    *os << c.name;
}

class EndedOfferTest : public BattleFixture,
                       public ::testing::WithParamInterface<EndedOfferCase> {};

TEST_P(EndedOfferTest, NothingRevivesAfterTheEnd) {
    const EndedOfferCase& c = GetParam();
    Build();
    Pick(c.pick);
    StepSeconds(1.0);  // every AI fighter is in
    auto* pc = s.gm->ActivePlayer->GetComponent<PlayerController>();
    pc->Die();
    const auto& pacing = s.gm->Rules.revive;
    StepSeconds(c.endAt >= 0 ? c.endAt : pacing.offerDelay + pacing.offerSeconds + 0.3);
    ASSERT_TRUE(s.revivePanel->activeSelf());
    switch (c.ending) {
        case Ending::Declined:
            s.gm->NoThanks();
            break;
        case Ending::OutOfBounds:
            s.gm->LvlFailed(EndReason::OutOfBounds);
            break;
        case Ending::Won:
            while (s.ecc->Defender > 0)
                s.ecc->DefenderKilled();
            break;
    }
    EXPECT_FALSE(s.revBtn->activeInHierarchy()) << c.name << ": REVIVE still offered";
    const float time = s.timer->_time;
    s.gm->GetRevive();  // the ad pays
    StepSeconds(6.0);
    const auto outcome =
        c.ending == Ending::Won ? GameManager::Outcome::Won : GameManager::Outcome::Lost;
    EXPECT_EQ(s.gm->outcome(), outcome) << c.name;
    EXPECT_FALSE(s.gm->_isGameRunning) << c.name;
    EXPECT_FALSE(pc->alive) << c.name;
    EXPECT_FALSE(pc->isProtected()) << c.name;
    EXPECT_FLOAT_EQ(s.timer->_time, time) << c.name << ": the clock ran on";
    EXPECT_EQ(s.ui->LevelFailedPanel->activeSelf(), outcome == GameManager::Outcome::Lost);
}

INSTANTIATE_TEST_SUITE_P(
    Table, EndedOfferTest,
    ::testing::Values(EndedOfferCase{"declined while REVIVE is up", 2, 1.3, Ending::Declined},
                      EndedOfferCase{"declined once the ring ran out", 2, -1, Ending::Declined},
                      EndedOfferCase{"out of the arena during the offer", 2, 1.5,
                                     Ending::OutOfBounds},
                      EndedOfferCase{"won over the offer", 5, 1.5, Ending::Won}),
    [](const auto& info) { return "Row" + std::to_string(info.index); });

}  // namespace
