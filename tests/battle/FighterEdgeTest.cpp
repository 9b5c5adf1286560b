#include <gtest/gtest.h>

#include "data/BattleRules.h"
#include "tests/battle/BattleFixture.h"

namespace {

BattleRules::Fighters Tuning() {
    BattleRules::Fighters f;
    f.runSpeedAtZero = 0.8f;
    f.runSpeedAtOne = 1.2f;
    f.swingDelayAtZero = 0.5;
    f.swingDelayAtOne = 0.3;
    f.reachAtZero = 0.9f;
    f.reachAtOne = 1.1f;
    f.reviveCoverAtZero = 1.f;
    f.reviveCoverAtOne = 3.f;
    f.extraLifeFromHealth = 0.6f;
    f.extraLifeCover = 1.5f;
    return f;
}

struct EdgeCase {
    float health, speed, attack;
    float runSpeed;
    double swingDelay;
    float reach, reviveCover;
    int extraLives;
};

class FighterEdgeTest : public ::testing::TestWithParam<EdgeCase> {};

// Each stat moves its own effects in a straight line between the two ends, and no further.
TEST_P(FighterEdgeTest, EachStatMovesItsOwnEffects) {
    const EdgeCase c = GetParam();
    const BattleRules::Edge e = Tuning().For(c.health, c.speed, c.attack);
    EXPECT_NEAR(e.runSpeed, c.runSpeed, 1e-5);
    EXPECT_NEAR(e.swingDelay, c.swingDelay, 1e-5);
    EXPECT_NEAR(e.reach, c.reach, 1e-5);
    EXPECT_NEAR(e.reviveCover, c.reviveCover, 1e-5);
    EXPECT_EQ(e.extraLives, c.extraLives);
    EXPECT_FLOAT_EQ(e.extraLifeCover, 1.5f);
}

INSTANTIATE_TEST_SUITE_P(
    Stats, FighterEdgeTest,
    ::testing::Values(EdgeCase{0.f, 0.f, 0.f, 0.8f, 0.5, 0.9f, 1.f, 0},
                      EdgeCase{1.f, 1.f, 1.f, 1.2f, 0.3, 1.1f, 3.f, 1},
                      EdgeCase{0.5f, 0.75f, 0.25f, 1.1f, 0.45, 0.95f, 2.f, 0},
                      EdgeCase{0.6f, 0.5f, 0.5f, 1.f, 0.4, 1.f, 2.2f, 1},  // the spare life's edge
                      EdgeCase{0.59f, 0.5f, 0.5f, 1.f, 0.4, 1.f, 2.18f, 0},
                      EdgeCase{1.5f, -1.f, 2.f, 0.8f, 0.3, 1.1f, 3.f, 1}));  // clamped

class FighterInBattleTest : public BattleFixture {
protected:
    void SetUp() override {
        BattleFixture::SetUp();
        Build();
        s.gm->Rules.fighters = Tuning();
        // CamMovie quick and frail, CamTitan slow and sturdy; the rest as authored by default.
        s.gm->FighterStats.assign(7, {});
        s.gm->FighterStats[1] = {0.4f, 0.75f, 0.5f};
        s.gm->FighterStats[4] = {0.9f, 0.25f, 0.9f};
    }
    PlayerController& Player() { return *s.gm->ActivePlayer->GetComponent<PlayerController>(); }
};

TEST_F(FighterInBattleTest, TheSpawnedFighterCarriesItsOwnStats) {
    Pick(1);
    Step(1);
    EXPECT_NEAR(Player().speedFactor, 1.1f, 1e-5);
    EXPECT_EQ(Player().extraLives, 0);
    EXPECT_NEAR(Player().reviveCover, 1.8f, 1e-5);
    EXPECT_NEAR(s.gm->playerEdge().swingDelay, 0.4, 1e-6);
}

// The sturdy fighter takes its first knock-out on its feet, covered for a moment; the next one
// is a knock-out like any other, with the revive offer.
TEST_F(FighterInBattleTest, ASturdyFighterShrugsOffItsFirstKnockOut) {
    Pick(4);
    Step(1);
    PlayerController& pc = Player();
    ASSERT_EQ(pc.extraLives, 1);
    EXPECT_NEAR(pc.speedFactor, 0.9f, 1e-5);
    pc.Die();
    EXPECT_TRUE(pc.alive);
    EXPECT_TRUE(pc.isProtected());
    StepSeconds(1.4);
    EXPECT_TRUE(pc.isProtected());
    StepSeconds(0.2);
    EXPECT_FALSE(pc.isProtected()) << "the cover lasts extraLifeCover";
    EXPECT_FALSE(s.revivePanel->activeSelf());
    EXPECT_TRUE(s.gm->_isGameRunning);
    pc.Die();
    EXPECT_FALSE(pc.alive);
    StepSeconds(s.gm->Rules.revive.offerDelay + 0.1);
    EXPECT_TRUE(s.revivePanel->activeSelf());
    // Its revive covers it for longer than a frail fighter's.
    s.gm->GetRevive();
    EXPECT_NEAR(pc.protectionLeft(), 2.8f, 0.05f);
}

}  // namespace
