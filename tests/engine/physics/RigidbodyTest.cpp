/*
 * Builds small scenes from the fixture's helpers, advances the runtime in 0.02 s steps and
 * compares poses, velocities, trigger records, ray hits and captured log messages with values
 * worked out by hand. Objects are created and configured first and join the physics world during a
 * step, so a test steps before it queries the world or expects a pose to change. Parameterised
 * tests run one scene over a table of cases, while the others each set up their own. Each test
 * gets a fresh fixture, hence its own runtime and trigger list, but DebugDraw is static and has to
 * be reset by the test that switches it on.
 */
#include <cmath>
#include <limits>

#include "engine/core/DebugDraw.h"
#include "engine/core/Log.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/SphereCollider.h"
#include "tests/engine/physics/PhysicsTestKit.h"

using namespace physics_test;

namespace {

// NaN compares unequal even to itself, so the tests look for it with IsFinite and not by equality.
constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();

// --- forces and impulses -----------------------------------------------------------------------

struct ForceCase {
    // Becomes the test's name suffix through the lambda at the instantiation, so it must be unique
    // within the table and hold only letters, digits and underscores.
    const char* name;
    ForceMode mode;
    float mass;
    float amount;
    float expectedVelocityAfterOneStep;  // along +x, no gravity, no contact
    bool immediate;                      // velocity changes before the step
};

// WithParamInterface adds just the parameter. TestWithParam would bring in a second
// ::testing::Test base beside the fixture's.
class ForceModeTest : public PhysicsFixture, public ::testing::WithParamInterface<ForceCase> {};

// Reads the velocity at three moments: right after the call, after the step that applies it, and
// three steps later, when it must not have changed again.
TEST_P(ForceModeTest, VelocityChangeMatchesMode) {
    const ForceCase& c = GetParam();
    GameObject& b = Body("b", {0.f, 5.f, 0.f});
    auto* rb = b.GetComponent<Rigidbody>();
    rb->mass = c.mass;
    // Drag would eat into the velocity over the later steps, and the tolerance is only 1e-4.
    rb->drag = 0.f;
    Steps(1);  // joins the world
    rb->AddForce({c.amount, 0.f, 0.f}, c.mode);
    // Force and Acceleration need a time step to turn into velocity, so they still read 0 here;
    // the other two modes show their full effect at once.
    EXPECT_NEAR(rb->velocity().x, c.immediate ? c.expectedVelocityAfterOneStep : 0.f, 1e-4f);
    Steps(1);
    EXPECT_NEAR(rb->velocity().x, c.expectedVelocityAfterOneStep, 1e-4f);
    // A force that stayed in the accumulator would show up here: ForceMass2 would climb from 0.1
    // to 0.4 m/s.
    Steps(3);
    EXPECT_NEAR(rb->velocity().x, c.expectedVelocityAfterOneStep, 1e-4f)
        << "a force acts over one step only; an impulse once";
}

// The two mass-independent modes use 4 kg so that a stray division shows: the acceleration would
// give 0.05 instead of 10 x 0.02 = 0.2 m/s, and the velocity change 0.75 instead of 3.
INSTANTIATE_TEST_SUITE_P(
    Modes, ForceModeTest,
    ::testing::Values(
        // 10 N on 2 kg for 0.02 s: 0.1 m/s.
        ForceCase{"ForceMass2", ForceMode::Force, 2.f, 10.f, 0.1f, false},
        ForceCase{"ForceMass1", ForceMode::Force, 1.f, 10.f, 0.2f, false},
        ForceCase{"AccelerationIgnoresMass", ForceMode::Acceleration, 4.f, 10.f, 0.2f, false},
        // 10 N s on 2 kg: 5 m/s at once.
        ForceCase{"ImpulseMass2", ForceMode::Impulse, 2.f, 10.f, 5.f, true},
        ForceCase{"ImpulseMass1", ForceMode::Impulse, 1.f, 10.f, 10.f, true},
        ForceCase{"VelocityChangeIgnoresMass", ForceMode::VelocityChange, 4.f, 3.f, 3.f, true}),
    [](const auto& info) { return std::string(info.param.name); });

// The component has to hold both kinds of push until its body exists. They act along different
// axes so that each can be read separately.
TEST_F(PhysicsFixture, ImpulseBeforeJoiningIsKeptAndForcesAccumulateWithinAStep) {
    GameObject& b = Body("b", {0.f, 5.f, 0.f});
    auto* rb = b.GetComponent<Rigidbody>();
    rb->AddForce({0.f, 0.f, 4.f}, ForceMode::Impulse);  // not in the world yet
    rb->AddForce({50.f, 0.f, 0.f});
    rb->AddForce({50.f, 0.f, 0.f});
    Steps(1);
    // 4 N s on 1 kg. Were the second force to replace the first instead of adding to it, x below
    // would be 1 and not 2.
    EXPECT_NEAR(rb->velocity().z, 4.f, 1e-4f);
    EXPECT_NEAR(rb->velocity().x, 2.f, 1e-4f);  // 100 N x 0.02 s / 1 kg
}

TEST_F(PhysicsFixture, GravityPullsOnlyBodiesThatUseIt) {
    GameObject& falling = Body("falling", {0.f, 10.f, 0.f}, true);
    GameObject& floating = Body("floating", {5.f, 10.f, 0.f}, false);
    Steps(50);  // one second
    // The tolerance covers the stepwise integration: updating velocity before position falls 9.81
    // x 0.02² x (1 + 2 + ... + 50) = 5.00 m, against 4.905 m from the formula.
    EXPECT_NEAR(falling.transform().position().y, 10.f - 0.5f * 9.81f, 0.2f);
    EXPECT_FLOAT_EQ(floating.transform().position().y, 10.f);
}

// A body that fell asleep on a floor falls once the floor goes (its object switched off, or
// only its collider); one resting elsewhere sleeps on.
TEST_F(PhysicsFixture, ABodyAsleepOnAFloorThatGoesFalls) {
    // Both passes run in one runtime, so each clears away its own objects at the end.
    for (const bool wholeObject : {true, false}) {
        SCOPED_TRACE(wholeObject ? "object off" : "collider off");
        // The plate's top is at -0.25 + 0.25 = 0, so a 1 m box centred at 0.5 starts at rest on
        // it. Ground() is not used because it would catch the falling body.
        GameObject& plate = Wall({0.f, -0.25f, 0.f}, {2.f, 0.5f, 2.f});
        GameObject& elsewhere = Wall({10.f, -0.25f, 0.f}, {2.f, 0.5f, 2.f});
        GameObject& onPlate = Body("on plate", {0.f, 0.5f, 0.f}, true);
        GameObject& beside = Body("beside", {10.f, 0.5f, 0.f}, true);
        Steps(200);  // four seconds: long enough to fall asleep
        auto* sleeper = onPlate.GetComponent<Rigidbody>();
        // An awake body would fall anyway, so without this the checks below would prove nothing
        // about waking.
        ASSERT_TRUE(sleeper->IsSleeping());
        if (wholeObject)
            plate.SetActive(false);
        else
            plate.GetComponent<BoxCollider>()->SetEnabled(false);
        // Half a second of free fall is about 0.5 x 9.81 x 0.25 = 1.2 m, which takes the body from
        // 0.5 to about -0.7.
        Steps(25);
        EXPECT_LT(onPlate.transform().position().y, -0.5f);
        EXPECT_NEAR(beside.transform().position().y, 0.5f, 0.01f);
        // The next pass builds at the same coordinates, so leftovers would overlap its plate and
        // bodies.
        for (GameObject* g : {&plate, &elsewhere, &onPlate, &beside})
            Destroy(*g);
        Steps(1);
    }
}

// --- kinematic -----------------------------------------------------------------------------------

TEST_F(PhysicsFixture, KinematicSwitchAtRunTime) {
    Ground();
    GameObject& b = Body("b", {0.f, 5.f, 0.f}, true);
    auto* rb = b.GetComponent<Rigidbody>();
    rb->SetKinematic(true);
    // A dynamic body would have dropped about 1.2 m in this half second.
    Steps(25);
    EXPECT_FLOAT_EQ(b.transform().position().y, 5.f) << "kinematic: no gravity";
    // On a 1 kg body this would mean 100 m/s, or some 10 m over the next five steps, so an impulse
    // that got through could not be missed.
    rb->AddForce({0.f, 100.f, 0.f}, ForceMode::Impulse);
    Steps(5);
    EXPECT_FLOAT_EQ(b.transform().position().y, 5.f) << "kinematic: forces ignored";

    rb->SetKinematic(false);
    // Ten steps of fall are about 0.2 m, which gives 4.8. This also shows that the impulse given
    // while kinematic was dropped and not saved up, since it would send the body upwards now.
    Steps(10);
    EXPECT_LT(b.transform().position().y, 4.9f) << "dynamic again: it falls";
    // The body is falling at about 2 m/s at this point, so the switch has to clear its velocity as
    // well as stop its motion.
    rb->SetKinematic(true);
    const float held = b.transform().position().y;
    Steps(10);
    EXPECT_FLOAT_EQ(b.transform().position().y, held) << "kinematic again: it stays";
    EXPECT_EQ(rb->velocity(), Vec3(0.f));

    rb->SetKinematic(false);
    // The remaining 4.3 m take a little under a second; the rest of the three seconds lets the box
    // settle with its centre half a metre up.
    Steps(150);
    EXPECT_NEAR(b.transform().position().y, 0.5f, 0.05f) << "lands on the ground";
}

// The pusher advances 0.06 m a step, 3 m/s, and its front face meets the crate once its centre is
// near x = -1. From there contact alone has to carry the crate along.
TEST_F(PhysicsFixture, KinematicBodyPushesDynamicOne) {
    Ground();
    GameObject& pusher = Body("pusher", {-2.f, 0.5f, 0.f});
    pusher.GetComponent<Rigidbody>()->SetKinematic(true);
    GameObject& crate = Body("crate", {0.f, 0.5f, 0.f}, true);
    Steps(5);
    for (int i = 1; i <= 50; ++i) {
        // The target is worked out from the start and not from the current position, so the pusher
        // ends at -2 + 50 x 0.06 = 1 whatever it meets.
        pusher.GetComponent<Rigidbody>()->MovePosition(
            {-2.f + 0.06f * static_cast<float>(i), 0.5f, 0.f});
        Steps(1);
    }
    EXPECT_NEAR(pusher.transform().position().x, 1.f, 1e-4f);
    // With faces touching, the crate's centre would be at 1 + 0.5 + 0.5 = 2; the lower bound
    // leaves room for some overlap.
    EXPECT_GT(crate.transform().position().x, 1.7f);
}

// --- MovePosition
// ----------------------------------------------------------------------------------

struct MoveCase {
    const char* name;
    // At 0.02 s a step, 0.1 m is 5 m/s and 1.8 m is 90 m/s.
    float perStep;    // metres moved per step
    bool wall;        // a wall stands at x = 3 (its face at 2.9)
    float thickness;  // of the wall
};

// Drives an upright capsule by repeated MovePosition calls, then lets go of it to see that no
// speed is left over.
class MovePositionTest : public PhysicsFixture, public ::testing::WithParamInterface<MoveCase> {};

TEST_P(MovePositionTest, ReachesTargetOrStopsAtWall) {
    const MoveCase& c = GetParam();
    Ground();
    // Shifting the centre by half the thickness keeps the near face at x = 2.9 for each thickness:
    // the 0.3 m wall is centred at 3.05 and the 1 m wall at 3.4.
    if (c.wall) Wall({3.f + c.thickness * 0.5f - 0.1f, 1.f, 0.f}, {c.thickness, 2.f, 10.f});
    GameObject& player = GameObject::Create("player");
    player.transform().SetPosition({0.f, 1.f, 0.f});
    player.AddComponent<CapsuleCollider>(0.5f, 2.f);
    auto& rb = player.AddComponent<Rigidbody>();
    rb.freezeRotation = true;
    Steps(10);  // settle on the ground

    // Enough steps for at least 8 m, well past the wall, so a body that went through would end far
    // beyond the bound. A step of 1.8 m gives ceil(4.44) = 5 steps, or 9 m.
    const int steps = static_cast<int>(std::ceil(8.f / c.perStep));
    for (int i = 0; i < steps; ++i) {
        // Each target starts from the position actually reached, so a blocked player asks for one
        // step's distance again and builds up no backlog.
        rb.MovePosition(player.transform().position() + Vec3{c.perStep, 0.f, 0.f});
        Steps(1);
    }
    const float x = player.transform().position().x;
    if (c.wall) {
        // The capsule's radius puts its centre at 2.9 - 0.5 = 2.4 when it touches; the accepted
        // range is 2.1 to 2.46.
        EXPECT_LE(x, 2.9f - 0.5f + 0.06f) << "stopped at the wall's face";
        EXPECT_GT(x, 2.9f - 0.5f - 0.3f);
    } else {
        // Small errors carry over because each move starts where the last one ended, so the
        // tolerance grows with the number of steps.
        EXPECT_NEAR(x, c.perStep * static_cast<float>(steps), 0.05f * static_cast<float>(steps));
    }
    // The move leaves no lasting velocity: released, the player stays put.
    Steps(10);
    EXPECT_NEAR(player.transform().position().x, x, 0.05f);
    EXPECT_LT(std::abs(rb.velocity().x), 0.2f);
    // Upright all along.
    EXPECT_NEAR(glm::dot(player.transform().up(), kUp), 1.f, 1e-3f);
}

// The last case is the one that can skip the wall: a 1.8 m step exceeds the capsule's 1 m width
// plus the wall's 0.3 m, so the start and end poses can lie clear on either side.
INSTANTIATE_TEST_SUITE_P(Cases, MovePositionTest,
                         ::testing::Values(MoveCase{"SlowOpen", 0.1f, false, 0.f},
                                           MoveCase{"FastOpen", 1.8f, false, 0.f},
                                           MoveCase{"SlowIntoWall", 0.1f, true, 1.f},
                                           MoveCase{"WalkIntoWall", 0.5f, true, 1.f},
                                           MoveCase{"GameSpeedIntoThinWall", 1.8f, true, 0.3f}),
                         [](const auto& info) { return std::string(info.param.name); });

// The position and rotation targets are set before the same step, and a single step must reach
// both.
TEST_F(PhysicsFixture, MovePositionOnKinematicIsExact) {
    GameObject& b = Body("b", {0.f, 0.f, 0.f});
    auto* rb = b.GetComponent<Rigidbody>();
    rb->SetKinematic(true);
    rb->MovePosition({1.f, 2.f, 3.f});
    rb->MoveRotation(QuatYaw(90.f));
    Steps(1);
    EXPECT_NEAR(glm::distance(b.transform().position(), Vec3(1.f, 2.f, 3.f)), 0.f, 1e-5f);
    EXPECT_NEAR(b.transform().eulerAngles().y, 90.f, 0.01f);
}

// --- transforms
// ------------------------------------------------------------------------------------

TEST_F(PhysicsFixture, TeleportThroughTransformAndWriteBack) {
    Ground();
    GameObject& b = Body("b", {0.f, 3.f, 0.f}, true);
    Steps(5);
    EXPECT_LT(b.transform().position().y, 3.f) << "pose written back";
    // The body is dynamic and in mid-fall, so the step has to take over this pose before it writes
    // its own back. Both sides are read below to show that they agree.
    b.transform().SetPosition({10.f, 3.f, 0.f});
    Steps(1);
    EXPECT_NEAR(b.transform().position().x, 10.f, 1e-3f);
    EXPECT_NEAR(b.GetComponent<Rigidbody>()->position().x, 10.f, 1e-3f);
}

// There is no ground, so a box still at the origin would let the ball drop past at x = 5. On the
// moved box, the top at 0.5 plus the radius of 0.5 puts the ball's centre at 1.
TEST_F(PhysicsFixture, StaticColliderFollowsItsTransform) {
    GameObject& wall = Wall({0.f, 0.f, 0.f}, {1.f, 1.f, 1.f});
    GameObject& ball = GameObject::Create("ball");
    ball.transform().SetPosition({5.f, 5.f, 0.f});
    ball.AddComponent<SphereCollider>(0.5f);
    ball.AddComponent<Rigidbody>();
    wall.transform().SetPosition({5.f, 0.f, 0.f});
    Steps(150);
    EXPECT_NEAR(ball.transform().position().y, 1.f, 0.05f) << "rests on the moved box";
}

// The ball strikes 0.8 m above the capsule's centre, so the blow carries a turning moment that
// would tip a body free to rotate.
TEST_F(PhysicsFixture, FreezeRotationKeepsCharacterUprightWhenHitOffCentre) {
    Ground();
    GameObject& c = GameObject::Create("char");
    c.transform().SetPosition({0.f, 1.f, 0.f});
    c.AddComponent<CapsuleCollider>(0.4f, 2.f);
    auto& rb = c.AddComponent<Rigidbody>();
    rb.freezeRotation = true;
    GameObject& ball = GameObject::Create("ball");
    ball.transform().SetPosition({-3.f, 1.8f, 0.f});
    ball.AddComponent<SphereCollider>(0.3f);
    ball.AddComponent<Rigidbody>().SetVelocity({15.f, 0.f, 0.f});
    // Without gravity the ball keeps its height until it hits; its flight of over 2 m takes about
    // 0.15 s.
    ball.GetComponent<Rigidbody>()->useGravity = false;
    Steps(100);
    EXPECT_NEAR(glm::dot(c.transform().up(), kUp), 1.f, 1e-3f);
    EXPECT_GT(c.transform().position().x, 0.05f) << "it was hit";
}

// Two triangles form a 20 m square, both wound to face up. The ball comes down at the origin,
// right on the diagonal edge they share.
TEST_F(PhysicsFixture, MeshColliderFloor) {
    GameObject& floor = GameObject::Create("floor");
    floor.AddComponent<MeshCollider>(
        std::vector<Vec3>{{-10, 0, -10}, {10, 0, -10}, {10, 0, 10}, {-10, 0, 10}},
        std::vector<int>{0, 2, 1, 0, 3, 2});
    GameObject& ball = GameObject::Create("ball");
    ball.transform().SetPosition({0.f, 3.f, 0.f});
    ball.AddComponent<SphereCollider>(0.5f);
    ball.AddComponent<Rigidbody>();
    Steps(150);
    EXPECT_NEAR(ball.transform().position().y, 0.5f, 0.05f);
}

// The root has a Rigidbody but no collider and the legs have colliders but no Rigidbody, so the
// body can only come to rest if the children's boxes are made part of it.
TEST_F(PhysicsFixture, CompoundBodyFromChildColliders) {
    Ground();
    GameObject& root = GameObject::Create("table");
    root.transform().SetPosition({0.f, 3.f, 0.f});
    root.AddComponent<Rigidbody>();
    for (float x : {-1.f, 1.f}) {
        GameObject& leg = GameObject::Create("leg", &root.transform());
        leg.transform().SetLocalPosition({x, -0.5f, 0.f});
        leg.AddComponent<BoxCollider>(Vec3{0.2f, 1.f, 0.2f});
    }
    Steps(150);
    // The legs' bottoms (1 m below the root) stand on the ground.
    EXPECT_NEAR(root.transform().position().y, 1.f, 0.05f);
}

// --- bad input
// -------------------------------------------------------------------------------------

TEST_F(PhysicsFixture, NonFiniteInputIsRejectedWithAWarning) {
    LogCapture capture;
    GameObject& b = Body("b", {0.f, 2.f, 0.f});
    auto* rb = b.GetComponent<Rigidbody>();
    // Puts the body in the world first, so the bad values below are given to a live body and not
    // to one still waiting to join.
    Steps(1);
    rb->AddForce({kNaN, 0.f, 0.f});
    rb->AddForce({0.f, kNaN, 0.f}, ForceMode::Impulse);
    rb->SetVelocity({kNaN, kNaN, kNaN});
    rb->MovePosition({0.f, kNaN, 0.f});
    rb->MoveRotation(Quat(kNaN, 0.f, 0.f, 0.f));
    rb->mass = kNaN;
    Steps(2);
    EXPECT_TRUE(IsFinite(rb->velocity()));
    EXPECT_TRUE(IsFinite(b.transform().position()));
    // The body has no gravity and touches nothing, so any change in height would come from one of
    // the rejected inputs.
    EXPECT_FLOAT_EQ(b.transform().position().y, 2.f);
    EXPECT_FLOAT_EQ(rb->mass, 1.f);
    // One for each of the five calls above; the bound leaves room for the mass to add its own.
    EXPECT_GE(capture.Count("not finite"), 5);

    // This NaN arrives through the Transform and not through a Rigidbody call, so it has to be
    // caught when the step reads the pose.
    b.transform().SetPosition({kNaN, 0.f, 0.f});
    Steps(2);
    EXPECT_TRUE(IsFinite(rb->position()));
    EXPECT_TRUE(capture.Contains(LogLevel::Warning, "non-finite pose"));
}

// A collider whose own size or centre is not finite (bad level data) stays out of the world:
// as part of a body it would fill the body's pose with NaN, as static geometry the broadphase.
struct BadShapeCase {
    const char* name;
    // A plain function pointer is enough because the lambdas in the table capture nothing. It is
    // called twice per case, once for a body and once for static geometry.
    void (*add)(GameObject&);
};

class BadShapeTest : public PhysicsFixture, public ::testing::WithParamInterface<BadShapeCase> {};

// Puts the same bad shape on a body and on a static object, then drops a sound body where the
// static one stands to show that the world still works.
TEST_P(BadShapeTest, NonFiniteShapeStaysOutAndNothingTurnsNaN) {
    LogCapture capture;
    Ground();
    GameObject& b = GameObject::Create("b");
    b.transform().SetPosition({0.f, 2.f, 0.f});
    GetParam().add(b);
    auto& rb = b.AddComponent<Rigidbody>();
    GameObject& s = GameObject::Create("static");
    s.transform().SetPosition({5.f, 0.f, 0.f});
    GetParam().add(s);
    // It falls 2.5 m in about 0.7 s, well within the 60 steps, and would land higher than the
    // ground if the static shape had joined as an obstacle.
    GameObject& faller = Body("faller", {5.f, 3.f, 0.f}, true);
    Steps(60);
    EXPECT_FALSE(b.GetComponent<Collider>()->inWorld());
    EXPECT_FALSE(s.GetComponent<Collider>()->inWorld());
    EXPECT_TRUE(IsFinite(b.transform().position()));
    EXPECT_TRUE(IsFinite(rb.velocity()));
    EXPECT_TRUE(IsFinite(faller.transform().position()));
    EXPECT_NEAR(faller.transform().position().y, 0.5f, 0.05f);  // on the ground, not on NaN
    EXPECT_TRUE(capture.Contains(LogLevel::Warning, "not finite"));
}

INSTANTIATE_TEST_SUITE_P(
    Shapes, BadShapeTest,
    ::testing::Values(BadShapeCase{"BoxSize",
                                   [](GameObject& g) {
                                       g.AddComponent<BoxCollider>(Vec3{kNaN, 1.f, 1.f});
                                   }},
                      BadShapeCase{"BoxCenter",
                                   [](GameObject& g) {
                                       // The size is valid here, so checking dimensions alone
                                       // would let this case through.
                                       g.AddComponent<BoxCollider>(Vec3{1.f}, Vec3{0.f, kNaN, 0.f});
                                   }},
                      BadShapeCase{"SphereRadius",
                                   [](GameObject& g) { g.AddComponent<SphereCollider>(kNaN); }},
                      BadShapeCase{"CapsuleHeight",
                                   [](GameObject& g) {
                                       // Infinity equals itself, so a test for NaN alone would not
                                       // catch it.
                                       g.AddComponent<CapsuleCollider>(
                                           0.5f, std::numeric_limits<float>::infinity());
                                   }}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(PhysicsFixture, BadMeshIsAnErrorAndStaysOut) {
    LogCapture capture;
    GameObject& floor = GameObject::Create("floor");
    // Two vertices allow indices 0 and 1, so 5 would read past the end of the vertex array.
    floor.AddComponent<MeshCollider>(std::vector<Vec3>{{0, 0, 0}, {1, 0, 0}},
                                     std::vector<int>{0, 1, 5});
    Steps(1);
    EXPECT_TRUE(capture.Contains(LogLevel::Error, "outside the 2 vertices"));
    EXPECT_FALSE(floor.GetComponent<Collider>()->inWorld());
}

// --- lifetime, queries, debug view
// -----------------------------------------------------------------

TEST_F(PhysicsFixture, SceneChangeReleasesEverythingAndSurvivorsAreSafe) {
    rt.RegisterScene(1, [this] {
        Ground();
        Trigger("zone", {0.f, 0.f, 0.f}, {4.f, 4.f, 4.f});
        // Sits inside the zone, so the pair is still overlapping when the scene is unloaded.
        Body("body", {0.f, 0.f, 0.f});
    });
    rt.RegisterScene(2, [] {});
    rt.LoadSceneNow(1);
    // Created after scene 1 has loaded and 50 m away from the zone, so it adds no trigger entries
    // of its own.
    GameObject& keeper = Body("keeper", {50.f, 5.f, 0.f});
    DontDestroyOnLoad(keeper);
    Steps(3);
    // Drops the enter entries from the first overlap, so any '+' found later would come from the
    // unloading.
    log.clear();
    rt.LoadScene(2);
    Steps(3);
    // The body's exit reached the body's object while the zone was unloading, or nothing did.
    for (const auto& line : log)
        EXPECT_EQ(line.find('+'), std::string::npos);
    // The survivor's body has to work after its first scene has gone: it takes a force, leaves the
    // world and joins again. Nothing is compared, as getting through without a crash is the check.
    keeper.GetComponent<Rigidbody>()->AddForce({1.f, 0.f, 0.f});
    keeper.SetActive(false);
    keeper.SetActive(true);
    Steps(1);
}

// The zone's near face is at x = 1.5 and the wall's at 4.5, so the default ray must pass through
// the nearer trigger. The final argument makes triggers count.
TEST_F(PhysicsFixture, RaycastFindsNearestSolidCollider) {
    Wall({5.f, 0.f, 0.f}, {1.f, 1.f, 1.f});
    Trigger("zone", {2.f, 0.f, 0.f}, {1.f, 1.f, 1.f});
    Steps(1);
    PhysicsWorld::RaycastHit hit;
    ASSERT_TRUE(world().Raycast({0.f, 0.f, 0.f}, {1.f, 0.f, 0.f}, 20.f, hit));
    EXPECT_EQ(hit.collider->gameObject().name, "wall");
    EXPECT_NEAR(hit.distance, 4.5f, 1e-3f);
    ASSERT_TRUE(world().Raycast({0.f, 0.f, 0.f}, {1.f, 0.f, 0.f}, 20.f, hit, true));
    EXPECT_EQ(hit.collider->gameObject().name, "zone");
    EXPECT_FALSE(world().Raycast({0.f, 0.f, 0.f}, {-1.f, 0.f, 0.f}, 20.f, hit));
}

// Reach at the edges: a negative reach meets nothing (never a hit behind the origin), and a
// huge one is clamped instead of losing the wall to float precision.
TEST_F(PhysicsFixture, CastsAtExtremeDistances) {
    Wall({5.f, 0.f, 0.f}, {1.f, 1.f, 1.f});
    // A negative reach simply multiplied into the direction would point the ray this way and hit
    // this wall.
    Wall({-5.f, 0.f, 0.f}, {1.f, 1.f, 1.f});
    Steps(1);
    PhysicsWorld::RaycastHit hit;
    // The last value is positive but stops short of the wall's face at 4.5.
    for (float reach : {-1.f, -1e30f, 0.f, 2.f}) {
        EXPECT_FALSE(world().Raycast({0.f, 0.f, 0.f}, {1.f, 0.f, 0.f}, reach, hit)) << reach;
        EXPECT_FALSE(world().SphereCastStatic({0.f, 0.f, 0.f}, 0.2f, {1.f, 0.f, 0.f}, reach, hit))
            << reach;
    }
    // Squaring 1e30 already overflows a float, and 3.4e38 is close to the largest one there is.
    for (float reach : {20.f, 1e6f, 1e30f, 3.4e38f}) {
        ASSERT_TRUE(world().Raycast({0.f, 0.f, 0.f}, {1.f, 0.f, 0.f}, reach, hit)) << reach;
        EXPECT_NEAR(hit.distance, 4.5f, 1e-2f) << reach;
        ASSERT_TRUE(world().SphereCastStatic({0.f, 0.f, 0.f}, 0.2f, {1.f, 0.f, 0.f}, reach, hit))
            << reach;
        // The distance is that of the sphere's centre, which stops one radius before the face: 4.5
        // - 0.2.
        EXPECT_NEAR(hit.distance, 4.3f, 1e-2f) << reach;
    }
}

TEST_F(PhysicsFixture, DebugViewDrawsEveryColliderInItsColour) {
    Ground();
    Trigger("zone", {0.f, 1.f, 0.f}, {1.f, 1.f, 1.f});
    Steps(1);
    DebugLines lines;
    world().CollectDebugLines(lines);
    int yellow = 0, grey = 0;
    for (const DebugLine& l : lines) {
        // Colours are compared exactly, so these values must match those the world uses for
        // triggers and for static colliders.
        if (l.color == Vec3(1.f, 0.9f, 0.1f)) ++yellow;
        if (l.color == Vec3(0.6f, 0.6f, 0.6f)) ++grey;
    }
    EXPECT_EQ(yellow, 12);  // a box's edges
    EXPECT_EQ(grey, 12);

    // With the debug view on, every frame hands them to the renderer's debug lines.
    DebugDraw::Clear();
    Steps(1);
    EXPECT_TRUE(DebugDraw::lines().empty()) << "nothing while the view is off";
    DebugDraw::SetVisible(true);
    Steps(1);
    EXPECT_EQ(DebugDraw::lines().size(), lines.size());
    // DebugDraw's state outlives the fixture, so a view left on or lines left behind would reach
    // later tests.
    DebugDraw::SetVisible(false);
    DebugDraw::Clear();
}

// Only the child's local position changes. The step has to notice that and shift the collider
// within the body, or the zone 5 m away would never report it.
TEST_F(PhysicsFixture, PartOnAChildObjectFollowsWhenMovedRelativeToItsBody) {
    GameObject& root = GameObject::Create("fighter");
    root.AddComponent<Rigidbody>().useGravity = false;
    GameObject& feet = GameObject::Create("feet", &root.transform());
    feet.AddComponent<BoxCollider>(Vec3{1.f});
    feet.AddComponent<TriggerLog>(&log);
    Trigger("zone", {0.f, 0.f, 5.f}, {2.f, 2.f, 2.f});
    Steps(2);
    EXPECT_TRUE(log.empty());
    feet.transform().SetLocalPosition({0.f, 0.f, 5.f});
    Steps(1);
    EXPECT_EQ(log, (std::vector<std::string>{"feet+zone", "zone+feet"}));  // creation order
    EXPECT_EQ(root.transform().position(), Vec3(0.f)) << "the body itself stays";
}

}  // namespace

namespace {

// Moves its object as a navigation agent does (after the physics step, each frame) and notes
// whether anything else wrote the Transform since its last write.
struct PoseWriter : Component {
    explicit PoseWriter(float yaw) : yaw(yaw) {}
    void Update() override {
        // The first call has no earlier write to compare with, which is what the flag guards
        // against.
        if (written && transform().version() != version) ++foreignWrites;
        // The angle is not wrapped: 60 updates add 438 degrees, so each run turns more than a full
        // circle and passes the angles where a quaternion may return with its sign flipped.
        yaw += 7.3f;
        transform().SetPositionAndRotation(transform().position() + Vec3(0.01f, 0.f, 0.003f),
                                           QuatYaw(yaw));
        // Taken after the object's own write, so a different number at the next Update means that
        // something else wrote in between.
        version = transform().version();
        written = true;
    }
    float yaw;
    unsigned version = 0;
    bool written = false;
    int foreignWrites = 0;
};

}  // namespace

// A pose the engine gave a body comes back from Bullet a few ulps off, or as -q: that is no
// move, and writing it back would make the agent re-place itself.
class PoseRoundTrip : public PhysicsFixture, public ::testing::WithParamInterface<float> {};

// Runs once as a kinematic and once as a dynamic body. With no gravity, no ground and frozen
// rotation, physics has no reason to move the walker, so any foreign write is rounding noise.
TEST_P(PoseRoundTrip, BodyWritesNoNoiseBackOverAnEngineSetPose) {
    for (const bool kinematic : {true, false}) {
        GameObject& go = GameObject::Create("walker");
        go.transform().SetPositionAndRotation({3.f, 0.f, -2.f}, QuatYaw(GetParam()));
        auto& rb = go.AddComponent<Rigidbody>();
        rb.SetKinematic(kinematic);
        rb.useGravity = false;
        rb.freezeRotation = true;
        go.AddComponent<BoxCollider>(Vec3(0.8f, 1.8f, 0.8f));
        auto& writer = go.AddComponent<PoseWriter>(GetParam());
        Steps(60);
        EXPECT_EQ(writer.foreignWrites, 0) << (kinematic ? "kinematic" : "dynamic");
        // The next walker starts at the same spot, and an overlap with this one could push it and
        // count as foreign writes.
        Destroy(go);
        Steps(1);
    }
}

// Half the angle sets the quaternion's w, which is 0 at 180 degrees and negative at 270, so the
// starting angles lie on both sides of the sign change.
INSTANTIATE_TEST_SUITE_P(Yaws, PoseRoundTrip,
                         ::testing::Values(0.f, 37.f, 90.f, 179.f, 180.f, 270.f, -123.f));
