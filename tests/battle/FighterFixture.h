/*
 * Each test gets a fresh runtime and scene, filled in the constructor in a fixed order: the old
 * singletons go first, then physics layers, ground, walking mesh, battle controller and HUD, and
 * one frame runs before the battle is marked as running. Tests then add characters with
 * MakeFighter or MakePlayer and move time on only through Step and Seconds, in frames of 0.02 s.
 * FighterTemplate serves MakeFighter and can also be handed to a spawner. Both builders make the
 * model the first child of the root, which AttackOf relies on.
 */
#pragma once

// A small battle for the fighter tests: the real runtime on a manual clock, a Bullet world
// with a ground and the battle's physics layers, a Detour mesh over it, a battle controller and
// a HUD, and fighters made the way the templates make them (root: body collider, rigid body, agent,
// Enemy; first child: attack trigger, animator, attack).

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "battle/BattleLayers.h"
#include "battle/Enemy.h"
#include "battle/EnemyCollectiveController.h"
#include "battle/GameManager.h"
#include "battle/PlayerController.h"
#include "battle/UIManager.h"
#include "combat/AIMovement.h"
#include "combat/EnemyAttack.h"
#include "combat/PlayerAttack.h"
#include "data/EnemyCardList.h"
#include "data/SpawnPoint.h"
#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Runtime.h"
#include "engine/core/Template.h"
#include "engine/nav/NavMesh.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/ui/Text.h"
#include "tests/support/TempStore.h"

namespace fighters_test {

using engine::GameObject;
using engine::Vec3;

// The animation parameters the fighters' code sets.
inline std::shared_ptr<engine::AnimatorController> FighterGraph() {
    using C = engine::AnimatorController;
    auto c = std::make_shared<C>();
    c->AddParameter("Idle", C::ParamType::Bool, 1.f);
    c->AddParameter("SpeedMultipler", C::ParamType::Float, 1.f);
    for (const char* t : {"Attack", "AttackTrigger", "Death", "Dead", "Win"})
        c->AddParameter(t, C::ParamType::Trigger);
    // No transition is added, so a set trigger leads to no other state; a test checks the trigger
    // itself, as with IsTriggerSet("Death").
    c->AddState("idle", engine::Motion::Idle, 2.f);
    return c;
}

class FighterFixture : public ::testing::Test {
protected:
    FighterFixture() {
        engine::Log::SetConsoleEnabled(false);
        // Statics outlive a test, so an instance left by the previous one would still be found
        // here.
        GameManager::Instance.reset();
        UIManager::Instance.reset();
        EnemyCollectiveController::Instance.reset();
        // A fixed seed makes the random draws the same on each run.
        engine::Random::Seed(7);
        BattleLayers::Apply(
            rt.activeScene().GetSystem<engine::PhysicsWorld>());  // as a battle does
        GameObject& ground = GameObject::Create("ground");
        // The box is 1 high and centred at -0.5, so its top lies at y = 0, where the characters'
        // feet stand.
        ground.transform().SetPosition(Vec3(0.f, -0.5f, 0.f));
        ground.AddComponent<engine::BoxCollider>(Vec3(80.f, 1.f, 80.f));
        engine::NavMeshBuildInput nav;
        // Same centre and height as the ground collider but 60 across instead of 80, so the
        // walking mesh stops short of the collider's edge.
        nav.groundBoxes.push_back({Vec3(0.f, -0.5f, 0.f), Vec3(60.f, 1.f, 60.f), 0.f});
        // EXPECT, since the ASSERT macros cannot be used in a constructor; after a failed build
        // the setup still goes on.
        EXPECT_TRUE(rt.activeScene().GetSystem<engine::NavMesh>().Build(nav));

        GameObject& gmObject = GameObject::Create("GameManager");
        gm = &gmObject.AddComponent<GameManager>();
        GameObject& hud = GameObject::Create("HUD");
        ui = &hud.AddComponent<UIManager>();
        bar = &GameObject::Create("BarText", &hud.transform()).AddComponent<engine::Text>();
        ui->BarText = bar;
        rt.StepFrame(0.02f);  // start steps
        // Set after the frame above, so the test begins with the battle running whatever the start
        // steps did.
        gm->_isGameRunning = true;
    }

    void Step(int frames = 1) { rt.StepFrames(frames, 0.02f); }
    // The cast cuts off the fraction, so the added 0.5 rounds to the nearest frame: 0.3 / 0.02 may
    // land just under 15 and still gives 15 frames, not 14.
    void Seconds(double s) { Step(static_cast<int>(s / 0.02 + 0.5)); }

