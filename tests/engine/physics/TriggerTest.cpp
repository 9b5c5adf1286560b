/*
 * Drives a physics world step by step and checks which trigger callbacks come out, who hears them,
 * in what order and at which step. TriggerLog components write one line per callback into a shared
 * `log`, the listener's name first: "zone+body" is the zone hearing the body enter, "body-zone"
 * the body hearing the exit. Since the log is compared as an ordered list, a change in delivery
 * order fails a test just as a lost or doubled callback does. Tests clear the log between phases,
 * so each comparison covers only the steps since the last clear. The crowd test at the end runs
 * Runtimes of its own and compares two whole logs.
 */
#include <cmath>
#include <functional>

#include "engine/core/Log.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/SphereCollider.h"
#include "tests/engine/physics/PhysicsTestKit.h"

using namespace physics_test;

namespace {

using Strings = std::vector<std::string>;

// --- a body passing through a trigger --------------------------------------------------------

enum class Mover { Velocity, DynamicMovePosition, KinematicMovePosition, TransformOnKinematic };
enum class Shape { Box, Sphere, Capsule };

struct PassCase {
    const char* name;
    Mover mover;
    Shape shape;
};

class TriggerPassTest : public PhysicsFixture, public ::testing::WithParamInterface<PassCase> {};

// Sends one body through the zone along x and notes at which step each callback arrives, so the
// same expectations hold for all ways of moving it.
TEST_P(TriggerPassTest, EnterOnceThenExitOnceInOrder) {
    const PassCase& c = GetParam();
    Trigger("zone", {0.f, 0.f, 0.f}, {2.f, 2.f, 2.f});
    GameObject& body = GameObject::Create("body");
    body.transform().SetPosition({-5.f, 0.f, 0.f});
    switch (c.shape) {
        case Shape::Box:
            body.AddComponent<BoxCollider>(Vec3{0.8f});
            break;
        case Shape::Sphere:
            body.AddComponent<SphereCollider>(0.4f);
            break;
        case Shape::Capsule:
            body.AddComponent<CapsuleCollider>(0.3f, 1.2f);
            break;
    }
    auto& rb = body.AddComponent<Rigidbody>();
    // Without gravity the body keeps to y = 0, the height of the zone's centre, and so cannot drop
    // out of its path on the way.
    rb.useGravity = false;
    body.AddComponent<TriggerLog>(&log);
    if (c.mover == Mover::KinematicMovePosition || c.mover == Mover::TransformOnKinematic)
        rb.SetKinematic(true);
    if (c.mover == Mover::Velocity) rb.SetVelocity({5.f, 0.f, 0.f});

    // 10 m at 5 m/s: the body crosses the 2 m zone in the middle.
    std::vector<int> enterSteps, exitSteps;
    for (int step = 1; step <= 100; ++step) {
        // Where the body should be at the end of this step: -4.9 at step 1, 0 at step 50 and 5 at
        // step 100.
        const Vec3 next{-5.f + 0.1f * static_cast<float>(step), 0.f, 0.f};
        if (c.mover == Mover::DynamicMovePosition || c.mover == Mover::KinematicMovePosition)
            rb.MovePosition(next);
        // A Transform write takes effect before the step rather than during it, so this mover runs
        // one step behind `next`: step 1 leaves the body at -5, step 2 puts it at -4.9 and step
        // 100 at 4.9, still beyond the 4 m checked at the end.
        if (c.mover == Mover::TransformOnKinematic && step > 1)
            body.transform().SetPosition(next - Vec3{0.1f, 0.f, 0.f});
        const size_t before = log.size();
        Steps(1);
        // Only the lines added by this step are sorted. A line without '+' counts as an exit,
        // which works because neither object name contains that sign.
        for (size_t i = before; i < log.size(); ++i)
            (log[i].find('+') != std::string::npos ? enterSteps : exitSteps).push_back(step);
    }
    EXPECT_EQ(log, (Strings{"zone+body", "body+zone", "zone-body", "body-zone"}));
    // Asserts rather than expects, because the next comparison indexes element 0 and must not run
    // on an empty vector. Two of each are due, one per listener.
    ASSERT_EQ(enterSteps.size(), 2u);
    ASSERT_EQ(exitSteps.size(), 2u);
    EXPECT_LT(enterSteps[0], exitSteps[0]);
    EXPECT_EQ(world().triggerContactCount(), 0);
    EXPECT_GT(body.transform().position().x, 4.f);
}

// Velocity is tried with all three shapes and the other movers with one shape each: six cases
// instead of the full twelve. The lambda turns `name` into part of the test's name, so names must
// be unique and made of letters and digits.
INSTANTIATE_TEST_SUITE_P(
    Movers, TriggerPassTest,
    ::testing::Values(PassCase{"VelocityBox", Mover::Velocity, Shape::Box},
                      PassCase{"VelocitySphere", Mover::Velocity, Shape::Sphere},
                      PassCase{"VelocityCapsule", Mover::Velocity, Shape::Capsule},
                      PassCase{"DynamicMove", Mover::DynamicMovePosition, Shape::Capsule},
                      PassCase{"KinematicMove", Mover::KinematicMovePosition, Shape::Box},
                      PassCase{"KinematicTransform", Mover::TransformOnKinematic, Shape::Sphere}),
    [](const auto& info) { return std::string(info.param.name); });

// --- leaving the world while inside a trigger --------------------------------------------------

struct LeaveCase {
    const char* name;
    // Called between two steps, while the contact is open, so its effect on the log is seen apart
    // from the step's own work.
    std::function<void(GameObject& zone, GameObject& body)> leave;
    std::function<void(GameObject& zone, GameObject& body)> comeBack;  // null: cannot
    // Empty means that the contact is expected to stay open; the test then looks for one live
    // contact instead of none.
    Strings exitLog;  // what the next step delivers
};

class TriggerLeaveTest : public PhysicsFixture, public ::testing::WithParamInterface<LeaveCase> {};

// Opens a contact, breaks it in the way the case describes, and checks three moments: nothing at
// the change itself, the exits at the next step, then silence. Where the case can be undone, the
// enters must come again.
TEST_P(TriggerLeaveTest, OpenContactEndsOnNextStepExactlyOnce) {
    const LeaveCase& c = GetParam();
    GameObject& zone = Trigger("zone", {0.f, 0.f, 0.f}, {4.f, 4.f, 4.f});
    GameObject& body = Body("body", {0.f, 0.f, 0.f});
    // The second step shows that an open contact does not repeat its enters: the log must still
    // hold just the first pair.
    Steps(2);
    ASSERT_EQ(log, (Strings{"zone+body", "body+zone"}));
    log.clear();

    c.leave(zone, body);
    EXPECT_TRUE(log.empty()) << "exits wait for the next step (or the destroy)";
    Steps(1);
    EXPECT_EQ(log, c.exitLog);
    log.clear();
    Steps(5);
    EXPECT_TRUE(log.empty()) << "nothing more while out of the world";
    EXPECT_EQ(world().triggerContactCount(), c.exitLog.empty() ? 1 : 0);

    // An empty std::function tests false here; calling it would throw std::bad_function_call.
    if (!c.comeBack) return;
    c.comeBack(zone, body);
    Steps(1);
    EXPECT_EQ(log, (Strings{"zone+body", "body+zone"})) << "coming back inside begins again";
}

INSTANTIATE_TEST_SUITE_P(
    Ways, TriggerLeaveTest,
    ::testing::Values(
        // The trigger's collider is switched off; both objects stay active and hear the exit.
        LeaveCase{"TriggerColliderDisabled",
                  [](GameObject& z, GameObject&) { z.GetComponent<Collider>()->SetEnabled(false); },
                  [](GameObject& z, GameObject&) { z.GetComponent<Collider>()->SetEnabled(true); },
                  {"zone-body", "body-zone"}},
        // The trigger's object is deactivated: only the other side is still listening.
        LeaveCase{"TriggerObjectDeactivated",
                  [](GameObject& z, GameObject&) { z.SetActive(false); },
                  [](GameObject& z, GameObject&) { z.SetActive(true); },
                  {"body-zone"}},
        LeaveCase{"BodyColliderDisabled",
                  [](GameObject&, GameObject& b) { b.GetComponent<Collider>()->SetEnabled(false); },
                  [](GameObject&, GameObject& b) { b.GetComponent<Collider>()->SetEnabled(true); },
                  {"zone-body", "body-zone"}},
        LeaveCase{"BodyObjectDeactivated",
                  [](GameObject&, GameObject& b) { b.SetActive(false); },
                  [](GameObject&, GameObject& b) { b.SetActive(true); },
                  {"zone-body"}},
        // The body's Rigidbody goes: its collider stays as static geometry, and static geometry
        // never touches a trigger without a body.
        LeaveCase{
            "BodyRigidbodyDisabled",
            [](GameObject&, GameObject& b) { b.GetComponent<Rigidbody>()->SetEnabled(false); },
            [](GameObject&, GameObject& b) { b.GetComponent<Rigidbody>()->SetEnabled(true); },
            {"zone-body", "body-zone"}},
        // Made a trigger itself: trigger against trigger still counts, so nothing changes.
        LeaveCase{"BodyBecomesTriggerStaysInside",
                  [](GameObject&, GameObject& b) { b.GetComponent<Collider>()->isTrigger = true; },
                  nullptr,
                  {}}),
    [](const auto& info) { return std::string(info.param.name); });

// Destroying a body that is inside a trigger must still give the zone its exit, at a time when the
// handler can follow the other collider to its object and read the tag.
TEST_F(PhysicsFixture, DestroyedInsideTriggerEndsAtDestructionWithTheColliderStillReadable) {
    GameObject& zone = Trigger("zone", {0.f, 0.f, 0.f}, {4.f, 4.f, 4.f});
    GameObject& body = Body("body", {0.f, 0.f, 0.f});
    body.tag = "Enemy";
    std::vector<std::string> tags;
    struct TagReader : Component {
        std::vector<std::string>* out;
        explicit TagReader(std::vector<std::string>* o) : out(o) {}
        // Reads through `other` inside the exit callback itself; that is the access under test.
        // The tag is copied out because the body is gone by the time of the checks.
        void OnTriggerExit(Collider& other) override { out->push_back(other.gameObject().tag); }
    };
    zone.AddComponent<TagReader>(&tags);
    Steps(2);
    log.clear();
    Destroy(body);
    Steps(1);  // destroyed at the end of this frame, after its step
    // Only the zone's line is due. The body is the one being destroyed and does not hear its own
    // exit.
    EXPECT_EQ(log, (Strings{"zone-body"}));
    EXPECT_EQ(tags, (Strings{"Enemy"}));
    log.clear();
    Steps(3);
    EXPECT_TRUE(log.empty());
    EXPECT_EQ(world().triggerContactCount(), 0);
}

// Contacts are judged by the state found at a step, not by the changes in between: off and on
// again before the next step leaves the contact as it was, with neither an exit nor a second
// enter.
TEST_F(PhysicsFixture, DisabledThenEnabledBetweenStepsIsNotSeen) {
    GameObject& zone = Trigger("zone", {0.f, 0.f, 0.f}, {4.f, 4.f, 4.f});
    Body("body", {0.f, 0.f, 0.f});
    Steps(2);
    log.clear();
    zone.SetActive(false);
    zone.SetActive(true);
    Steps(3);
    EXPECT_TRUE(log.empty());
}

// --- who hears a contact -------------------------------------------------------------------------

TEST_F(PhysicsFixture, ChildTriggerOfBodyReachesBodyObjectAndIgnoresItsOwnBody) {
    GameObject& fighter = Body("fighter", {0.f, 0.f, 0.f});
    GameObject& hand = GameObject::Create("hand", &fighter.transform());
    // The sphere now covers z 0.4 to 1.6 and belongs to the fighter, since the hand has no
    // Rigidbody of its own.
    hand.transform().SetLocalPosition({0.f, 0.f, 1.f});
    hand.AddComponent<SphereCollider>(0.6f).isTrigger = true;
    hand.AddComponent<TriggerLog>(&log);
    GameObject& target = Body("target", {0.f, 0.f, 3.f});
    Steps(3);
    EXPECT_TRUE(log.empty()) << "a trigger does not touch the body it belongs to";

    // The target's centre is now at 1.5, inside the sphere's reach of 1.6.
    target.transform().SetPosition({0.f, 0.f, 1.5f});
    Steps(1);
    // hand's own object, the other side, and the hand's body object; once each.
    EXPECT_EQ(log, (Strings{"hand+target", "target+hand", "fighter+target"}));
    log.clear();

    // The trigger follows its body when the body moves.
    fighter.transform().SetPosition({0.f, 0.f, -3.f});
    // With the fighter at z = -3 the hand is carried to -2, so its sphere ends at -1.4, well away
    // from the target.
    Steps(1);
    EXPECT_EQ(log, (Strings{"hand-target", "target-hand", "fighter-target"}));
}

// --- layers ------------------------------------------------------------------------------

// A body's trigger sweeps past a wall, a zone and another body, each on a layer of its own;
// the pairs of layers the scene ignores are never reported, the others as before.
struct LayerCase {
    const char* name;
    // Pairs of layer numbers, using the constants of the test body: {2, 0} is the hand against the
    // scenery. Either order will do.
    std::vector<std::pair<int, int>> ignored;
    Strings expected;
};

class LayerPairTest : public PhysicsFixture, public ::testing::WithParamInterface<LayerCase> {};

// Jumps the fighter from stop to stop, one step at each. The step that arrives at a new stop also
// ends the contacts of the last one, and the expected logs list those exits before the new enters.
// The target is the last stop, so its contacts have no exits in the log.
TEST_P(LayerPairTest, IgnoredLayersAreNeverPaired) {
    constexpr int kFighter = 1, kHand = 2, kScenery = 0, kZone = 3, kTarget = 4;
    for (const auto& [a, b] : GetParam().ignored)
        world().IgnoreLayerCollision(a, b);
    GameObject& fighter = Body("fighter", {0.f, 0.f, -10.f});
    fighter.layer = kFighter;
    // The hand is given no offset, so its sphere is centred on the fighter and both arrive at each
    // stop together. What differs between them is the layer.
    GameObject& hand = GameObject::Create("hand", &fighter.transform());
    hand.layer = kHand;
    hand.AddComponent<SphereCollider>(0.6f).isTrigger = true;
    hand.AddComponent<TriggerLog>(&log);
    GameObject& wall = Wall({0.f, 0.f, 0.f}, {1.f, 1.f, 1.f});
    wall.layer = kScenery;
    wall.AddComponent<TriggerLog>(&log);
    Trigger("zone", {0.f, 0.f, 20.f}, {1.f, 1.f, 1.f}).layer = kZone;
    Body("target", {0.f, 0.f, 40.f}).layer = kTarget;
    // A first step at z = -10, away from the three stops, so that their contacts all begin inside
    // the loop.
    Steps(1);
    for (const float z : {0.f, 20.f, 40.f}) {
        fighter.transform().SetPosition({0.f, 0.f, z});
        Steps(1);
    }
    EXPECT_EQ(log, GetParam().expected);
}

// Three lines per event, because a trigger on a child also reports to the object that carries the
// body. "fighter+wall" is thus the hand's contact passed on; the fighter's solid box against the
// solid wall raises no trigger callback, so there is no "wall+fighter".
const Strings kWallPairs{"hand+wall", "wall+hand", "fighter+wall",
                         "hand-wall", "wall-hand", "fighter-wall"};
// The fighter's own box in the zone: a plain pair with two listeners.
const Strings kFighterZonePairs{"fighter+zone", "zone+fighter", "fighter-zone", "zone-fighter"};
// The hand's sphere in the zone, passed on to the fighter as a third line. When both pairs meet,
// "fighter+zone" therefore appears twice, once for the box and once for the hand.
const Strings kHandZonePairs{"hand+zone", "zone+hand", "fighter+zone",
                             "hand-zone", "zone-hand", "fighter-zone"};

// Appends the lists in the order given, which is the order of the stops along z.
Strings Join(std::initializer_list<Strings> parts) {
    Strings out;
    for (const Strings& p : parts)
        out.insert(out.end(), p.begin(), p.end());
    return out;
}

// AllMeet is the full log; each other case is that log without the lines of its ignored pairs. {2,
// 0} and {2, 4}, for example, take away the hand's lines with the wall and the target and leave
// the ten zone lines.
INSTANTIATE_TEST_SUITE_P(
    Layers, LayerPairTest,
    ::testing::Values(
        // The fighter's own box enters the zone too; the target is a body, so only the
        // trigger's pairs with it are callbacks.
        LayerCase{"AllMeet",
                  {},
                  Join({kWallPairs,
                        {"fighter+zone", "zone+fighter", "hand+zone", "zone+hand", "fighter+zone",
                         "fighter-zone", "zone-fighter", "hand-zone", "zone-hand", "fighter-zone",
                         "hand+target", "target+hand", "fighter+target"}})},
        LayerCase{
            "HandIgnoresSceneryAndTarget",
            {{2, 0}, {2, 4}},
            Join({{"fighter+zone", "zone+fighter", "hand+zone", "zone+hand", "fighter+zone",
                   "fighter-zone", "zone-fighter", "hand-zone", "zone-hand", "fighter-zone"}})},
        // The table is symmetric, and a body's layer is its own object's, not its trigger's.
        LayerCase{
            "ZoneIgnoresTheFighterOnly",
            {{3, 1}},
            Join({kWallPairs, kHandZonePairs, {"hand+target", "target+hand", "fighter+target"}})},
        LayerCase{"ZoneIgnoresTheHandOnly",
                  {{2, 3}},
                  Join({kWallPairs,
                        kFighterZonePairs,
                        {"hand+target", "target+hand", "fighter+target"}})}),
    [](const auto& info) { return std::string(info.param.name); });

// Ignored layers switch off solid collisions too, not just trigger callbacks. The bodies stand 4 m
// apart, and only the second is on a layer that the ground's layer ignores.
TEST_F(PhysicsFixture, SolidBodiesOnIgnoredLayersPassThroughEachOther) {
    Ground().layer = 5;
    GameObject& rests = Body("rests", {-2.f, 1.f, 0.f}, /*gravity=*/true);
    GameObject& falls = Body("falls", {2.f, 1.f, 0.f}, /*gravity=*/true);
    falls.layer = 6;
    world().IgnoreLayerCollision(5, 6);
    // Steps are 0.02 s, so this is 1.2 s. Under earth-like gravity a free fall covers about 7 m in
    // that time, far more than the 3 m from y = 1 down to the -2 checked below.
    Steps(60);
    EXPECT_NEAR(rests.transform().position().y, 0.5f, 0.05f);
    EXPECT_LT(falls.transform().position().y, -2.f);
}

// Changing an object's layer, or the table, while a contact is open ends it at the next step
// with its exits; meeting again brings the enters back.
TEST_F(PhysicsFixture, LayerChangesEndAndRestoreOpenContacts) {
    GameObject& zone = Trigger("zone", {0.f, 0.f, 0.f}, {2.f, 2.f, 2.f});
    GameObject& body = Body("body", {0.f, 0.f, 0.f});
    Steps(1);
    const Strings exits{"zone-body", "body-zone"}, enters{"zone+body", "body+zone"};
    ASSERT_EQ(log, enters);

    // Returns a copy of the lines raised by one change and the one step after it. The checks below
    // form a chain: each starts from the layers and the table left by the one before, so they
    // cannot be reordered.
    auto after = [&](auto&& change) {
        log.clear();
        change();
        Steps(1);
        return log;
    };
    EXPECT_EQ(after([&] { world().IgnoreLayerCollision(0, 7); }), Strings{}) << "unused layer";
    EXPECT_EQ(after([&] { body.layer = 7; }), exits) << "the body moved to an ignored layer";
    EXPECT_EQ(after([&] { world().IgnoreLayerCollision(0, 7, false); }), enters);
    // Written as (7, 0) where the earlier calls had (0, 7): both orders name the same entry.
    EXPECT_EQ(after([&] { world().IgnoreLayerCollision(7, 0); }), exits) << "the table";
    // Both objects are now on layer 7. The pair 0 and 7 is still ignored, but 7 with itself is
    // not, so they meet.
    EXPECT_EQ(after([&] { zone.layer = 7; }), enters) << "the zone joined the body's layer";
    EXPECT_EQ(after([&] { body.layer = 0; }), exits) << "the body moved back";
    EXPECT_FALSE(world().GetIgnoreLayerCollision(7, 7));
    EXPECT_TRUE(world().GetIgnoreLayerCollision(0, 7));
}

// An object's layer outside the valid range is treated as 0, while the table refuses such numbers
// and leaves its entries alone.
TEST_F(PhysicsFixture, LayersOutOfRangeCountAsLayerZero) {
    engine::Log::SetConsoleEnabled(false);
    Trigger("zone", {0.f, 0.f, 0.f}, {2.f, 2.f, 2.f}).layer = 3;
    world().IgnoreLayerCollision(0, 3);
    world().IgnoreLayerCollision(-1, 3);  // refused: the table is unchanged
    world().IgnoreLayerCollision(3, PhysicsWorld::kLayerCount);
    EXPECT_FALSE(world().GetIgnoreLayerCollision(3, 3));
    // The query does not turn -1 into 0: the pair 0 and 3 is ignored by now, and yet this answers
    // false.
    EXPECT_FALSE(world().GetIgnoreLayerCollision(-1, 3));
    // All three bodies have their centres inside the zone. The first two count as layer 0, which
    // ignores the zone's layer 3, so only "met" on layer 1 is reported.
    Body("far", {0.f, 0.f, 0.f}).layer = PhysicsWorld::kLayerCount;
    Body("negative", {0.5f, 0.f, 0.f}).layer = -4;
    Body("met", {-0.5f, 0.f, 0.f}).layer = 1;
    Steps(1);
    EXPECT_EQ(log, (Strings{"zone+met", "met+zone"}));
}

// Overlaps a static box with triggers and one trigger with another. No Rigidbody takes part, and
// without one on either side no pair is made.
TEST_F(PhysicsFixture, StaticGeometryAndTriggersWithoutBodiesNeverMeet) {
    Trigger("zone", {0.f, 0.f, 0.f}, {4.f, 4.f, 4.f});
    GameObject& rock = Wall({0.f, 0.f, 0.f}, {1.f, 1.f, 1.f});
    rock.AddComponent<TriggerLog>(&log);
    Trigger("other", {1.f, 0.f, 0.f}, {4.f, 4.f, 4.f});
    Steps(3);
    EXPECT_TRUE(log.empty());
}

// All bodies enter in the same step, so the order of the log comes from the world and not from
// time: pair by pair in creation order, with the zone's line first in each.
TEST_F(PhysicsFixture, SeveralBodiesEnteringTogetherAreDeliveredOncePairInCreationOrder) {
    Trigger("zone", {0.f, 0.f, 0.f}, {6.f, 2.f, 2.f});
    for (int i = 0; i < 3; ++i)
        Body("b" + std::to_string(i), {-2.f + 2.f * static_cast<float>(i), 5.f, 0.f});
    Steps(1);
    EXPECT_TRUE(log.empty());
    // Object 0 is the zone and the bodies follow in creation order, so body i is found at 1 + i.
    // Creating another object before them would shift these indices.
    for (int i = 0; i < 3; ++i)
        rt.activeScene().objects()[static_cast<size_t>(1 + i)]->transform().SetPosition(
            {-2.f + 2.f * static_cast<float>(i), 0.f, 0.f});
    Steps(1);
    EXPECT_EQ(log, (Strings{"zone+b0", "b0+zone", "zone+b1", "b1+zone", "zone+b2", "b2+zone"}));
    log.clear();
    Steps(10);
    EXPECT_TRUE(log.empty()) << "resting inside a trigger raises nothing more";
}

TEST_F(PhysicsFixture, HandlerDisablingItsOwnTriggerGetsTheExitNextStep) {
    // What a pickup does: on contact it switches its object off.
    struct Pickup : Component {
        int enters = 0, exits = 0;
        void OnTriggerEnter(Collider&) override {
            ++enters;
            // Switches the collider off while the enter is being delivered. The player's own enter
            // must still arrive, and the exit must wait for the next step instead of running
            // inside this call.
            GetComponent<Collider>()->SetEnabled(false);
        }
        void OnTriggerExit(Collider&) override { ++exits; }
    };
    // The coin carries no TriggerLog, so the log shows only the player's side and the Pickup's
    // counters show the other.
    GameObject& coin = GameObject::Create("coin");
    coin.AddComponent<SphereCollider>(0.5f).isTrigger = true;
    auto& pickup = coin.AddComponent<Pickup>();
    GameObject& player = Body("player", {0.f, 0.f, 0.f});
    Steps(1);
    EXPECT_EQ(pickup.enters, 1);
    EXPECT_EQ(log, (Strings{"player+coin"}));
    Steps(1);
    EXPECT_EQ(pickup.exits, 1);
    EXPECT_EQ(log, (Strings{"player+coin", "player-coin"}));
    Steps(5);
    EXPECT_EQ(pickup.enters, 1);
    (void)player;
}

// --- a crowded world -----------------------------------------------------------------------------

// Two fighters (a kinematic body, its box above its feet, a strike sphere ahead on a child)
// walk past each other, moved through their Transforms as the crowd moves them, while `extra`
// more walk in circles 40 m away. Returns every trigger callback of the two with its step.
Strings WalkPast(int extra, bool& crowded) {
    // Declared before the runtime, and so destroyed after it: the loggers hold a pointer to this
    // list and still write to it while the runtime is torn down.
    Strings log;
    Runtime rt{std::make_unique<ManualClock>()};
    auto fighter = [&](std::string name, Vec3 at, bool logged) -> GameObject& {
        GameObject& root = GameObject::Create(name);
        root.transform().SetPosition(at);
        root.AddComponent<Rigidbody>().SetKinematic(true);
        root.AddComponent<BoxCollider>(Vec3{0.8f, 1.8f, 0.8f}, Vec3{0.f, 0.9f, 0.f});
        GameObject& swing = GameObject::Create(name + " swing", &root.transform());
        swing.AddComponent<SphereCollider>(1.f, Vec3{0.f, 0.9f, 0.8f}).isTrigger = true;
        if (logged) {
            root.AddComponent<TriggerLog>(&log);
            swing.AddComponent<TriggerLog>(&log);
        }
        return root;
    };
    GameObject& a = fighter("a", {-6.f, 0.f, 0.f}, true);
    GameObject& b = fighter("b", {6.f, 0.f, 0.6f}, true);
    // Turned to face -Z, so that the strike spheres point at each other's path: a's is centred on
    // z = 0.8, within b's box (0.2 to 1.0), and b's on z = -0.2, within a's box (-0.4 to 0.4).
    b.transform().SetEulerAngles({0.f, 180.f, 0.f});
    std::vector<GameObject*> others;
    for (int i = 0; i < extra; ++i)
        others.push_back(&fighter("other", {40.f, 0.f, 0.f}, false));
    PhysicsWorld& world = rt.activeScene().GetSystem<PhysicsWorld>();
    for (int step = 1; step <= 150; ++step) {
        // The two draw level at step 75, where 0.08 * 75 = 6 puts both at x = 0. A sphere of
        // radius 1 and a box 0.4 m to each side overlap while the fighters are within 1.4 m along
        // x, which holds from step 67 to step 83.
        a.transform().SetPosition({-6.f + 0.08f * step, 0.f, 0.f});
        b.transform().SetPosition({6.f - 0.08f * step, 0.f, 0.6f});
        for (int i = 0; i < extra; ++i) {
            // Spreads the walkers evenly around the circle. The float factor comes first, so i /
            // extra is never an integer division, which would give 0 for every i. The circle's
            // nearest point is x = 28, far from the two fighters, who stay within 6 m of the
            // origin.
            const float angle = 0.05f * step + 6.2831853f * i / extra;
            others[i]->transform().SetPosition(
                {40.f + 12.f * std::cos(angle), 0.f, 12.f * std::sin(angle)});
        }
        const size_t before = log.size();
        rt.StepFrame(0.02f);
        // Puts the step number in front of the new lines, so that comparing two runs compares the
        // timing as well as the order.
        for (size_t i = before; i < log.size(); ++i)
            log[i] = std::to_string(step) + " " + log[i];
    }
    crowded = world.crowded();
    // A separate copy is needed: returning `log` itself could let the compiler build it directly
    // in the caller's variable, and the teardown's unnumbered exits would then end up in the
    // result.
    Strings out(log);  // the runtime's teardown still delivers exits, into `log` only
    return out;
}

TEST(CrowdedWorld, LooksAheadAndTriggerContactsKeepTheirSteps) {
    // Both flags start at the opposite of what is expected, so a run that failed to set its flag
    // would be noticed.
    bool small = true, crowd = false;
    const Strings alone = WalkPast(4, small);
    // With the two fighters on top, this run has more than kCrowdedBodies bodies, against six in
    // the other.
    const Strings inCrowd = WalkPast(PhysicsWorld::kCrowdedBodies, crowd);
    EXPECT_FALSE(small);
    EXPECT_TRUE(crowd);
    // Each sphere meets the other's body on the way in and leaves it on the way out.
    ASSERT_GE(alone.size(), 4u);
    EXPECT_NE(alone.front().find("+"), std::string::npos);
    EXPECT_NE(alone.back().find("-"), std::string::npos);
    // The crowd may change how the world works inside, but not what the two fighters hear: same
    // lines, same order, same step numbers.
    EXPECT_EQ(inCrowd, alone);
}

}  // namespace
