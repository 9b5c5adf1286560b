/*
 * Feeds scripted stick and swipe input to a fighter and checks its travel, facing and animation
 * flags, along with its death, its win and the camera pivot that follows it. The fixture makes one
 * defender, lets it settle and then gives it a camera whose yaw defines where stick-up leads.
 * Input set by Push stays in force until it is changed and is picked up at the start of the next
 * frame. Distance tests therefore run one frame before they start measuring.
 */
#include <cmath>

#include "battle/CamAssistant.h"
#include "engine/input/Input.h"
#include "engine/input/ScriptedInput.h"
#include "tests/battle/FighterFixture.h"

using namespace fighters_test;

namespace {

// Takes the yaw from where the forward axis points, in degrees.
float Yaw(const engine::Transform& t) {
    return engine::YawOf(t.rotation() * engine::kForward);
}
// The smaller angle between two yaws, from 0 to 180. For 350 and 10 the difference of 340 is
// folded to 20, so crossing north doesn't look like a near full turn.
float AngleBetween(float a, float b) {
    float d = std::fmod(std::abs(a - b), 360.f);
    return d > 180.f ? 360.f - d : d;
}

class PlayerControllerTest : public FighterFixture {
protected:
    PlayerControllerTest() {
        camera = &GameObject::Create("camera").transform();
        pc = &MakePlayer(teamtype::isDefender, Vec3(0.f, 0.f, 0.f));
        // Fixed here because the expected distances below are worked out from it.
        pc->speed = 0.5f;
        Step(10);  // settle on the ground
        pc->cam = camera;
    }
    // Sets both axes each time, so a new push leaves nothing of the previous one.
    void Push(float h, float v) { input.Now().Axis("Horizontal", h).Axis("Vertical", v); }
    void Release() { Push(0.f, 0.f); }
    // Drops the height, so settling on the ground doesn't count as travel.
    Vec3 Flat(Vec3 p) const { return Vec3(p.x, 0.f, p.z); }

