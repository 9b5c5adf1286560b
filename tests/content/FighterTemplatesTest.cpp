/*
 * Instantiates the player and AI templates of every fighter type and checks the hierarchy,
 * components and references that the clones carry, then runs player clones through two animation
 * paths: footsteps while running, and standing up after a revive. Both kinds of fighter share the
 * layout checked by one helper, which the two structural tests call with a flag for the side that
 * controls the fighter. The behaviour tests build a bare game manager instead of a whole battle
 * scene, and disable the player controller so that the animator parameters they set are not
 * overwritten.
 */
#include <gtest/gtest.h>

#include <memory>

#include "battle/Enemy.h"
#include "battle/GameManager.h"
#include "battle/PlayerController.h"
#include "combat/AIMovement.h"
#include "combat/AudioManager.h"
#include "combat/EnemyAttack.h"
#include "combat/PlayerAttack.h"
#include "combat/StateMachine.h"
#include "content/FighterTemplates.h"
#include "content/TeamLook.h"
#include "engine/anim/Animator.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/NullAudioDevice.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleEffect.h"

using engine::GameObject;

namespace {

// The parameter list of the whole suite: a type missing here gets no coverage from any of the
// tests below.
constexpr PlayerType kAll[] = {PlayerType::CamSecurity, PlayerType::CamMovie,
                               PlayerType::CamTV,       PlayerType::CamSpeaker,
                               PlayerType::CamTitan,    PlayerType::ZorbulSimple,
                               PlayerType::ZorbulSpider};

class FighterTemplatesTest : public ::testing::TestWithParam<PlayerType> {
protected:
    FighterTemplatesTest() { engine::Log::SetConsoleEnabled(false); }
    // GoogleTest builds a new fixture for each test and parameter, so no objects carry over in the
    // runtime; with a manual clock, game time advances by the steps a test asks for.
    engine::Runtime rt{std::make_unique<engine::ManualClock>()};
};

// The skeleton the game's components rely on: attack trigger, animator and strike on the
// first child; an untagged trigger, so strikes only ever see bodies.
void ExpectModel(GameObject& root, bool player) {
    // Child order is part of the contract: index 0 is the animated model and index 1 the effect,
    // and both are fetched by position, not by name.
    ASSERT_GE(root.transform().childCount(), 2);
    GameObject& model = root.transform().GetChild(0)->gameObject();
    EXPECT_EQ(model.tag, "Untagged");
    auto* anim = model.GetComponent<engine::Animator>();
    ASSERT_NE(anim, nullptr);
    for (const char* p :
         {"Idle", "SpeedMultipler", "Attack", "AttackTrigger", "Death", "Dead", "Win"})
        EXPECT_TRUE(anim->HasParameter(p)) << p;
    auto* trigger = model.GetComponent<engine::SphereCollider>();
    ASSERT_NE(trigger, nullptr);
    EXPECT_TRUE(trigger->isTrigger);
    // Exactly one of the two attack components may be present: with player true, PlayerAttack must
    // exist and EnemyAttack must not, and the reverse for an AI fighter.
    EXPECT_EQ(model.GetComponent<PlayerAttack>() != nullptr, player);
    EXPECT_EQ(model.GetComponent<EnemyAttack>() != nullptr, !player);
    EXPECT_GT(model.GetComponentsInChildren<engine::MeshRenderer>().size(), 8u);
    GameObject& effect = root.transform().GetChild(1)->gameObject();
    // The effect must start inactive, or it would show as soon as the fighter spawns.
    EXPECT_FALSE(effect.activeSelf());
    EXPECT_NE(effect.GetComponent<engine::ParticleEffect>(), nullptr);
}

TEST_P(FighterTemplatesTest, PlayerCharacter) {
    GameObject& root =
        engine::Instantiate(FighterTemplates::Player(GetParam()), {}, engine::QuatIdentity());
    EXPECT_EQ(root.tag, "Player");
    auto* pc = root.GetComponent<PlayerController>();
    ASSERT_NE(pc, nullptr);
    EXPECT_FLOAT_EQ(pc->speed, FighterTemplates::kPlayerSpeed);
    EXPECT_NE(root.GetComponent<engine::CapsuleCollider>(), nullptr);
    ASSERT_NE(root.GetComponent<engine::Rigidbody>(), nullptr);
    EXPECT_TRUE(root.GetComponent<engine::Rigidbody>()->freezeRotation);
    ExpectModel(root, true);
    // Comparing addresses proves that the reference points into this clone; one still aimed at the
    // template's own animator would fail here.
    EXPECT_EQ(pc->PlayerAnim.get(),
              root.transform().GetChild(0)->gameObject().GetComponent<engine::Animator>());
    EXPECT_EQ(pc->PlayerBlood.get(), &root.transform().GetChild(1)->gameObject());
    ASSERT_GE(root.transform().childCount(), 3);
    engine::Transform& ring = *root.transform().GetChild(2);
    EXPECT_EQ(ring.gameObject().name, "PlayerRing");
    // A Zorbul's ring wears a crown of spikes, a camera's is plain: the side reads by shape.
    int spikes = 0;
    // Each comparison adds 1 or 0, so other children of the ring do not disturb the count.
    for (int i = 0; i < ring.childCount(); ++i)
        spikes += ring.GetChild(i)->gameObject().name == "spike";
    const teamtype side = IsCameraMan(GetParam()) ? teamtype::isDefender : teamtype::isAttacker;
    EXPECT_EQ(spikes, content::TeamLook::For(side).ringSpikes);
}

TEST_P(FighterTemplatesTest, AiFighter) {
    GameObject& root =
        engine::Instantiate(FighterTemplates::Enemy(GetParam()), {}, engine::QuatIdentity());
    EXPECT_EQ(root.tag, "Enemy");
    auto* e = root.GetComponent<Enemy>();
    ASSERT_NE(e, nullptr);
    EXPECT_NE(root.GetComponent<engine::BoxCollider>(), nullptr);
    EXPECT_EQ(e->_agent.get(), root.GetComponent<engine::NavMeshAgent>());
    EXPECT_EQ(e->_parentRigiBody.get(), root.GetComponent<engine::Rigidbody>());
    // A kinematic body is not pushed about by forces, which leaves the movement of the root to the
    // agent beside it.
    EXPECT_TRUE(e->_parentRigiBody->isKinematic());
    EXPECT_EQ(e->KillParticles.get(), &root.transform().GetChild(1)->gameObject());
    // Defenders scatter with AIMovement, attackers wander back to the middle.
    EXPECT_EQ(root.GetComponent<AIMovement>() != nullptr, IsCameraMan(GetParam()));
    // Together with the check above, each AI fighter has exactly one of the two movement
    // components, chosen by its side.
    EXPECT_EQ(root.GetComponent<StateMachine>() != nullptr, !IsCameraMan(GetParam()));
    ExpectModel(root, false);
    EXPECT_EQ(e->m_animator.get(),
              root.transform().GetChild(0)->gameObject().GetComponent<engine::Animator>());
}

// The run cycle's footfalls reach the audio manager: a Zorbul player's run plays "ToiletRun",
// a camera-headed one runs quietly.
TEST_P(FighterTemplatesTest, RunningPlaysTheFootstepsOfAZorbulPlayer) {
    rt.AddSystem(
        std::make_unique<engine::AudioSystem>(std::make_unique<engine::NullAudioDevice>()));
    auto& audio = GameObject::Create("AudioManager").AddComponent<AudioManager>();
    Sound run;
    run.name = "ToiletRun";
    // 50 samples at 1000 a second last 0.05 s, longer than one 0.02 s frame, so a footstep begun
    // during a frame can still be heard playing when the loop looks.
    run.clip = engine::AudioClip::FromSamples("run", std::vector<float>(50, 0.1f), 1, 1000);
    audio.sounds = {run};
    auto& game = GameObject::Create("GameManager").AddComponent<GameManager>();
    GameObject& root =
        engine::Instantiate(FighterTemplates::Player(GetParam()), {}, engine::QuatIdentity());
    game.ActivePlayer = root;
    rt.StepFrame(0.02f);
    GameManager::Instance = &game;
    auto* pc = root.GetComponent<PlayerController>();
    pc->SetEnabled(false);  // it would idle the animation without a stick
    auto* anim = pc->PlayerAnim.get();
    int steps = 0;
    // Leaving idle starts the run; with the controller disabled above, the flag stays as set here.
    anim->SetBool("Idle", false);
    for (int i = 0; i < 60; ++i) {
        rt.StepFrame(0.02f);
        // This counts frames in which the clip is playing, not separate footfalls, over 60 frames
        // or 1.2 s. The source is tested first because the test never assigns one itself.
        if (audio.sounds[0].source && audio.sounds[0].source->isPlaying()) ++steps;
    }
    if (IsCameraMan(GetParam()))
        EXPECT_EQ(steps, 0);
    else
        EXPECT_GT(steps, 0);
    // These statics refer to components owned by this test's runtime, which goes away with the
    // fixture, so they are cleared before the next test can reach them.
    GameManager::Instance.reset();
    AudioManager::instance.reset();
}

// The revive sets "Dead" again, the trigger that took the character down, and that is what
// stands it up: its animation leaves the fall for the idle stance.
TEST_P(FighterTemplatesTest, ARevivedPlayerStandsUpAgain) {
    auto& game = GameObject::Create("GameManager").AddComponent<GameManager>();
    GameObject& root =
        engine::Instantiate(FighterTemplates::Player(GetParam()), {}, engine::QuatIdentity());
    rt.StepFrame(0.02f);
    // GetRevive takes no player argument, so the character to stand up has to be set on the
    // manager beforehand.
    game.ActivePlayer = root;
    auto* pc = root.GetComponent<PlayerController>();
    pc->SetEnabled(false);  // no stick: the stance is the animation's own
    auto* anim = pc->PlayerAnim.get();
    pc->Die();
    rt.StepFrames(60, 0.02f);  // knocked out, and the offer is up
    // Without this check, a character that never fell would pass the idle check below and prove
    // nothing about the revive.
    ASSERT_EQ(anim->currentStateName(), "death");
    game.GetRevive();
    rt.StepFrames(30, 0.02f);
    EXPECT_EQ(anim->currentStateName(), "idle");
    EXPECT_TRUE(pc->alive);
    GameManager::Instance.reset();
}

// Four tests over seven types give 28 cases. The type's name becomes the case suffix, so it must
// be unique and made only of letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Characters, FighterTemplatesTest, ::testing::ValuesIn(kAll),
                         [](const auto& info) { return std::string(PlayerTypeName(info.param)); });

}  // namespace
