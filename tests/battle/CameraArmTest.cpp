#include <cmath>

#include "battle/CamAssistant.h"
#include "engine/input/ScriptedInput.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "tests/battle/FighterFixture.h"

using namespace fighters_test;

namespace {

// The battle's camera rig (pivot on the player, camera behind and above) beside a wall.
class CameraArmTest : public FighterFixture {
protected:
    CameraArmTest() {
        GameObject& pivotObject = GameObject::Create("pivot");
        pivot = &pivotObject.AddComponent<CamAssistant>();
        GameObject& camObject = GameObject::Create("Main Camera", &pivotObject.transform());
        camObject.transform().SetLocalPosition({0.f, 5.f, -8.5f});
        camObject.transform().SetLocalEulerAngles({22.f, 0.f, 0.f});
        camera = &camObject.transform();
        pc = &MakePlayer(teamtype::isDefender, Vec3(0.f, 0.f, 0.f));
        pc->speed = 0.2f;
        pc->cam = camera;
        pivot->Player = &pc->transform();
        Step(5);
    }
    GameObject& Wall(Vec3 at, Vec3 size) {
        GameObject& wall = GameObject::Create("wall");
        wall.transform().SetPosition(at);
        wall.AddComponent<engine::BoxCollider>(size);
        return wall;
    }
    // Nothing static stands between the camera and the player's head.
    bool ClearLine() {
        const Vec3 from = camera->position();
        const Vec3 to = pc->transform().position() + Vec3(0.f, CamAssistant::kArmHeight, 0.f);
        engine::PhysicsWorld::RaycastHit hit;
        auto& physics = rt.activeScene().GetSystem<engine::PhysicsWorld>();
        if (!physics.Raycast(from, to - from, glm::distance(from, to), hit)) return true;
        return hit.collider->gameObject().CompareTag("Player");
    }
    float Yaw() { return engine::YawOf(pivot->transform().forward()); }

    engine::ScriptedInput input;
    CamAssistant* pivot = nullptr;
    engine::Transform* camera = nullptr;
    PlayerController* pc = nullptr;
};

TEST_F(CameraArmTest, WalkingBesideAWallKeepsTheViewClearAndNeverSwingsIt) {
    const float fullArm = pivot->armLength();
    Wall({0.f, 2.f, -3.5f}, {40.f, 4.f, 0.6f});  // a wall right behind the player
    const float yaw = Yaw();
    int blocked = 0;
    // Sideways along it, then backwards up to it.
    for (auto [h, v] : {std::pair{1.f, 0.f}, std::pair{-1.f, 0.f}, std::pair{0.f, -1.f}}) {
        input.Now().Axis("Horizontal", h).Axis("Vertical", v);
        for (int i = 0; i < 40; ++i) {
            Step(1);
            if (!ClearLine()) ++blocked;
        }
    }
    EXPECT_EQ(blocked, 0);
    EXPECT_LT(pivot->armLength(), fullArm * 0.5f);
    EXPECT_NEAR(Yaw(), yaw, 1e-3f) << "the view turns only when the player turns it";
}

TEST_F(CameraArmTest, PullsInAtOnceAndEasesBackOut) {
    const float fullArm = pivot->armLength();
    EXPECT_NEAR(fullArm, glm::length(Vec3(0.f, 5.f - CamAssistant::kArmHeight, -8.5f)), 1e-3f);
    GameObject& wall = Wall({0.f, 2.f, -4.f}, {10.f, 4.f, 0.6f});
    Step(2);
    const float in = pivot->armLength();
    EXPECT_LT(in, fullArm * 0.6f);
    EXPECT_TRUE(ClearLine());
    wall.SetActive(false);
    Step(3);
    EXPECT_GT(pivot->armLength(), in);              // on its way out...
    EXPECT_LT(pivot->armLength(), fullArm - 0.5f);  // ...not popped
    Seconds(1.5);
    EXPECT_NEAR(pivot->armLength(), fullArm, 0.02f);
}

// Other fighters walking behind the player are no scenery: the camera stays out.
TEST_F(CameraArmTest, FightersBehindThePlayerDoNotPullItIn) {
    const float fullArm = pivot->armLength();
    MakeFighter(teamtype::isAttacker, Vec3(0.f, 0.f, -4.f), 1);
    Step(3);
    EXPECT_NEAR(pivot->armLength(), fullArm, 1e-3f);
}

// Pulled in to the shortest arm the camera is inside the player's body: the player's own
// model fades (on copies; the shared material stays as it is) and is opaque again once out.
TEST_F(CameraArmTest, FadesThePlayersOwnModelWhileTheArmIsPulledIn) {
    auto own = engine::Material::Create({0.9f, 0.3f, 0.2f, 1.f});
    auto& body =
        pc->transform().GetChild(0)->gameObject().AddComponent<engine::MeshRenderer>(nullptr, own);
    Step(2);
    EXPECT_EQ(body.material, own);
    GameObject& wall = Wall({0.f, 2.f, -1.2f}, {10.f, 4.f, 0.6f});  // a tight corner
    Step(2);
    EXPECT_NEAR(pivot->armLength(), CamAssistant::kShortestArm, 0.05f);
    ASSERT_NE(body.material, own);
    EXPECT_TRUE(body.material->transparent());
    EXPECT_LE(body.material->color.a, CamAssistant::kNearAlpha + 0.05f);
    EXPECT_FLOAT_EQ(own->color.a, 1.f);

    // A look swapped in while faded (the invisibility) is faded too, and is what comes back.
    auto ghost = engine::Material::Create({0.5f, 0.7f, 1.f, 0.5f});
    body.SetMaterial(ghost);
    Step(1);
    ASSERT_NE(body.material, ghost);
    EXPECT_LE(body.material->color.a, CamAssistant::kNearAlpha + 0.05f);
    body.SetMaterial(own);
    Step(1);

    wall.SetActive(false);
    Step(2);
    const float easing = body.material->color.a;
    EXPECT_GT(easing, CamAssistant::kNearAlpha + 0.05f) << "comes back as the arm eases out";
    Seconds(1.5);
    EXPECT_EQ(body.material, own);
    EXPECT_FLOAT_EQ(pivot->playerAlpha(), 1.f);
}

}  // namespace
