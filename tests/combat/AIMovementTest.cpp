/*
 * Runs AIMovement frame by frame on a fighter and judges it by the destination it leaves on the
 * NavMeshAgent. A speed of zero keeps the fighter still, so the distance left to walk is what a
 * test sets with Warp and SetDestination. Most tests take one step first for the mover's opening
 * pick, then put their own destination in its place and watch whether the next steps replace it.
 * The case without an agent builds its own runtime, since the fixture adds one to its fighter.
 */
#include <algorithm>

#include "combat/AIMovement.h"
#include "tests/battle/FighterFixture.h"

using namespace fighters_test;

namespace {

class AIMovementTest : public FighterFixture {
protected:
    AIMovementTest() {
        GameObject& fighter = GameObject::Create("fighter");
        agent = &fighter.AddComponent<engine::NavMeshAgent>();
        agent->speed = 0.f;  // stands where it is put
        mover = &fighter.AddComponent<AIMovement>();
    }
    engine::NavMeshAgent* agent = nullptr;
    AIMovement* mover = nullptr;
};

TEST_F(AIMovementTest, FreshAgentPicksAWalkablePointAtOnce) {
    Step(1);
    EXPECT_TRUE(agent->hasPath());
    EXPECT_LE(glm::distance(agent->destination(), Vec3(0.f)), mover->moveRadius + 0.5f);
}

// Below 2 units the fighter turns to a new point; at exactly 2 it keeps walking.
struct RetargetCase {
    float distance;
    bool retargets;
};
class RetargetTest : public AIMovementTest, public ::testing::WithParamInterface<RetargetCase> {};

TEST_P(RetargetTest, RetargetsOnlyStrictlyBelowTwoUnits) {
    // Lets the mover make its opening pick now, so a change seen later comes from the distance
    // rule and not from starting up.
    Step(1);
    agent->Warp(Vec3(0.f, 0.f, 0.f));
    const Vec3 target(GetParam().distance, 0.f, 0.f);
    ASSERT_TRUE(agent->SetDestination(target));
    ASSERT_NEAR(agent->remainingDistance(), GetParam().distance, 1e-4f);
    // Read back from the agent rather than taken from target, so a small adjustment made by
    // SetDestination does not count as a retarget.
    const Vec3 before = agent->destination();
    Step(3);
    const bool changed = glm::distance(agent->destination(), before) > 1e-4f;
    EXPECT_EQ(changed, GetParam().retargets) << agent->remainingDistance();
}

INSTANTIATE_TEST_SUITE_P(Distances, RetargetTest,
                         ::testing::Values(RetargetCase{2.f, false}, RetargetCase{1.99f, true},
                                           RetargetCase{6.f, false}, RetargetCase{0.5f, true}));

TEST(AIMovementAlone, WithoutAnAgentItLogsOnceAndSwitchesOff) {
    engine::Runtime rt{std::make_unique<engine::ManualClock>()};
    engine::LogCapture log;
    GameObject& fighter = GameObject::Create("lost fighter");
    AIMovement& mover = fighter.AddComponent<AIMovement>();
    rt.StepFrames(5, 0.02f);
    EXPECT_EQ(log.Count("NavMeshAgent component not found"), 1);
    EXPECT_FALSE(mover.enabled());
}

// Each new destination lies within moveRadius of where the fighter stands, and the roaming
// uses the whole of it: the radius is the reach, not just a bound.
class RoamRadiusTest : public AIMovementTest, public ::testing::WithParamInterface<float> {};

TEST_P(RoamRadiusTest, DestinationsSpreadOverTheRadiusAroundTheFighter) {
    const float radius = GetParam();
    const Vec3 here(6.f, 0.f, -4.f);
    mover->moveRadius = radius;
    Step(1);
    agent->Warp(here);
    float farthest = 0.f;
    for (int n = 0; n < 150; ++n) {
        // A destination at its own feet leaves about 0 units to go, under the 2 unit limit, so the
        // next step has to pick again.
        ASSERT_TRUE(agent->SetDestination(agent->transform().position()));  // arrived
        Step(1);
        const Vec3 d = agent->destination() - agent->transform().position();
        const float flat = glm::length(Vec3(d.x, 0.f, d.z));
        EXPECT_LE(flat, radius + 0.3f) << n;
        farthest = std::max(farthest, flat);
    }
    // For a radius of 8, each pick must lie within 8.3 and the farthest of the 150 must pass 6.4.
    // Picks bunched near the fighter would meet the first bound but fail this one.
    EXPECT_GT(farthest, 0.8f * radius);
}

INSTANTIATE_TEST_SUITE_P(Radii, RoamRadiusTest, ::testing::Values(3.f, 8.f, 20.f));

}  // namespace
