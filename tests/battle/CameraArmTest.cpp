#include <cmath>
#include <tuple>

#include "battle/CamAssistant.h"
#include "battle/WinShot.h"
#include "engine/input/ScriptedInput.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/CameraRig.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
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
    // Nothing static stands between the player's head and the camera, and the camera's near
    // plane keeps clear of the scenery. Cast from the head: a camera inside a wall or behind it
    // is seen from a ray that starts outside it.
    bool ClearLine() {
        const Vec3 head = pc->transform().position() + Vec3(0.f, CamAssistant::kArmHeight, 0.f);
        const Vec3 to = camera->position() - head;
        const float reach = glm::length(to);
        if (reach < 1e-4f) return true;  // at the head itself
        engine::PhysicsWorld::RaycastHit hit;
        auto& physics = rt.activeScene().GetSystem<engine::PhysicsWorld>();
        return !physics.SphereCastStatic(head, CamAssistant::kNearCorner, to, reach, hit);
    }
    float Yaw() { return engine::YawOf(pivot->transform().forward()); }

    engine::ScriptedInput input;
    CamAssistant* pivot = nullptr;
    engine::Transform* camera = nullptr;
    PlayerController* pc = nullptr;
};

TEST_F(CameraArmTest, WalkingBesideAWallKeepsTheViewClearAndNeverSwingsIt) {
    Wall({0.f, 2.f, -3.5f}, {40.f, 4.f, 0.6f});  // a wall right behind the player
    const float yaw = Yaw();
    int blocked = 0;
    // Sideways along it, then backwards up to it and on pushing into it: pressed against the
    // wall the head is closer to it than any arm, and the camera must not go through; it rises
    // over the head instead, and the fighter stays in sight.
    for (auto [h, v, steps] :
         {std::tuple{1.f, 0.f, 40}, std::tuple{-1.f, 0.f, 40}, std::tuple{0.f, -1.f, 120}}) {
        input.Now().Axis("Horizontal", h).Axis("Vertical", v);
        for (int i = 0; i < steps; ++i) {
            Step(1);
            if (!ClearLine()) ++blocked;
        }
    }
    EXPECT_LT(pc->transform().position().z, -2.7f) << "pressed against the wall";
    EXPECT_EQ(blocked, 0);
    EXPECT_LT(pivot->armLength(), 0.2f);
    EXPECT_GT(pivot->rise(), 0.95f);
    EXPECT_FLOAT_EQ(pivot->playerAlpha(), 1.f) << "the fighter faded from sight";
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

// A wall just clear of the arm's sweep does not pull it in; the knock-out's shake stays inside
// the swept room and so never puts the near plane into that wall.
TEST_F(CameraArmTest, TheShakeKeepsTheNearPlaneOutOfAWallBesideTheArm) {
    const float fullArm = pivot->armLength();
    Wall({0.34f + 0.3f, 2.f, -4.f}, {0.6f, 20.f, 40.f});  // its face 0.34 m beside the arm
    Step(2);
    EXPECT_NEAR(pivot->armLength(), fullArm, 1e-3f);
    CamAssistant::Shake(CamAssistant::kStruckShake);
    int blocked = 0;
    for (int i = 0; i < 20; ++i) {
        Step(1);
        if (!ClearLine()) ++blocked;
    }
    EXPECT_EQ(blocked, 0);
}

// Other fighters walking behind the player are no scenery: the camera stays out.
TEST_F(CameraArmTest, FightersBehindThePlayerDoNotPullItIn) {
    const float fullArm = pivot->armLength();
    MakeFighter(teamtype::isAttacker, Vec3(0.f, 0.f, -4.f), 1);
    Step(3);
    EXPECT_NEAR(pivot->armLength(), fullArm, 1e-3f);
}

// Backed against a column taller than the fighter, the arm rises over the head and looks down
// at the fighter, which stays in sight and opaque; clear again, the arm settles back behind.
TEST_F(CameraArmTest, BackedAgainstAColumnTheArmRisesOverTheHead) {
    Wall({0.f, 1.25f, -1.5f}, {3.f, 2.5f, 0.6f});
    Step(2);
    Seconds(1.0);
    EXPECT_GT(pivot->rise(), 0.95f);
    EXPECT_FLOAT_EQ(pivot->playerAlpha(), 1.f);
    EXPECT_TRUE(ClearLine());
    const Vec3 head = pc->transform().position() + Vec3(0.f, CamAssistant::kArmHeight, 0.f);
    EXPECT_GT(camera->position().y, head.y + 2.f);
    const Vec3 chest = pc->transform().position() + Vec3(0.f, 0.9f, 0.f);
    // In the view (60 degrees high), not at its edge.
    EXPECT_GT(glm::dot(camera->forward(), glm::normalize(chest - camera->position())), 0.9f);

    for (GameObject* go : rt.activeScene().objects())
        if (go->name == "wall") go->SetActive(false);
    Seconds(1.5);
    EXPECT_FLOAT_EQ(pivot->rise(), 0.f);
    EXPECT_NEAR(
        std::abs(glm::dot(camera->localRotation(), engine::QuatFromEuler({22.f, 0.f, 0.f}))), 1.f,
        1e-4f);
}

// Pulled in closer than a body's width the camera is inside the player's body: the player's own
// model fades out (on copies; the shared material stays as it is) and is opaque again once out.
TEST_F(CameraArmTest, FadesThePlayersOwnModelWhileTheArmIsPulledIn) {
    auto own = engine::Material::Create({0.9f, 0.3f, 0.2f, 1.f});
    auto& body =
        pc->transform().GetChild(0)->gameObject().AddComponent<engine::MeshRenderer>(nullptr, own);
    Step(2);
    EXPECT_EQ(body.material, own);
    GameObject& wall = Wall({0.f, 2.f, -1.2f}, {10.f, 4.f, 0.6f});  // a tight corner...
    GameObject& roof = Wall({0.f, 3.6f, 0.f}, {10.f, 0.4f, 10.f});  // ...under a roof
    Step(2);
    EXPECT_LT(pivot->armLength(), CamAssistant::kHiddenArm);
    EXPECT_TRUE(ClearLine());
    ASSERT_NE(body.material, own);
    EXPECT_TRUE(body.material->transparent());
    EXPECT_LE(body.material->color.a, 0.01f);
    EXPECT_FLOAT_EQ(own->color.a, 1.f);

    // A look swapped in while faded (the invisibility) is faded too, and is what comes back.
    auto ghost = engine::Material::Create({0.5f, 0.7f, 1.f, 0.5f});
    body.SetMaterial(ghost);
    Step(1);
    ASSERT_NE(body.material, ghost);
    EXPECT_LE(body.material->color.a, 0.01f);
    body.SetMaterial(own);
    Step(1);

    wall.SetActive(false);
    roof.SetActive(false);
    Step(2);
    const float easing = body.material->color.a;
    EXPECT_GT(easing, 0.05f) << "comes back as the arm eases out";
    Seconds(1.5);
    EXPECT_EQ(body.material, own);
    EXPECT_FLOAT_EQ(pivot->playerAlpha(), 1.f);
}

}  // namespace

