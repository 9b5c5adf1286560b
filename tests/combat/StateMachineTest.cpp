/*
 * Steps a fighter with a wandering and an attacking state and checks which state it is in, which
 * changes are announced and where wandering leads. The start state comes from a component on the
 * parent object, and without it the machine stays idle. Announced states are collected in a list
 * that the tests compare with the two state pointers. The arrival tests drive the navigation agent
 * by hand to find the exact distance that counts as arrived.
 */
#include <vector>

#include "combat/AttackingState.h"
#include "combat/InitialStatename.h"
#include "combat/StateMachine.h"
#include "combat/WanderState.h"
#include "tests/battle/FighterFixture.h"

using namespace fighters_test;

namespace {

class StateMachineTest : public FighterFixture {
protected:
    // A fighter with both states under a spawn object that names the start state.
    StateMachine& MakeMachine(int startState, bool withInitial = true) {
        // The parent carries the start state and the fighter is created beneath it, so both are in
        // place before the first frame.
        GameObject& parent = GameObject::Create("spawn slot");
        if (withInitial)
            parent.AddComponent<InitialStatename>().StateName = static_cast<EnemyState>(startState);
        GameObject& fighter = GameObject::Create("fighter", &parent.transform());
        // Speed 0 keeps the fighter where a test puts it, so distances stay exact.
        fighter.AddComponent<engine::NavMeshAgent>().speed = 0.f;
        wander = &fighter.AddComponent<WanderState>();
        attacking = &fighter.AddComponent<AttackingState>();
        StateMachine& m = fighter.AddComponent<StateMachine>();
        // Added before any frame runs, so a change made during start-up is recorded as well.
        m.OnStateChange.Add([this](BaseState* s) { raised.push_back(s); });
        return m;
    }

    // Both pointers stay null until MakeMachine has been called.
    WanderState* wander = nullptr;
    AttackingState* attacking = nullptr;
    std::vector<BaseState*> raised;
};

struct StartCase {
    // A plain int, so that the cases can name values such as 5 and -1 that belong to no state.
    int stateName;
    EnemyState settled;
    bool raisesWander;
};

class StartStateTest : public StateMachineTest, public ::testing::WithParamInterface<StartCase> {};

TEST_P(StartStateTest, StartsInTheNamedState) {
    const StartCase& c = GetParam();
    StateMachine& m = MakeMachine(c.stateName);
    Step(5);
    EXPECT_TRUE(m._inFirstState);
    EXPECT_EQ(m.CurrentState, c.settled);
    if (c.raisesWander) {
        ASSERT_EQ(raised.size(), 1u);  // an unknown start state falls to wandering at once
        EXPECT_EQ(raised[0], wander);
    } else {
        // Beginning in a known state is not a change, so nothing may be announced.
        EXPECT_TRUE(raised.empty());
    }
}

INSTANTIATE_TEST_SUITE_P(StartStates, StartStateTest,
                         ::testing::Values(StartCase{0, EnemyState::wanderstate, false},
                                           StartCase{1, EnemyState::AttackState, false},
                                           StartCase{5, EnemyState::wanderstate, true},
                                           StartCase{-1, EnemyState::wanderstate, true}));

TEST_F(StateMachineTest, SwitchToNewStateRaisesOnceThenHolds) {
    StateMachine& m = MakeMachine(0);
    Step(2);
    m.SwitchToNewState(EnemyState::AttackState);
    // Checked before the next frame: the event is raised inside the call itself, not on a later
    // tick.
    ASSERT_EQ(raised.size(), 1u);
    EXPECT_EQ(raised[0], attacking);
    Step(10);
    EXPECT_EQ(m.CurrentState, EnemyState::AttackState);
    EXPECT_EQ(raised.size(), 1u);
}

TEST_F(StateMachineTest, WithoutInitialStatenameItNeverTicks) {
    StateMachine& m = MakeMachine(0, false);
    m.CurrentState = static_cast<EnemyState>(5);  // a tick would switch this to wandering
    Step(5);
    EXPECT_FALSE(m._inFirstState);
    EXPECT_EQ(m.CurrentState, static_cast<EnemyState>(5));
    EXPECT_TRUE(raised.empty());
}

TEST_F(StateMachineTest, WanderingHeadsForTheCentralSquareWhereverItStands) {
    MakeMachine(0);
    // Starts well outside the square, so a point chosen around the fighter's own position would
    // miss the limits below.
    wander->transform().SetPosition(Vec3(25.f, 0.f, -25.f));
    for (int k = 0; k < 20; ++k) {
        wander->reachedDestination = true;  // ask for a fresh point each frame
        Step(1);
        const Vec3 d = wander->agent->destination();
        EXPECT_LE(std::abs(d.x), 10.5f);
        EXPECT_LE(std::abs(d.z), 10.5f);
        // A cleared flag shows that the request was taken up, so the destination just checked is a
        // new one.
        EXPECT_FALSE(wander->reachedDestination);
    }
}

// The fighter stands (speed 0) exactly 3 units from its destination.
class ArrivalTest : public StateMachineTest, public ::testing::WithParamInterface<float> {};

TEST_P(ArrivalTest, ArrivedAtOrInsideTheStoppingDistance) {
    const float stopping = GetParam();
    MakeMachine(0);
    // Lets wandering choose its first destination now, so that the one set below replaces it and
    // not the other way round.
    Step(1);
    engine::NavMeshAgent& agent = *wander->agent;
    agent.stoppingDistance = stopping;
    agent.Warp(Vec3(0.f, 0.f, 0.f));
    agent.SetDestination(Vec3(3.f, 0.f, 0.f));
    // Clears any earlier arrival, so a flag seen in the loop belongs to the new destination.
    wander->reachedDestination = false;
    bool arrived = false;
    // Stops at the first arrival, because the next frame would choose a new point and clear the
    // flag again.
    for (int k = 0; k < 5 && !arrived; ++k) {
        Step(1);  // flagged after the frame's updates, seen here before the next one
        arrived = wander->reachedDestination;
    }
    // The limit itself counts: at distance 3 a stopping distance of 3 arrives, while 2.9 must stay
    // unarrived through all five frames.
    EXPECT_EQ(arrived, stopping >= 3.f);
    if (arrived) {
        // The distance is still 3, so the arrival came from the stopping distance and not from
        // movement.
        EXPECT_NEAR(agent.remainingDistance(), 3.f, 1e-3f);
    }
}

INSTANTIATE_TEST_SUITE_P(StoppingDistances, ArrivalTest, ::testing::Values(3.f, 2.9f));

}  // namespace
