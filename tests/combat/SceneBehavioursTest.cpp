/*
 * Drives four small scene components (a turntable, a vanishing floor, a hopping body and a
 * camera-facing sign) by stepping a manually clocked runtime and reading back their public fields,
 * transforms, velocities and log lines. Time moves only when a test steps a frame, so waits of
 * several seconds run at once and can be checked to the frame. The tests build their objects first
 * and then step, because the components take up their start values and routines once frames run.
 * The tile tests add a warning template and two lists of references, through which they see what
 * was created, switched off or destroyed.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "combat/Lookat.h"
#include "combat/RandomJumping.h"
#include "combat/Rotate.h"
#include "combat/Tile.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Runtime.h"
#include "engine/core/Template.h"
#include "engine/core/Time.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/Camera.h"

using engine::GameObject;
using engine::Time;
using engine::Vec3;

namespace {

// GoogleTest makes a new fixture object for each test, so the clock, scene and routines held by
// the runtime start afresh and nothing carries over from the test before.
class SceneBehaviourFixture : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Log::SetConsoleEnabled(false);
        // A fixed seed makes the random picks and hop directions repeat from run to run, so a
        // failure can be reproduced.
        engine::Random::Seed(7);
    }
    // Steps whole frames until the summed time reaches the wanted length, so a last part-frame is
    // run in full: Run(0.6, 0.025f) is 24 frames. The small tolerance stops a sum that lands a
    // rounding error short of the end from adding one more frame.
    void Run(double seconds, float dt) {
        for (double t = 0; t < seconds - 1e-9; t += dt)
            rt.StepFrame(dt);
    }
    engine::Runtime rt{std::make_unique<engine::ManualClock>()};
};

// --- Rotate ----------------------------------------------------------------------------------

struct WrapCase {
    // Becomes the last part of the test's name, so it may hold only letters, digits and
    // underscores and must differ between cases.
    const char* name;
    float before;
    float after;  // one physics step of 0.02 s at 75 degrees per second later
};

class RotateWrapTest : public SceneBehaviourFixture,
                       public ::testing::WithParamInterface<WrapCase> {};

TEST_P(RotateWrapTest, OneStepTurnsAndWrapsPast360ToZero) {
    const WrapCase c = GetParam();
    GameObject& table = GameObject::Create("turntable");
    Rotate& r = table.AddComponent<Rotate>();
    r.y = 100.f;  // authored values are replaced before the first frame
    r.rotationSpeed = 10.f;
    rt.StepFrame(0.02f);
    ASSERT_NEAR(r.y, 1.5f, 1e-4f) << "one physics step per 0.02 s frame, from 0 at 75 deg/s";
    ASSERT_FLOAT_EQ(r.rotationSpeed, 75.f);

    // The first frame has already put the start values in place, so this write lasts and the next
    // step works from it.
    r.y = c.before;
    rt.StepFrame(0.02f);
    EXPECT_NEAR(r.y, c.after, 1e-3f);
    // What shows is a pure turn about the vertical axis by the new angle.
    const Vec3 forward = table.transform().localRotation() * engine::kForward;
    // Turning the +z axis by an angle about the vertical gives (sin, 0, cos); for 1.5 degrees that
    // is about (0.0262, 0, 0.9997).
    const float rad = glm::radians(c.after);
    EXPECT_NEAR(forward.x, std::sin(rad), 1e-4f);
    EXPECT_NEAR(forward.y, 0.f, 1e-5f);
    EXPECT_NEAR(forward.z, std::cos(rad), 1e-4f);
}

// The wrap happens only above 360 and drops the excess: 359.9 + 1.5 = 361.4 becomes 0, not 1.4,
// while 358.5 + 1.5 = 360 stays as it is until the next step.
INSTANTIATE_TEST_SUITE_P(Angles, RotateWrapTest,
                         ::testing::Values(WrapCase{"FromZero", 0.f, 1.5f},
                                           WrapCase{"PastFullTurnDropsToZeroNotOnePointFour",
                                                    359.9f, 0.f},
                                           WrapCase{"ExactlyFullTurnStays", 358.5f, 360.f},
                                           WrapCase{"FromFullTurn", 360.f, 0.f}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(SceneBehaviourFixture, RotateTurnsOnceEveryFourPointEightSeconds) {
    GameObject& table = GameObject::Create("turntable");
    Rotate& r = table.AddComponent<Rotate>();
    float previous = 0.f;
    int wraps = 0;
    // The ten extra frames give slack. The angle may rest at 360 for one frame before it drops to
    // 0, so the second wrap can come as late as step 482 of these 490, while a third would need
    // about 720.
    for (int frame = 0; frame < 2 * 240 + 10; ++frame) {  // 240 steps of 1.5 degrees per turn
        rt.StepFrame(0.02f);
        // The angle only grows between wraps, so a smaller value than in the last frame marks
        // exactly one wrap.
        if (r.y < previous) ++wraps;
        previous = r.y;
    }
    EXPECT_EQ(wraps, 2);
}

// --- Tile ------------------------------------------------------------------------------------

// Counts the warning effects alive and where they were made.
struct Warning : engine::Component {
    // Shared by all instances and by all tests in the process, which is why the tile fixture sets
    // it back to 0 before each test.
    static inline int alive = 0;
    void Awake() override { ++alive; }
    void OnDestroy() override { --alive; }
};

// Builds floors and keeps references to what it made. A reference reads as false once its object
// is destroyed, so a test can tell a destroyed warning from a tile that is merely switched off.
class TileFixture : public SceneBehaviourFixture {
protected:
    // 1/40 s frames: the float is a hair above 0.025, so each 4 s wait ends on its own frame.
    static constexpr float kDt = 0.025f;

    void SetUp() override {
        // This override replaces the base version, so the base must be called by hand or the
        // console and the random seed would be left unset.
        SceneBehaviourFixture::SetUp();
        Warning::alive = 0;
        warning.name = "warning";
        // Runs each time the template is instantiated and records the new object, so the size of
        // the list is the number of warnings ever made, including those destroyed since. It
        // captures the fixture and so must not run after the fixture is gone.
        warning.build = [this]() -> GameObject& {
            GameObject& go = GameObject::Create("warning");
            go.AddComponent<Warning>();
            made.push_back(go);
            return go;
        };
    }

    // Call this before the first frame: the template and the list are filled in after the
    // component is added, and the tile routine starts with the first step.
    Tile& MakeFloor(int count) {
        GameObject& floor = GameObject::Create("floor");
        Tile& tile = floor.AddComponent<Tile>();
        tile.TileParticle = warning;
        for (int i = 0; i < count; ++i) {
            GameObject& t = GameObject::Create("tile " + std::to_string(i), &floor.transform());
            // Tiles stand two units apart, at x = 0, 2, 4 and so on, so a warning's position tells
            // which tile it belongs to.
            t.transform().SetPosition({2.f * i, 0.f, -1.f});
            // The turn lets a test see whether a warning copied its tile's rotation: the dot
            // product with the identity would then be cos 15 degrees, about 0.966, instead of 1.
            t.transform().SetRotation(engine::QuatYaw(30.f));
            // The fixture keeps its own full list because the component removes entries from its
            // list as tiles go.
            tiles.emplace_back(t);
            tile.objectsToTurnOff.emplace_back(t);
        }
        return tile;
    }

    // Follows each reference without a check, so use it only while the tiles still exist;
    // switched-off tiles do, destroyed ones do not.
    int ActiveTiles() const {
        int n = 0;
        for (const auto& t : tiles)
            n += t->activeSelf() ? 1 : 0;
        return n;
    }

    engine::Template warning;
    std::vector<engine::Ref<GameObject>> made;
    std::vector<engine::Ref<GameObject>> tiles;
};

TEST_F(TileFixture, ThreeTilesWarnThenVanishOneEveryFourSeconds) {
    Tile& tile = MakeFloor(3);
    engine::LogCapture log;
    std::vector<engine::Ref<GameObject>> order = tile.objectsToTurnOff;  // mirrors the list

    rt.StepFrame(kDt);  // the tile routine starts
    for (int round = 0; round < 3; ++round) {
        // A pick: one log line naming an index into what is left, and one warning on that tile.
        ASSERT_EQ(log.lines().size(), size_t(round + 1));
        // The text is the index followed directly by a fixed word, so "2RandomTileNum" gives 2.
        // Reading one character is enough for floors of fewer than ten tiles.
        const std::string& line = log.lines().back().text;
        ASSERT_EQ(line.substr(1), "RandomTileNum");
        const int r = line[0] - '0';
        ASSERT_GE(r, 0);
        ASSERT_LT(r, static_cast<int>(order.size()));
        ASSERT_EQ(made.size(), size_t(round + 1));
        GameObject* w = made.back().get();
        ASSERT_NE(w, nullptr);
        EXPECT_EQ(w->transform().position(), order[r]->transform().position());
        // A quaternion and its negative are the same rotation, hence the absolute value.
        EXPECT_NEAR(std::abs(glm::dot(w->transform().rotation(), engine::QuatIdentity())), 1.f,
                    1e-6f)
            << "the warning is not turned like its tile";
        EXPECT_EQ(Warning::alive, 1);

        // Four seconds later the tile goes and so does its warning.
        Run(4.0 - 2 * kDt, kDt);
        EXPECT_TRUE(order[r]->activeSelf());
        // 158 frames have passed since the pick and these two single steps make 160. As each is a
        // hair over 0.025 s, the 160th is the first to reach 4 s.
        rt.StepFrame(kDt);
        EXPECT_TRUE(order[r]->activeSelf()) << "still there one frame before four seconds";
        rt.StepFrame(kDt);
        EXPECT_FALSE(order[r]->activeSelf());
        EXPECT_FALSE(made[round]) << "its warning is destroyed with it";
        EXPECT_EQ(Warning::alive, round < 2 ? 1 : 0) << "the next pick follows in the same frame";
        EXPECT_EQ(ActiveTiles(), 2 - round);
        // Erasing the same index as the component did keeps both lists in the same order, so the
        // index in the next log line still points at the right tile.
        order.erase(order.begin() + r);
        EXPECT_EQ(tile.objectsToTurnOff.size(), order.size());
    }
    // All three gone within 12 seconds of the first frame; then the routine is over.
    EXPECT_EQ(ActiveTiles(), 0);
    EXPECT_EQ(rt.routineCount(), 0);
    // Ten seconds would leave room for two more waits, so a routine that had carried on would show
    // up as extra log lines or warnings.
    Run(10.0, kDt);
    EXPECT_EQ(log.lines().size(), 3u);
    EXPECT_EQ(made.size(), 3u);
}

TEST_F(TileFixture, AnEmptyFloorDoesNothing) {
    MakeFloor(0);
    engine::LogCapture log;
    Run(5.0, kDt);
    EXPECT_TRUE(log.lines().empty());
    EXPECT_TRUE(made.empty());
    EXPECT_EQ(rt.routineCount(), 0);
}

TEST_F(TileFixture, ATileDestroyedByOthersIsDroppedWithoutAPick) {
    Tile& tile = MakeFloor(2);
    // With the floor inactive, the next frame destroys the tile before the routine has begun, so
    // the routine starts with a dead entry in its list.
    tile.gameObject().SetActive(false);  // not started yet
    engine::Destroy(*tiles[0]);
    rt.StepFrame(kDt);
    ASSERT_FALSE(tiles[0]);

    engine::LogCapture log;
    tile.gameObject().SetActive(true);
    // 162 frames: one to start the routine, 160 for the wait and one to spare.
    Run(4.0 + 2 * kDt, kDt);
    ASSERT_EQ(log.lines().size(), 1u) << "only the tile that is still there is picked";
    // Its index in the list at that moment: 1 beside the dead one, 0 once that was dropped.
    const std::string& line = log.lines()[0].text;
    EXPECT_TRUE(line == "0RandomTileNum" || line == "1RandomTileNum") << line;
    EXPECT_FALSE(tiles[1]->activeSelf());
    EXPECT_TRUE(tile.objectsToTurnOff.empty());
    EXPECT_EQ(rt.routineCount(), 0);
}

TEST_F(TileFixture, WithoutAWarningTemplateTilesStillVanish) {
    Tile& tile = MakeFloor(2);
    // An empty template stands for a floor with no warning set; the two waits of four seconds must
    // run just the same.
    tile.TileParticle = {};
    Run(8.0 + 2 * kDt, kDt);
    EXPECT_EQ(ActiveTiles(), 0);
    EXPECT_TRUE(made.empty());
}

// --- RandomJumping ---------------------------------------------------------------------------

TEST_F(SceneBehaviourFixture, EqualIntervalBoundsHopAtAFixedPeriod) {
    constexpr float kStep = 0.025f;
    GameObject& ball = GameObject::Create("ball");
    ball.AddComponent<engine::SphereCollider>(0.5f);
    auto& body = ball.AddComponent<engine::Rigidbody>();
    body.useGravity = false;  // each hop then shows as a clean step in velocity
    body.mass = 2.f;
    auto& hop = ball.AddComponent<RandomJumping>();
    hop.jumpForce = 6.f;
    // With equal bounds the random interval has only one possible value, which makes the hops
    // predictable.
    hop.jumpIntervalMin = hop.jumpIntervalMax = 1.f;

    std::vector<double> hops;
    Vec3 last{0.f};
    for (double t = 0; t < 5.5; t += kStep) {
        rt.StepFrame(kStep);
        const Vec3 v = body.velocity();
        // With gravity off and nothing to hit, the velocity changes only when a hop is applied, so
        // a jump in it dates the hop.
        const Vec3 dv = v - last;
        if (glm::length(dv) > 1e-3f) {
            hops.push_back(Time::time());
            // An impulse of jumpForce: a change of momentum, so 6 / 2 kg = 3 m/s...
            EXPECT_NEAR(glm::length(dv), 3.f, 1e-3f);
            // ...nearly straight up: (a, 1, b) with |a|, |b| <= 0.1 leans at most ~8.05 degrees.
            EXPECT_LE(glm::degrees(std::acos(dv.y / glm::length(dv))), 8.1f);
        }
        last = v;
    }
    // Five hops in 5.5 s, not six, shows that the first one waits for an interval instead of
    // coming on the first frame.
    ASSERT_EQ(hops.size(), 5u);
    for (size_t i = 1; i < hops.size(); ++i)
        EXPECT_NEAR(hops[i] - hops[i - 1], 1.0, kStep + 1e-6) << "hop " << i;
}

TEST_F(SceneBehaviourFixture, APropWithoutABodyKeepsItsRhythmHarmlessly) {
    GameObject& prop = GameObject::Create("prop");
    auto& hop = prop.AddComponent<RandomJumping>();
    hop.jumpIntervalMin = hop.jumpIntervalMax = 0.5f;
    rt.StepFrame(0.025f);
    // Read after one frame, once the first jump time has been set.
    const float first = hop.nextJumpTime;
    // 0.6 s holds one interval of 0.5 s but not two, so the time must move on exactly once. The
    // tolerance of 0.03 allows for the jump being noticed up to one frame late.
    Run(0.6, 0.025f);
    EXPECT_NEAR(hop.nextJumpTime, first + 0.5f, 0.03f);
}

// --- Lookat ----------------------------------------------------------------------------------

TEST_F(SceneBehaviourFixture, LookatFacesTheMainCameraUpright) {
    GameObject& cam = GameObject::Create("Main Camera");
    cam.tag = "MainCamera";
    cam.transform().SetPosition({10.f, 6.f, -4.f});
    cam.AddComponent<engine::Camera>();
    // An untagged camera on the far side of the sign: facing this one instead would make the dot
    // product below negative.
    GameObject& other = GameObject::Create("other camera");
    other.transform().SetPosition({-50.f, 0.f, 0.f});
    other.AddComponent<engine::Camera>();

    GameObject& sign = GameObject::Create("sign");
    sign.transform().SetPosition({1.f, 2.f, 3.f});
    sign.AddComponent<Lookat>();
    rt.StepFrame(0.02f);

    const Vec3 want = glm::normalize(Vec3{10.f, 6.f, -4.f} - Vec3{1.f, 2.f, 3.f});
    const Vec3 forward = sign.transform().forward();
    EXPECT_NEAR(glm::dot(forward, want), 1.f, 1e-5f);
    // A level right axis alone would also fit a sign that hangs upside down, so the up axis is
    // checked as well.
    EXPECT_NEAR(sign.transform().right().y, 0.f, 1e-5f) << "no roll: world up stays up";
    EXPECT_GT(sign.transform().up().y, 0.f);

    // It follows the camera on the next physics step.
    cam.transform().SetPosition({1.f, 2.f, 20.f});
    // The camera now has the sign's x and height and a larger z, so the wanted direction is
    // exactly +z.
    rt.StepFrame(0.02f);
    EXPECT_NEAR(glm::dot(sign.transform().forward(), engine::kForward), 1.f, 1e-5f);
}

}  // namespace