    engine::ScriptedInput input;
    engine::Transform* camera = nullptr;
    PlayerController* pc = nullptr;
};

// Per physics step the character goes speed x 0.02 x 15, however far the stick is pushed.
class PushTest : public PlayerControllerTest, public ::testing::WithParamInterface<float> {};

TEST_P(PushTest, AnyPushMovesAtFullSpeed) {
    const Vec3 start = Flat(pc->transform().position());
    Push(0.f, GetParam());
    Step(1);  // the script plays at the start of this frame
    const Vec3 afterOne = Flat(pc->transform().position());
    Step(20);
    const float travelled = glm::distance(afterOne, Flat(pc->transform().position()));
    // 20 x 0.5 x 0.02 x 15 = 3 m, and the same 3 m is expected for a push of 0.15 as for a full
    // one.
    EXPECT_NEAR(travelled, 20 * 0.5f * 0.02f * 15.f, 0.05f);
    EXPECT_GT(glm::distance(start, afterOne), 0.f);
    EXPECT_FALSE(pc->PlayerAnim->GetBool("Idle"));
}

INSTANTIATE_TEST_SUITE_P(StickPushes, PushTest, ::testing::Values(0.15f, 0.5f, 1.f));

// A fighter's own pace scales its run; the speed boost's absolute speeds stay under it.
class PaceTest : public PlayerControllerTest, public ::testing::WithParamInterface<float> {};

TEST_P(PaceTest, TheFightersPaceScalesItsRun) {
    pc->speedFactor = GetParam();
    Push(0.f, 1.f);
    Step(1);
    const Vec3 afterOne = Flat(pc->transform().position());
    Step(20);
    const float travelled = glm::distance(afterOne, Flat(pc->transform().position()));
    // A pace of 0.8 gives 2.4 m and 1.2 gives 3.6 m over the same 20 steps.
    EXPECT_NEAR(travelled, 20 * 0.5f * GetParam() * 0.02f * 15.f, 0.05f);
}

INSTANTIATE_TEST_SUITE_P(Paces, PaceTest, ::testing::Values(0.8f, 1.f, 1.2f));

TEST_F(PlayerControllerTest, StickUpGoesWhereTheCameraLooks) {
    pc->transform().SetRotation(engine::QuatYaw(180.f));  // facing the other way
    // The camera also looks 20 degrees up or down; only its yaw may steer the run. Ten steps of
    // 0.15 m make 1.5 m, hence the bound of 1 below.
    camera->SetRotation(engine::QuatYaw(90.f) * engine::QuatFromEuler(Vec3(20.f, 0.f, 0.f)));
    Push(0.f, 1.f);
    Step(1);
    const Vec3 from = Flat(pc->transform().position());
    Step(10);
    const Vec3 moved = Flat(pc->transform().position()) - from;
    EXPECT_GT(moved.x, 1.f);  // camera yaw 90: +X
    EXPECT_NEAR(moved.z, 0.f, 0.02f);
}

TEST_F(PlayerControllerTest, ReleasedStickStopsAndIdles) {
    Push(1.f, 0.f);
    Step(10);
    Release();
    Step(2);
    const Vec3 at = Flat(pc->transform().position());
    const float yaw = Yaw(pc->transform());
    Step(20);
    EXPECT_LT(glm::distance(at, Flat(pc->transform().position())), 1e-3f);
    EXPECT_NEAR(Yaw(pc->transform()), yaw, 1e-3f);
    EXPECT_TRUE(pc->PlayerAnim->GetBool("Idle"));
}

TEST_F(PlayerControllerTest, FacingLagsBehindAReversal) {
    Push(0.f, 1.f);
    Step(150);  // three seconds north: facing has caught up
    EXPECT_LT(AngleBetween(Yaw(pc->transform()), 0.f), 2.f);
    Push(0.f, -1.f);
    Step(1);
    const Vec3 from = Flat(pc->transform().position());
    Step(25);  // half a second later: moving south already, still facing mostly north
    EXPECT_LT(Flat(pc->transform().position()).z, from.z - 1.f);
    // Angles are measured from north, the old heading, so they grow from 0 toward 180 as the turn
    // proceeds.
    const float early = AngleBetween(Yaw(pc->transform()), 0.f);
    EXPECT_GT(early, 5.f);
    EXPECT_LT(early, 45.f);
    Step(75);  // two seconds: a little over half way round
    const float mid = AngleBetween(Yaw(pc->transform()), 0.f);
    EXPECT_GT(mid, 80.f);
    EXPECT_LT(mid, 135.f);
    Step(200);  // six seconds: facing south
    EXPECT_GT(AngleBetween(Yaw(pc->transform()), 0.f), 170.f);
}

TEST_F(PlayerControllerTest, StandingStillKeepsAdvancingTheTurnVelocity) {
    // The camera's yaw differs from the fighter's 0, which gives the smoothing something to ease
    // toward while the stick is at rest.
    camera->SetRotation(engine::QuatYaw(90.f));
    Release();
    Step(10);
    EXPECT_GT(pc->turnSmoothVelocity, 1.f);  // easing toward the camera's yaw, not turned
    EXPECT_NEAR(Yaw(pc->transform()), 0.f, 1e-3f);
}

TEST_F(PlayerControllerTest, DeathShowsBloodAndOpensTheReviveOffer) {
    pc->Die();
    EXPECT_TRUE(pc->PlayerBlood->activeSelf());
    // Read before any frame runs, while the trigger is still pending.
    EXPECT_TRUE(pc->PlayerAnim->IsTriggerSet("Dead"));
    Seconds(1.1);  // the offer's first second is still live
    EXPECT_FALSE(gm->_isGameRunning);
    pc->WinController();
    EXPECT_TRUE(pc->PlayerAnim->IsTriggerSet("Win"));
}

TEST_F(PlayerControllerTest, SwipeTurnsThePivotFourDegreesPerUnit) {
    GameObject& pivot = GameObject::Create("pivot");
    auto& assist = pivot.AddComponent<CamAssistant>();
    pc->transform().SetRotation(engine::QuatYaw(30.f));
    assist.Player = &pc->transform();
    // The first frame brings the pivot to the player's yaw of 30, the base for the swipe: 30 + 10
    // x 4 = 70.
    Step(1);
    EXPECT_NEAR(Yaw(pivot.transform()), 30.f, 1e-3f);
    input.Now().Axis("Mouse X", 10.f);
    Step(1);
    EXPECT_NEAR(Yaw(pivot.transform()), 70.f, 1e-2f);
    EXPECT_LT(glm::distance(pivot.transform().position(), pc->transform().position()), 1e-4f);
}

}  // namespace