    // An AI fighter of `team` at `position`, the way the templates build one.
    Enemy& MakeFighter(teamtype team, Vec3 position, int id, bool roams = false) {
        GameObject& root =
            engine::Instantiate(FighterTemplate(roams), position, engine::QuatIdentity());
        Enemy& e = *root.GetComponent<Enemy>();
        // The id and team come only after Instantiate returns, so nothing in the template's build
        // can depend on them.
        e.SetTeam(id, team);
        return e;
    }

    engine::Template FighterTemplate(bool roams = false) {
        engine::Template t;
        t.name = "test fighter";
        // Captures roams by value, so the template may be stored and built from long after this
        // call.
        t.build = [roams]() -> GameObject& {
            GameObject& root = GameObject::Create("fighter");
            root.tag = "Enemy";
            auto& rb = root.AddComponent<engine::Rigidbody>();
            rb.SetKinematic(true);
            // Centred at half its height, which puts the root's origin at the feet.
            root.AddComponent<engine::BoxCollider>(Vec3(0.8f, 1.8f, 0.8f), Vec3(0.f, 0.9f, 0.f));
            auto& agent = root.AddComponent<engine::NavMeshAgent>();
            agent.speed = 0.f;
            Enemy& e = root.AddComponent<Enemy>();
            if (roams) root.AddComponent<AIMovement>();
            // Must stay the first child, ahead of the death effect, because AttackOf looks for the
            // attack on child 0.
            GameObject& model = GameObject::Create("model", &root.transform());
            auto& trigger = model.AddComponent<engine::SphereCollider>(1.f, Vec3(0.f, 0.9f, 0.f));
            trigger.isTrigger = true;
            e.m_animator = &model.AddComponent<engine::Animator>(FighterGraph());
            model.AddComponent<EnemyAttack>();
            GameObject& death = GameObject::Create("death effect", &root.transform());
            // Starts inactive, so Dead is false until the effect is switched on.
            death.SetActive(false);
            e.KillParticles = death;
            e._parentRigiBody = &rb;
            e._agent = &agent;
            return root;
        };
        return t;
    }

    // The player's character: a dynamic upright body on the ground, the strike on its model.
    PlayerController& MakePlayer(teamtype team, Vec3 position) {
        // Sets the team on the controller but not ActivePlayer; a test that needs the player
        // counted or revived assigns that itself.
        gm->PlayerTeam = team;
        GameObject& root = GameObject::Create("player");
        root.tag = "Player";
        root.transform().SetPosition(position);
        auto& rb = root.AddComponent<engine::Rigidbody>();
        // The body is dynamic, so without this a push could tip the capsule over.
        rb.freezeRotation = true;
        root.AddComponent<engine::CapsuleCollider>(0.4f, 1.8f, Vec3(0.f, 0.9f, 0.f));
        PlayerController& pc = root.AddComponent<PlayerController>();
        GameObject& model = GameObject::Create("model", &root.transform());
        // Centred 1 ahead with radius 1.2, the strike reaches from 0.2 behind the root to 2.2 in
        // front.
        auto& trigger = model.AddComponent<engine::SphereCollider>(1.2f, Vec3(0.f, 0.9f, 1.f));
        trigger.isTrigger = true;
        pc.PlayerAnim = &model.AddComponent<engine::Animator>(FighterGraph());
        model.AddComponent<PlayerAttack>();
        GameObject& blood = GameObject::Create("blood", &root.transform());
        blood.SetActive(false);
        pc.PlayerBlood = blood;
        return pc;
    }

    // Goes by the death effect rather than the alive flag; a fighter without an effect counts as
    // not dead.
    static bool Dead(const Enemy& e) { return e.KillParticles && e.KillParticles->activeSelf(); }
    static PlayerAttack& AttackOf(PlayerController& pc) {
        return *pc.transform().GetChild(0)->gameObject().GetComponent<PlayerAttack>();
    }
    static EnemyAttack& AttackOf(Enemy& e) {
        return *e.transform().GetChild(0)->gameObject().GetComponent<EnemyAttack>();
    }

    // Declared before the runtime, so it is built first and destroyed after it.
    TempStore store;  // the real save file the win writes to
    engine::Runtime rt{std::make_unique<engine::ManualClock>()};
    // These three point at components owned by their game objects and are valid only while those
    // objects exist.
    GameManager* gm = nullptr;
    UIManager* ui = nullptr;
    engine::Text* bar = nullptr;
};

}  // namespace fighters_test
