#include <gtest/gtest.h>

#include <memory>

#include "engine/core/Clock.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/render/Camera.h"
#include "engine/render/CameraRig.h"
#include "engine/render/RigDriver.h"

using namespace engine;

namespace {

constexpr float kDt = 1.f / 50.f;

// A main camera with a (disabled) rig driver, and two rigs in fixed places looking along +Z.
class RigFixture : public ::testing::Test {
protected:
    void SetUp() override {
        runtime.RegisterScene(0, [] {});
        runtime.LoadSceneNow(0);
        GameObject& cam = GameObject::Create("Main Camera");
        cam.tag = "MainCamera";
        cam.transform().SetPosition(kStart);
        camera = &cam.AddComponent<Camera>();
        driver = &cam.AddComponent<RigDriver>();
        driver->SetEnabled(false);
        near = &MakeRig("Near", {10.f, 2.f, 0.f}, 10);
        far = &MakeRig("Far", {0.f, 20.f, 0.f}, 5);
    }
    CameraRig& MakeRig(const char* name, Vec3 at, int priority) {
        GameObject& go = GameObject::Create(name);
        go.transform().SetPosition(at);
        auto& rig = go.AddComponent<CameraRig>();
        rig.priority = priority;
        return rig;
    }
    Vec3 camPos() const { return camera->transform().position(); }

    static constexpr Vec3 kStart{0.f, 0.f, -10.f};
    Runtime runtime{std::make_unique<ManualClock>()};
    Camera* camera = nullptr;
    RigDriver* driver = nullptr;
    CameraRig* near = nullptr;
    CameraRig* far = nullptr;
};

TEST_F(RigFixture, DisabledDriverLeavesTheCameraAlone) {
    runtime.StepFrames(10, kDt);
    EXPECT_EQ(camPos(), kStart);
}

// Enabling the driver blends from where the camera is to the top rig over the blend time,
// eased (slow at both ends), and then tracks the rig exactly.
TEST_F(RigFixture, BlendsFromCurrentViewToTopRigThenTracks) {
    driver->blendTime = 1.f;
    driver->SetEnabled(true);
    runtime.StepFrames(5, kDt);  // 0.1 s
    const float early = glm::distance(camPos(), kStart) / glm::distance(near->position(), kStart);
    EXPECT_GT(early, 0.f);
    EXPECT_LT(early, 0.1f) << "eased: the first tenth covers little ground";
    runtime.StepFrames(20, kDt);  // 0.5 s
    const float half = glm::distance(camPos(), kStart) / glm::distance(near->position(), kStart);
    EXPECT_NEAR(half, 0.5f, 0.05f);
    EXPECT_TRUE(driver->blending());
    runtime.StepFrames(26, kDt);  // past 1 s
    EXPECT_FALSE(driver->blending());
    EXPECT_EQ(camPos(), near->position());

    // Tracking: the rig moves, the camera goes with it at once.
    near->transform().SetPosition({3.f, 4.f, 5.f});
    runtime.StepFrame(kDt);
    EXPECT_EQ(camPos(), Vec3(3.f, 4.f, 5.f));
}

// Highest priority wins; when it goes inactive the next one takes over with a fresh blend;
// among equal priorities the one enabled last wins.
TEST_F(RigFixture, TopRigFollowsPriorityAndActivation) {
    EXPECT_EQ(CameraRig::Top(), near);
    near->gameObject().SetActive(false);
    EXPECT_EQ(CameraRig::Top(), far);
    driver->blendTime = 0.5f;
    driver->SetEnabled(true);
    runtime.StepFrames(30, kDt);
    EXPECT_EQ(driver->activeRig(), far);
    EXPECT_EQ(camPos(), far->position());

    CameraRig& late = MakeRig("Late", {-7.f, 1.f, 0.f}, 5);
    runtime.StepFrame(kDt);
    EXPECT_EQ(driver->activeRig(), &late);
    EXPECT_TRUE(driver->blending());
    EXPECT_NE(camPos(), late.position()) << "a new rig is blended to, not cut to";
    runtime.StepFrames(30, kDt);
    EXPECT_EQ(camPos(), late.position());
}

TEST_F(RigFixture, NoActiveRigLeavesCameraWhereItIs) {
    near->gameObject().SetActive(false);
    far->SetEnabled(false);
    driver->SetEnabled(true);
    runtime.StepFrames(10, kDt);
    EXPECT_EQ(camPos(), kStart);
    EXPECT_EQ(driver->activeRig(), nullptr);
}

// A follow rig sits at the target plus its offset turned with the target's yaw, and looks at
// its look-at target; a destroyed target leaves the rig in place.
TEST_F(RigFixture, FollowRigTracksTargetYawAndSurvivesItsDestruction) {
    GameObject& target = GameObject::Create("Target");
    target.transform().SetPosition({5.f, 0.f, 5.f});
    target.transform().SetRotation(QuatYaw(90.f));  // facing +X
    near->SetFollow(&target.transform());
    near->SetLookAt(&target.transform());
    near->followOffset = {0.f, 2.f, -4.f};  // behind and above
    near->lookAtOffset = Vec3(0.f);
    runtime.StepFrame(kDt);
    const Vec3 p = near->position();
    EXPECT_NEAR(p.x, 1.f, 1e-4f);
    EXPECT_NEAR(p.y, 2.f, 1e-4f);
    EXPECT_NEAR(p.z, 5.f, 1e-4f);
    const Vec3 look = near->transform().forward();
    EXPECT_GT(glm::dot(look, glm::normalize(Vec3(5.f, 0.f, 5.f) - p)), 0.999f);

    Destroy(target);
    runtime.StepFrame(kDt);
    EXPECT_EQ(near->follow(), nullptr);
    runtime.StepFrame(kDt);
    EXPECT_EQ(near->position(), p);
}

TEST_F(RigFixture, MainCameraPrefersTheTaggedOne) {
    GameObject& other = GameObject::Create("Other");
    auto& second = other.AddComponent<Camera>();
    EXPECT_EQ(Camera::main(), camera);
    camera->gameObject().SetActive(false);
    EXPECT_EQ(Camera::main(), &second);
    second.SetEnabled(false);
    EXPECT_EQ(Camera::main(), nullptr);
}

// Points in front of the camera land in the viewport; the centre of view maps to the middle.
TEST_F(RigFixture, WorldToViewportPoint) {
    camera->transform().SetPosition(Vec3(0.f));
    camera->transform().SetRotation(QuatIdentity());
    const Vec3 centre = camera->WorldToViewportPoint({0.f, 0.f, 10.f}, 16.f / 9.f);
    EXPECT_NEAR(centre.x, 0.5f, 1e-5f);
    EXPECT_NEAR(centre.y, 0.5f, 1e-5f);
    EXPECT_NEAR(centre.z, 10.f, 1e-4f);
    const Vec3 right = camera->WorldToViewportPoint({3.f, 2.f, 10.f}, 16.f / 9.f);
    EXPECT_GT(right.x, 0.5f);
    EXPECT_GT(right.y, 0.5f);
    EXPECT_LT(camera->WorldToViewportPoint({0.f, 0.f, -5.f}, 1.f).z, 0.f);
}

}  // namespace
