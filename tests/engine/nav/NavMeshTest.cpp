/*
 * Builds small levels of known geometry and checks what the nav mesh makes of them: nearest
 * points, path lengths, rejected input, areas switched off, and agents on the move. The mesh
 * belongs to the runtime's active scene and agents are components on game objects; they walk only
 * as the tests step frames of a fixed length by hand, so times turn into frame counts. Arrival is
 * read by polling pathPending() and then remainingDistance(). Bounds such as path lengths follow
 * from the geometry, with margins for the agent radius and rounding.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <memory>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/nav/NavMesh.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"

using namespace engine;

namespace {

constexpr float kDt = 0.02f;

// A 20 m x 20 m floor (top at y = 0) with a 1 m thick, 12 m long wall across the middle
// (x = 0, z from -6 to 6): going from x = -6 to x = +6 means walking around an end.
NavMeshBuildInput WalledFloor() {
    // A box is a centre and a size, so the wall, 2 m high around y = 1, stands from y = 0 to 2 and
    // reaches 0.5 m to either side of x = 0.
    NavMeshBuildInput in;
    in.groundBoxes.push_back({{0.f, -0.5f, 0.f}, {20.f, 1.f, 20.f}});
    in.obstacles.push_back({{0.f, 1.f, 0.f}, {1.f, 2.f, 12.f}});
    return in;
}

class NavFixture : public ::testing::Test {
protected:
    NavMesh& mesh() { return rt.activeScene().GetSystem<NavMesh>(); }
    void Frames(int n) {
        for (int i = 0; i < n; ++i)
            rt.StepFrame(kDt);
    }
    NavMeshAgent& Agent(Vec3 at, const char* name = "agent") {
        GameObject& go = GameObject::Create(name);
        // The position comes before the component, which looks for its place on the mesh as soon
        // as it is added; the other way round the agent would join at the object's initial
        // position.
        go.transform().SetPosition(at);
        return go.AddComponent<NavMeshAgent>();
    }
    // Steps until the agent reports arrival the way the game reads it, or `maxFrames` pass.
    int WalkUntilArrived(NavMeshAgent& a, int maxFrames) {
        // pathPending() is asked first, but an agent that was given no destination also reports a
        // distance of 0 and counts as arrived, so SetDestination has to come before. Frames count
        // from 1 and a timeout gives -1, so callers test for a result above 0.
        for (int f = 1; f <= maxFrames; ++f) {
            Frames(1);
            if (!a.pathPending() && a.remainingDistance() <= a.stoppingDistance) return f;
        }
        return -1;
    }

    Runtime rt{std::make_unique<ManualClock>()};
};

// --- SamplePosition ------------------------------------------------------------------------------

struct SampleCase {
    const char* name;
    Vec3 point;
    float maxDistance;
    bool found;
};

class SamplePositionTest : public NavFixture, public ::testing::WithParamInterface<SampleCase> {};

TEST_P(SamplePositionTest, FindsNearestWalkablePointWithinDistance) {
    const SampleCase& c = GetParam();
    ASSERT_TRUE(mesh().Build(WalledFloor()));
    NavMeshHit hit;
    EXPECT_EQ(NavMesh::SamplePosition(c.point, c.maxDistance, hit), c.found);
    EXPECT_EQ(hit.hit, c.found);
    if (!c.found) return;
    EXPECT_LE(hit.distance, c.maxDistance);
    EXPECT_NEAR(hit.distance, glm::distance(hit.position, c.point), 1e-4f);
    // The last check allows 0.15 m of slack: 0.5 of wall and 0.5 of agent radius less that is 0.85
    // m from the wall's middle, unless the point lies past an end.
    EXPECT_NEAR(hit.position.y, 0.f, 0.02f) << "on the floor at its height, never on the wall top";
    // Never inside the wall or closer to it than the agent radius.
    EXPECT_TRUE(std::abs(hit.position.x) >= 0.5f + 0.5f - 0.15f || std::abs(hit.position.z) > 6.f);
}

// The floor is walkable up to about x = 9.5, its edge less the radius, and beside the wall from
// about x = 1. So 10.6 is within 2 m of it; (0, 0, 2) lies about 1 m from walkable ground, too far
// for 0.5 and near enough for 3; from the wall's top the way is sqrt(1 + 4) = 2.24 m, under 2.5.
// Squaring 1e30 overflows a float, and the search still has to find the floor.
INSTANTIATE_TEST_SUITE_P(
    Points, SamplePositionTest,
    ::testing::Values(SampleCase{"OnTheFloor", {5.f, 0.f, 3.f}, 0.5f, true},
                      SampleCase{"AboveTheFloor", {5.f, 1.5f, 3.f}, 2.f, true},
                      SampleCase{"TooHighForTheDistance", {5.f, 4.f, 3.f}, 2.f, false},
                      SampleCase{"JustOffTheEdge", {10.6f, 0.f, 0.f}, 2.f, true},
                      SampleCase{"FarOffTheEdge", {40.f, 0.f, 0.f}, 10.f, false},
                      SampleCase{"InsideTheWallNear", {0.f, 0.f, 2.f}, 0.5f, false},
                      SampleCase{"InsideTheWallReach", {0.f, 0.f, 2.f}, 3.f, true},
                      SampleCase{"OnTheWallTop", {0.f, 2.f, 2.f}, 2.5f, true},
                      SampleCase{"HugeDistance", {5.f, 1.5f, 3.f}, 1e30f, true},
                      SampleCase{"LargestFloat", {5.f, 1.5f, 3.f}, 3.4e38f, true},
                      SampleCase{"FarAwayWithAHugeDistance", {1e6f, 0.f, 1e6f}, 1e30f, true},
                      SampleCase{"NegativeDistance", {5.f, 0.f, 3.f}, -1.f, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(NavFixture, SamplePositionWithoutAMeshFindsNothing) {
    NavMeshHit hit;
    EXPECT_FALSE(NavMesh::SamplePosition({0.f, 0.f, 0.f}, 100.f, hit));
    mesh();  // made but never built
    EXPECT_FALSE(NavMesh::SamplePosition({0.f, 0.f, 0.f}, 100.f, hit));
    LogCapture capture;
    ASSERT_TRUE(mesh().Build(WalledFloor()));
    // The mesh is built by now, so the NaN is the only reason left to find nothing.
    EXPECT_FALSE(NavMesh::SamplePosition({std::nanf(""), 0.f, 0.f}, 1.f, hit));
    EXPECT_TRUE(capture.Contains(LogLevel::Warning, "non-finite"));
}

// --- build input
// -----------------------------------------------------------------------------------

struct BadBuildCase {
    const char* name;
    // Changes an input that would otherwise build, so the failure can be put down to that change;
    // error is a piece of the message expected in the log.
    std::function<void(NavMeshBuildInput&)> spoil;
    const char* error;
};

class BadBuildTest : public NavFixture, public ::testing::WithParamInterface<BadBuildCase> {};

TEST_P(BadBuildTest, RejectedWithAnErrorAndThePreviousMeshKept) {
    ASSERT_TRUE(mesh().Build(WalledFloor()));
    const int polys = mesh().polygonCount();
    NavMeshBuildInput in = WalledFloor();
    GetParam().spoil(in);
    LogCapture capture;
    EXPECT_FALSE(mesh().Build(in));
    EXPECT_TRUE(capture.Contains(LogLevel::Error, GetParam().error));
    EXPECT_EQ(mesh().polygonCount(), polys);
    NavMeshHit hit;
    EXPECT_TRUE(mesh().Sample({5.f, 0.f, 5.f}, 1.f, hit));
}

// A floor 20 m wide with 0.001 m cells needs 20,000 cells a side, 400 million in all. With 1e-7 m
// cells it is 200 million a side, and the total of 4e16 no longer fits a 32-bit integer. Both must
// be refused with a message, not attempted.
INSTANTIATE_TEST_SUITE_P(
    Inputs, BadBuildTest,
    ::testing::Values(
        BadBuildCase{"IndexOutOfRange",
                     [](NavMeshBuildInput& in) {
                         in.groundVertices = {{0, 0, 0}, {1, 0, 0}, {0, 0, 1}};
                         in.groundIndices = {0, 1, 3};
                     },
                     "outside the 3 vertices"},
        BadBuildCase{"PartTriangle",
                     [](NavMeshBuildInput& in) {
                         in.groundVertices = {{0, 0, 0}, {1, 0, 0}};
                         in.groundIndices = {0, 1};
                     },
                     "whole triangles"},
        BadBuildCase{"NaNBox",
                     [](NavMeshBuildInput& in) { in.obstacles[0].center.x = std::nanf(""); },
                     "not finite"},
        BadBuildCase{"NoGround", [](NavMeshBuildInput& in) { in.groundBoxes.clear(); },
                     "no walkable ground"},
        BadBuildCase{"NegativeRadius", [](NavMeshBuildInput& in) { in.agentRadius = -1.f; },
                     "must be positive"},
        BadBuildCase{"AllCoveredByObstacle",
                     [](NavMeshBuildInput& in) {
                         // Reaches 5 m past the floor on every side, so there is ground but
                         // nothing of it stays walkable: a different error from having no ground.
                         in.obstacles = {{{0.f, 1.f, 0.f}, {30.f, 2.f, 30.f}}};
                     },
                     "none is left"},
        BadBuildCase{"CellLargerThanTheLevel", [](NavMeshBuildInput& in) { in.cellSize = 500.f; },
                     "larger than the level"},
        BadBuildCase{"HugeAgent", [](NavMeshBuildInput& in) { in.agentRadius = 1e6f; },
                     "larger than the level"},
        BadBuildCase{"TinyCell", [](NavMeshBuildInput& in) { in.cellSize = 1e-7f; },
                     "too large for its cell size"},
        BadBuildCase{"SmallCell", [](NavMeshBuildInput& in) { in.cellSize = 0.001f; },
                     "too large for its cell size"},
        BadBuildCase{"TooManyAreas",
                     [](NavMeshBuildInput& in) {
                         in.areas.assign(NavMeshBuildInput::kMaxAreas + 1,
                                         {{5.f, 0.f, 5.f}, {1.f, 1.f, 1.f}});
                     },
                     "at most 62"},
        BadBuildCase{"NaNArea",
                     [](NavMeshBuildInput& in) {
                         in.areas = {{{5.f, 0.f, 5.f}, {std::nanf(""), 1.f, 1.f}}};
                     },
                     "not finite"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(NavFixture, GroundGivenAsTrianglesInEitherWinding) {
    NavMeshBuildInput in;
    in.groundVertices = {{-5, 0, -5}, {5, 0, -5}, {5, 0, 5}, {-5, 0, 5}};
    in.groundIndices = {0, 1, 2, 0, 3, 2};  // one up, one down: both walkable
    ASSERT_TRUE(mesh().Build(in));
    NavMeshHit hit;
    // Each point lies over 4 m from the diagonal the triangles share, so a 0.3 m reach can only
    // find its own triangle, and both have to be walkable.
    EXPECT_TRUE(mesh().Sample({3.f, 0.f, -3.f}, 0.3f, hit));
    EXPECT_TRUE(mesh().Sample({-3.f, 0.f, 3.f}, 0.3f, hit));
    DebugLines lines;
    mesh().CollectDebugLines(lines);
    EXPECT_GE(lines.size(), 4u);
}

// --- agents
// ---------------------------------------------------------------------------------------

TEST_F(NavFixture, FreshAgentHasNoPathAndZeroRemainingDistance) {
    ASSERT_TRUE(mesh().Build(WalledFloor()));
    NavMeshAgent& a = Agent({-6.f, 0.f, 0.f});
    Frames(1);
    EXPECT_EQ(a.remainingDistance(), 0.f);
    EXPECT_FALSE(a.pathPending());
    EXPECT_FALSE(a.hasPath());
    EXPECT_EQ(a.velocity(), Vec3(0.f));
}

struct ArriveCase {
    const char* name;
    float stoppingDistance;
    float speed;
};

class AgentArrivalTest : public NavFixture, public ::testing::WithParamInterface<ArriveCase> {};

TEST_P(AgentArrivalTest, WalksAroundTheWallAndStopsWithinStoppingDistance) {
    const ArriveCase& c = GetParam();
    ASSERT_TRUE(mesh().Build(WalledFloor()));
    const Vec3 start{-6.f, 0.f, 0.f}, goal{6.f, 0.f, 0.f};
    // Even if it only touched (0, 6.5), half a metre of radius beyond the wall's end, the way
    // would be 2 x sqrt(36 + 42.25) = 17.7 m, against 12 m straight through.
    const float pathLength = mesh().PathLength(start, goal);
    EXPECT_GT(pathLength, 17.f) << "the way leads round an end of the wall";

    NavMeshAgent& a = Agent(start);
    a.stoppingDistance = c.stoppingDistance;
    a.speed = c.speed;
    Frames(1);
    ASSERT_TRUE(a.SetDestination(goal));
    EXPECT_TRUE(a.pathPending() || a.remainingDistance() > 10.f);
    // Read without a frame in between: a caller polling right after SetDestination must not
    // mistake the old distance of 0 for arrival.
    EXPECT_GT(a.remainingDistance(), 10.f);

    // Never through the wall.
    bool crossedWall = false;
    int frames = 0;
    // Three times what the walk takes at full speed. For 17.7 m at 3.5 m/s that is 15.2 s, or 758
    // frames.
    const int limit = static_cast<int>(3.f * pathLength / c.speed / kDt);
    for (; frames < limit; ++frames) {
        Frames(1);
        const Vec3 p = a.transform().position();
        if (std::abs(p.x) < 0.5f && std::abs(p.z) < 6.f) crossedWall = true;
        if (!a.pathPending() && a.remainingDistance() <= a.stoppingDistance) break;
    }
    EXPECT_LT(frames, limit) << "arrives";
    EXPECT_FALSE(crossedWall);
    const float left = glm::distance(a.transform().position(), goal);
    EXPECT_LE(left, c.stoppingDistance + 0.1f);
    // Arrived agents stay arrived.
    const Vec3 at = a.transform().position();
    Frames(50);
    EXPECT_LT(glm::distance(a.transform().position(), at), 0.05f);
    EXPECT_LE(a.remainingDistance(), a.stoppingDistance);
}

// With a stopping distance of 0 the arrival test holds only once remainingDistance() is exactly 0,
// so coming merely close is not enough.
INSTANTIATE_TEST_SUITE_P(Cases, AgentArrivalTest,
                         ::testing::Values(ArriveCase{"ExactlyThere", 0.f, 3.5f},
                                           ArriveCase{"StopShort", 1.5f, 3.5f},
                                           ArriveCase{"Fast", 0.5f, 8.f}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(NavFixture, StoppedAgentNoLongerMovesEvenWithNewDestinations) {
    ASSERT_TRUE(mesh().Build(WalledFloor()));
    NavMeshAgent& a = Agent({-6.f, 0.f, -8.f});
    Frames(1);
    ASSERT_TRUE(a.SetDestination({6.f, 0.f, -8.f}));
    Frames(30);
    ASSERT_GT(glm::length(a.velocity()), 1.f);
    a.Stop();
    EXPECT_TRUE(a.isStopped);
    const Vec3 at = a.transform().position();
    Frames(50);
    EXPECT_EQ(a.transform().position(), at);
    EXPECT_EQ(a.velocity(), Vec3(0.f));
    EXPECT_TRUE(a.SetDestination({-6.f, 0.f, 8.f}));  // what a dead fighter's wander still does
    Frames(50);
    EXPECT_EQ(a.transform().position(), at);
    EXPECT_FALSE(a.pathPending());

    a.isStopped = false;  // the plain field works too
    Frames(30);
    EXPECT_GT(glm::distance(a.transform().position(), at), 1.f);
    a.isStopped = true;
    // The field is only written above, so one frame is given for it to take effect before the
    // resting position is noted.
    Frames(1);
    const Vec3 held = a.transform().position();
    Frames(20);
    EXPECT_EQ(a.transform().position(), held);
}

TEST_F(NavFixture, FacesItsMotionTurningAtAngularSpeed) {
    ASSERT_TRUE(mesh().Build(WalledFloor()));
    NavMeshAgent& a = Agent({-8.f, 0.f, -8.f});
    a.angularSpeed = 90.f;
    a.transform().SetRotation(QuatYaw(-90.f));  // facing -x, away from the goal
    Frames(1);
    ASSERT_TRUE(a.SetDestination({8.f, 0.f, -8.f}));
    Frames(25);  // half a second: at most 45 degrees of turn
    const float yaw = YawOf(a.transform().forward());
    // The goal lies exactly behind, so the turn may go either way, to -45 or to -135; both are 45
    // degrees from the start and neither crosses the jump at 180.
    EXPECT_LE(std::abs(yaw - (-90.f)), 45.5f);
    EXPECT_GT(std::abs(yaw - (-90.f)), 30.f);
    // At 90 degrees a second the other 135 take 75 frames, so 100 leave time to spare.
    Frames(100);
    EXPECT_NEAR(YawOf(a.transform().forward()), 90.f, 5.f);
    EXPECT_NEAR(glm::dot(a.transform().up(), kUp), 1.f, 1e-4f) << "upright";
}

// A fighter's agent rides a kinematic body: the physics step must not hand the agent's own
// pose back as a teleport (Bullet's rounding), or the agent restarts from rest every step and
// crawls at one step's acceleration.
TEST_F(NavFixture, AnAgentOnAKinematicBodyWalksAtItsSpeed) {
    ASSERT_TRUE(mesh().Build(WalledFloor()));
    NavMeshAgent& a = Agent({-8.f, 0.f, -8.f});
    a.speed = 4.f;
    a.acceleration = 20.f;
    a.gameObject().AddComponent<Rigidbody>().SetKinematic(true);
    a.gameObject().AddComponent<BoxCollider>(Vec3(0.8f, 1.8f, 0.8f), Vec3(0.f, 0.9f, 0.f));
    Frames(1);
    ASSERT_TRUE(a.SetDestination({8.f, 0.f, -8.f}));
    Frames(50);  // a second
    // Full speed is reached after 4 / 20 = 0.2 s and 0.4 m; the other 0.8 s add 3.2 m, so about
    // 3.6 m is due. Starting from rest each step would give 20 x 0.02 = 0.4 m/s and only 0.4 m.
    EXPECT_GT(a.transform().position().x, -8.f + 3.f);
}

TEST_F(NavFixture, AgentsWalkingAtEachOtherPassWithoutOverlapping) {
    NavMeshBuildInput open;
    open.groundBoxes.push_back({{0.f, -0.5f, 0.f}, {20.f, 1.f, 20.f}});
    ASSERT_TRUE(mesh().Build(open));
    NavMeshAgent& a = Agent({-6.f, 0.f, 0.f}, "a");
    NavMeshAgent& b = Agent({6.f, 0.f, 0.f}, "b");
    Frames(1);
    // Both start on the line z = 0 and swap places, so without avoidance they would meet head-on.
    a.SetDestination({6.f, 0.f, 0.f});
    b.SetDestination({-6.f, 0.f, 0.f});
    float closest = 1e9f;
    for (int f = 0; f < 300; ++f) {
        Frames(1);
        closest =
            std::min(closest, glm::distance(a.transform().position(), b.transform().position()));
    }
    EXPECT_GT(closest, 0.8f) << "two 0.5 m agents keep apart";
    EXPECT_LT(glm::distance(a.transform().position(), Vec3(6.f, 0.f, 0.f)), 0.5f);
    EXPECT_LT(glm::distance(b.transform().position(), Vec3(-6.f, 0.f, 0.f)), 0.5f);
}

// Two groups walk through each other to the other side. Above NavMesh::kCrowdedAgents the crowd
// samples its velocities less finely and looks a third as far; every agent still gets across,
// none walking into another (the coarser sampling with the full look jams 60 agents).
class CrowdCrossingTest : public NavFixture, public ::testing::WithParamInterface<int> {};

TEST_P(CrowdCrossingTest, EveryAgentCrossesWithoutOverlapping) {
    NavMeshBuildInput open;
    open.groundBoxes.push_back({{0.f, -0.5f, 0.f}, {40.f, 1.f, 40.f}});
    ASSERT_TRUE(mesh().Build(open));
    const int perSide = GetParam() / 2;
    // Pointers are kept while more agents are created, so a component must not move once it has
    // been added.
    std::vector<NavMeshAgent*> agents;
    std::vector<Vec3> goals;
    // Each side walks its own lanes, the lanes of the two sides between each other's.
    for (int i = 0; i < perSide; ++i)
        for (const float side : {-1.f, 1.f}) {
            // Agents stand in columns 6, 8, 10 and 12 m from the middle and in rows 2.5 m apart.
            // The right side is shifted by half a row, so opposing lanes are 1.25 m apart, just
            // more than the 1 m two agents need. For i = 5 on the right that is column 8, row 1:
            // (8, 0, -11.25).
            const Vec3 at(side * (6.f + 2.f * static_cast<float>(i % 4)), 0.f,
                          -15.f + 2.5f * static_cast<float>(i / 4) + (side > 0.f ? 1.25f : 0.f));
            agents.push_back(&Agent(at));
            goals.push_back(Vec3(-at.x, 0.f, at.z));
        }
    Frames(1);
    for (size_t i = 0; i < agents.size(); ++i)
        ASSERT_TRUE(agents[i]->SetDestination(goals[i]));
    float closest = 1e9f;
    for (int f = 0; f < 1000; ++f) {
        Frames(1);
        // Comparing all pairs is costly, 1,770 of them for 60 agents, so it is done every fifth
        // frame, which is every 0.1 s.
        if (f % 5) continue;
        for (size_t i = 0; i < agents.size(); ++i)
            for (size_t j = i + 1; j < agents.size(); ++j)
                closest = std::min(closest, glm::distance(agents[i]->transform().position(),
                                                          agents[j]->transform().position()));
    }
    EXPECT_GT(closest, 0.6f) << "0.5 m agents squeeze, but never walk through each other";
    for (size_t i = 0; i < agents.size(); ++i)
        EXPECT_LT(glm::distance(agents[i]->transform().position(), goals[i]), 1.f) << i;
}

// Stops the compilation if the threshold rises to 60 or more, since the larger size would then no
// longer test the crowded settings.
static_assert(60 > NavMesh::kCrowdedAgents);
INSTANTIATE_TEST_SUITE_P(Sizes, CrowdCrossingTest, ::testing::Values(10, 60));

TEST_F(NavFixture, AgentOffTheMeshIsPutOnItsNearestPolygon) {
    ASSERT_TRUE(mesh().Build(WalledFloor()));
    NavMeshAgent& a = Agent({30.f, 5.f, 2.f});  // outside the floor, in the air
    // No frame has run yet: joining the mesh, with the move it takes, happens as the component is
    // added.
    EXPECT_TRUE(a.isOnNavMesh());
    const Vec3 p = a.transform().position();
    EXPECT_NEAR(p.y, 0.f, 0.02f);
    EXPECT_NEAR(p.x, 9.5f, 0.4f);  // the floor's edge less the agent radius
    // Teleported off the mesh by game code: back on at the next update, and it still walks.
    a.transform().SetPosition({-30.f, 0.f, 2.f});
    Frames(1);
    EXPECT_NEAR(a.transform().position().x, -9.5f, 0.4f);
    ASSERT_TRUE(a.SetDestination({-9.f, 0.f, 8.f}));
    EXPECT_GT(WalkUntilArrived(a, 500), 0);
}

TEST_F(NavFixture, AgentsEnabledBeforeTheBuildJoinIt) {
    NavMeshAgent& a = Agent({-6.f, 0.f, 8.f});
    EXPECT_FALSE(a.isOnNavMesh());
    EXPECT_FALSE(a.SetDestination({6.f, 0.f, 8.f}));
    ASSERT_TRUE(mesh().Build(WalledFloor()));
    // Build itself takes in the agents that were waiting, before any frame. The destination
    // refused earlier is given again below.
    EXPECT_TRUE(a.isOnNavMesh());
    ASSERT_TRUE(a.SetDestination({6.f, 0.f, 8.f}));
    EXPECT_GT(WalkUntilArrived(a, 500), 0);
    // Disabled agents leave the crowd; enabled again they carry on from where they stand.
    a.gameObject().SetActive(false);
    EXPECT_FALSE(a.isOnNavMesh());
    a.gameObject().SetActive(true);
    EXPECT_TRUE(a.isOnNavMesh());
}

TEST_F(NavFixture, PausedGameAndLongFramesDoNotOverrunTheCrowd) {
    ASSERT_TRUE(mesh().Build(WalledFloor()));
    NavMeshAgent& a = Agent({-8.f, 0.f, -8.f});
    // Enough to reach full speed within one step, so that the hitch below is bounded by speed and
    // step length, not by acceleration.
    a.acceleration = 1000.f;
    Frames(1);
    ASSERT_TRUE(a.SetDestination({8.f, 0.f, -8.f}));
    Frames(20);
    Time::SetTimeScale(0.f);
    Vec3 at = a.transform().position();
    Frames(20);
    EXPECT_EQ(a.transform().position(), at);
    Time::SetTimeScale(1.f);
    at = a.transform().position();
    // Taken whole, this frame would carry the agent two seconds' worth of its speed; maxDeltaTime
    // bounds how far it may get.
    rt.StepFrame(2.f);  // a hitch: clamped by the runtime, then by the crowd
    EXPECT_LE(glm::distance(a.transform().position(), at), a.speed * mesh().maxDeltaTime + 0.01f);
}

TEST_F(NavFixture, RebuildKeepsAgentsAndTheirDestinations) {
    ASSERT_TRUE(mesh().Build(WalledFloor()));
    NavMeshAgent& a = Agent({-6.f, 0.f, -8.f});
    Frames(1);
    ASSERT_TRUE(a.SetDestination({6.f, 0.f, -8.f}));
    Frames(10);
    NavMeshBuildInput open;
    open.groundBoxes.push_back({{0.f, -0.5f, 0.f}, {20.f, 1.f, 20.f}});
    ASSERT_TRUE(mesh().Build(open));
    EXPECT_TRUE(a.isOnNavMesh());
    // No new SetDestination follows the rebuild, so arriving shows that the old one was carried
    // over.
    EXPECT_GT(WalkUntilArrived(a, 500), 0);
    EXPECT_LT(glm::distance(a.transform().position(), Vec3(6.f, 0.f, -8.f)), 0.2f);
}

// A level the size of the game's arenas: 60 m x 60 m with 36 crates and pillars.
TEST_F(NavFixture, ArenaWithManyObstaclesIsConnected) {
    NavMeshBuildInput in;
    in.groundBoxes.push_back({{0.f, -0.5f, 0.f}, {60.f, 1.f, 60.f}});
    for (int i = 0; i < 6; ++i)
        for (int j = 0; j < 6; ++j)
            in.obstacles.push_back(
                {{-22.5f + 9.f * static_cast<float>(i), 1.f, -22.5f + 9.f * static_cast<float>(j)},
                 {2.f, 2.f, 2.f},
                 static_cast<float>(15 * (i + j))});
    ASSERT_TRUE(mesh().Build(in));
    // The straight diagonal is 56 x sqrt(2) = 79.2 m and no full path is shorter, so a length
    // below 79 would mean a path that ends early.
    EXPECT_GT(mesh().PathLength({-28.f, 0.f, -28.f}, {28.f, 0.f, 28.f}), 79.f);
    NavMeshHit hit;
    EXPECT_FALSE(mesh().Sample({-22.5f, 0.f, -22.5f}, 0.5f, hit)) << "inside a crate";
}

// --- marked areas switched off -----------------------------------------------------------------

// A 20 m x 20 m floor with a 3 x 3 patch of 2 m plates marked as areas, centred on the origin.
NavMeshBuildInput PlatedFloor() {
    NavMeshBuildInput in;
    in.groundBoxes.push_back({{0.f, -0.5f, 0.f}, {20.f, 1.f, 20.f}});
    for (int i = -1; i <= 1; ++i)
        for (int j = -1; j <= 1; ++j)
            in.areas.push_back({{2.f * float(i), 0.f, 2.f * float(j)}, {2.f, 1.f, 2.f}});
    return in;
}

// Paths, samples and the crowd go round a switched-off plate and cross it again once it is back;
// the plain floor and the other plates are untouched.
TEST_F(NavFixture, PathsGoRoundASwitchedOffPlate) {
    ASSERT_TRUE(mesh().Build(PlatedFloor()));
    const Vec3 from{-6.f, 0.f, 0.f}, to{6.f, 0.f, 0.f};
    EXPECT_NEAR(mesh().PathLength(from, to), 12.f, 0.05f);
    const int plainPolys = mesh().polygonCount();

    EXPECT_GT(mesh().SetAreaEnabled({0.f, 0.f, 0.f}, {2.f, 1.f, 2.f}, false), 0);
    EXPECT_EQ(mesh().SetAreaEnabled({0.f, 0.f, 0.f}, {2.f, 1.f, 2.f}, false), 0) << "already off";
    EXPECT_EQ(mesh().SetAreaEnabled({8.f, 0.f, 8.f}, {2.f, 1.f, 2.f}, false), 0)
        << "plain floor is no area";
    // Going round the whole patch by its corners at (-3, 3) and (3, 3) would take 4.24 + 6 + 4.24
    // = 14.5 m, so staying under 14 shows that the other plates are still in use.
    const float around = mesh().PathLength(from, to);
    EXPECT_GT(around, 12.2f) << "round the hole";
    EXPECT_LT(around, 14.f) << "over the neighbouring plates";
    NavMeshHit hit;
    // The larger of |x| and |z| is 1 on the edge of a 2 m square around the origin and less inside
    // it; 0.99 allows for rounding.
    ASSERT_TRUE(mesh().Sample({0.f, 0.f, 0.f}, 3.f, hit));
    EXPECT_GE(std::max(std::abs(hit.position.x), std::abs(hit.position.z)), 0.99f)
        << "the nearest point is on the hole's edge";
    EXPECT_GT(mesh().PathLength(from, {0.f, 0.f, 0.f}), 0.f) << "ends on the edge";

    // An agent crossing the patch never steps inside the hole.
    NavMeshAgent& walker = Agent(from);
    ASSERT_TRUE(walker.SetDestination(to));
    // Keeps the smallest value of that same measure for the agent's centre; its body may overhang
    // the hole. It starts at 10, the floor's edge, so the first frame replaces it.
    float worst = 10.f;
    for (int f = 0; f < 400; ++f) {
        Frames(1);
        const Vec3 p = walker.transform().position();
        worst = std::min(worst, std::max(std::abs(p.x), std::abs(p.z)));
        if (!walker.pathPending() && walker.remainingDistance() <= 0.1f) break;
    }
    EXPECT_LT(glm::distance(walker.transform().position(), to), 0.5f);
    EXPECT_GE(worst, 0.99f);

    EXPECT_GT(mesh().SetAreaEnabled({0.f, 0.f, 0.f}, {2.f, 1.f, 2.f}, true), 0);
    EXPECT_NEAR(mesh().PathLength(from, to), 12.f, 0.05f);
    EXPECT_EQ(mesh().polygonCount(), plainPolys);
}

// An agent standing on a plate as it is switched off stays where it is, off the crowd, and says
// so; its neighbour on the next plate walks on. Moving it back onto the mesh clears the mark.
TEST_F(NavFixture, AgentOnASwitchedOffPlateLosesItsGround) {
    ASSERT_TRUE(mesh().Build(PlatedFloor()));
    NavMeshAgent& onIt = Agent({0.2f, 0.f, 0.1f}, "on it");
    NavMeshAgent& beside = Agent({2.f, 0.f, 2.f}, "beside");
    Frames(2);
    ASSERT_TRUE(onIt.isOnNavMesh());
    ASSERT_TRUE(beside.SetDestination({6.f, 0.f, 6.f}));
    const Vec3 stood = onIt.transform().position();
    EXPECT_GT(mesh().SetAreaEnabled({0.f, 0.f, 0.f}, {2.f, 1.f, 2.f}, false), 0);
    // The mark is set within SetAreaEnabled itself, with no frame in between, so game code can
    // react at once.
    EXPECT_TRUE(onIt.lostGround());
    EXPECT_FALSE(onIt.isOnNavMesh());
    EXPECT_FALSE(beside.lostGround());
    Frames(50);
    EXPECT_EQ(onIt.transform().position(), stood) << "not slid out of the hole";
    EXPECT_FALSE(onIt.isOnNavMesh());
    EXPECT_GT(beside.transform().position().x, 3.f);

    // Still inside the hole, 0.5 m from its edge: writing a new position is what makes the agent
    // look for the mesh again, and it ends up on the nearest part of it.
    onIt.transform().SetPosition({0.5f, 0.f, 0.f});
    Frames(1);
    EXPECT_TRUE(onIt.isOnNavMesh());
    EXPECT_FALSE(onIt.lostGround());
    EXPECT_GE(
        std::max(std::abs(onIt.transform().position().x), std::abs(onIt.transform().position().z)),
        0.99f)
        << "put on the hole's edge";
}

}  // namespace