namespace {

// The win rig frames the winner's face from a few metres in front; facing a wall, the shot
// turns round the winner to a place the wall leaves open.
class WinShotTest : public FighterFixture {
protected:
    WinShotTest() {
        GameObject& wincam = GameObject::Create("Wincam");
        wincam.SetActive(false);
        winner = &wincam.transform();
        GameObject& rigObject = GameObject::Create("WinRig", winner);
        rig = &rigObject.AddComponent<engine::CameraRig>();
        rig->SetFollow(winner);
        rig->SetLookAt(winner);
        rig->followOffset = authored;
        rig->lookAtOffset = {0.f, 1.3f, 0.f};
        rigObject.AddComponent<WinShot>();
    }
    // Nothing static between the winner's face and the camera.
    bool Clear() {
        const Vec3 eye = winner->position() + rig->lookAtOffset;
        const Vec3 to = rig->position() - eye;
        engine::PhysicsWorld::RaycastHit hit;
        auto& physics = rt.activeScene().GetSystem<engine::PhysicsWorld>();
        return !physics.SphereCastStatic(eye, 0.12f, to, glm::length(to), hit);
    }
    void Win() {
        winner->gameObject().SetActive(true);
        Step(2);
    }
    const Vec3 authored{1.2f, 2.1f, 4.6f};
    engine::Transform* winner = nullptr;
    engine::CameraRig* rig = nullptr;
};

TEST_F(WinShotTest, KeepsTheAuthoredShotInTheOpen) {
    Win();
    EXPECT_NEAR(glm::distance(rig->followOffset, authored), 0.f, 1e-4f);
    EXPECT_TRUE(Clear());
}

TEST_F(WinShotTest, TurnsOffAWallTheWinnerFaces) {
    // Facing +x, a wall 2 m ahead; another 2 m to its right, a corner.
    winner->SetRotation(engine::QuatYaw(90.f));
    GameObject& wall = GameObject::Create("wall");
    wall.transform().SetPosition({2.5f, 2.f, 0.f});
    wall.AddComponent<engine::BoxCollider>(Vec3(1.f, 4.f, 40.f));
    GameObject& side = GameObject::Create("side wall");
    side.transform().SetPosition({0.f, 2.f, -2.5f});
    side.AddComponent<engine::BoxCollider>(Vec3(40.f, 4.f, 1.f));
    Step(1);
    Win();
    EXPECT_TRUE(Clear());
    EXPECT_NEAR(glm::length(rig->followOffset), glm::length(authored), 1e-3f)
        << "turned, not pulled in";
    EXPECT_LT(rig->position().x, 1.9f);
    EXPECT_GT(rig->position().z, -1.9f);
}

// Walled in all round, the shot pulls in short of the nearest wall.
TEST_F(WinShotTest, PullsInWhenNoTurnIsClear) {
    for (auto [at, size] : {std::pair{Vec3(2.f, 2.f, 0.f), Vec3(1.f, 4.f, 10.f)},
                            std::pair{Vec3(-2.f, 2.f, 0.f), Vec3(1.f, 4.f, 10.f)},
                            std::pair{Vec3(0.f, 2.f, 2.f), Vec3(10.f, 4.f, 1.f)},
                            std::pair{Vec3(0.f, 2.f, -2.f), Vec3(10.f, 4.f, 1.f)}}) {
        GameObject& wall = GameObject::Create("wall");
        wall.transform().SetPosition(at);
        wall.AddComponent<engine::BoxCollider>(size);
    }
    Step(1);
    Win();
    EXPECT_TRUE(Clear());
    EXPECT_LT(glm::length(rig->followOffset), glm::length(authored));
}

// Scenery between the camera and the fighter fades while it is in the way and comes back as it
// was once the line is clear; scenery beside the line is left alone.
TEST_F(CameraArmTest, SceneryInTheWayFadesAndComesBack) {
    GameObject& scenery = GameObject::Create("scenery");
    auto box = [&](const char* name, Vec3 at) -> engine::MeshRenderer& {
        GameObject& go = GameObject::Create(name, &scenery.transform());
        go.transform().SetPosition(at);
        go.transform().SetLocalScale(Vec3(1.5f));
        auto own = std::make_shared<engine::Material>();
        return go.AddComponent<engine::MeshRenderer>(engine::Mesh::Box(), own);
    };
    pivot->sceneryFade.Scenery = &scenery.transform();
    const Vec3 chest = pc->transform().position() + Vec3(0.f, 1.f, 0.f);
    const Vec3 between = glm::mix(camera->position(), chest, 0.6f);
    engine::MeshRenderer& bush = box("bush", between);
    engine::MeshRenderer& aside = box("aside", between + Vec3(6.f, 0.f, 0.f));
    const auto bushOwn = bush.material, asideOwn = aside.material;

    Step(20);  // 0.4 s
    EXPECT_NE(bush.material, bushOwn);
    EXPECT_NEAR(bush.material->color.a, SceneryFade::kAlpha, 1e-4);
    EXPECT_FALSE(bush.material->castShadows);
    EXPECT_EQ(aside.material, asideOwn);
    EXPECT_FLOAT_EQ(bushOwn->color.a, 1.f) << "the shared material itself is untouched";

    bush.transform().SetPosition(between + Vec3(-6.f, 0.f, 0.f));
    Step(3);
    EXPECT_GT(pivot->sceneryFade.AlphaOf(bush), SceneryFade::kAlpha) << "eases back, no pop";
    Step(20);
    EXPECT_EQ(bush.material, bushOwn);
    EXPECT_FLOAT_EQ(pivot->sceneryFade.AlphaOf(bush), 1.f);
}

}  // namespace
