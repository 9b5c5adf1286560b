/*
 * Builds the object trees of the player's character and of the AI fighters, together with the one
 * animation graph they share. Player and Enemy hand out templates whose closures run BuildPlayer
 * or BuildEnemy, so a clone gets a tree of its own. Both builders set up the root's body and
 * controllers first, then the model, then the redirector, and after that the effects. Later steps
 * lean on earlier ones: the Animator is taken from the model, and the graph's event and trigger
 * names tie it to the components that use them.
 */
#include "content/FighterTemplates.h"

#include <string>

#include "battle/Enemy.h"
#include "battle/EnemyController.h"
#include "battle/FighterController.h"
#include "battle/PlayerController.h"
#include "combat/AIAnimation.h"
#include "combat/AIMovement.h"
#include "combat/AttackingState.h"
#include "combat/EnemyAttack.h"
#include "combat/InitialStatename.h"
#include "combat/PlayerAttack.h"
#include "combat/PlayerSoundEvent.h"
#include "combat/Pursuit.h"
#include "combat/StateMachine.h"
#include "combat/WanderState.h"
#include "content/FighterLook.h"
#include "content/FighterRedirect.h"
#include "content/GameAssets.h"
#include "content/PickupTemplates.h"
#include "content/TeamLook.h"
#include "content/WearableLook.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/core/GameObject.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"

using engine::GameObject;
using engine::Vec3;

namespace {

using C = engine::AnimatorController;

// States come before transitions because AddState returns the index that both the states array and
// AddTransition take. The names are plain strings, so renaming a parameter here means renaming it
// wherever it is set.
std::shared_ptr<const C> BuildAnimation() {
    auto c = std::make_shared<C>();
    c->name = "fighter";
    // Starts true because idle leaves for run as soon as this is false; with a false default a
    // fresh fighter would start running before anything had set it.
    c->AddParameter("Idle", C::ParamType::Bool, 1.f);
    // The run state takes its speed from this parameter, so 1 keeps the authored pace until a
    // component changes it.
    c->AddParameter("SpeedMultipler", C::ParamType::Float, 1.f);
    // Which weapon the player holds (PlayerCollections).
    c->AddParameter("Gun", C::ParamType::Bool);
    c->AddParameter("Hammer", C::ParamType::Bool);
    // Two names for a strike and two for a fall: the loops below give both names of a pair the
    // same target state.
    for (const char* trigger : {"Attack", "AttackTrigger", "Death", "Dead", "Win"})
        c->AddParameter(trigger, C::ParamType::Trigger);

    const int idle = c->AddState("idle", engine::Motion::Idle, 2.2f);
    const int run = c->AddState("run", engine::Motion::Run, 0.55f);
    c->states[run].speedParameter = "SpeedMultipler";
    // Footfalls, for the running sound.
    c->states[run].events = {{0.f, "RunStep"}, {0.5f, "RunStep"}};
    const int attack = c->AddState("attack", engine::Motion::Strike, 0.4f, false);
    const int death = c->AddState("death", engine::Motion::Fall, 0.9f, false);
    const int win = c->AddState("win", engine::Motion::Jump, 0.6f);

    // This transition and the next test the same Bool for opposite values, so a fighter settles in
    // one of the two states and does not swing between them.
    c->AddTransition(idle, run, {{"Idle", C::ConditionMode::IfNot}}).duration = 0.12f;
    c->AddTransition(run, idle, {{"Idle", C::ConditionMode::If}}).duration = 0.15f;
    // Strikes start from idle or run only, so neither trigger has a transition that pulls a
    // fighter out of its death or win.
    for (int from : {idle, run})
        for (const char* trigger : {"Attack", "AttackTrigger"})
            c->AddTransition(from, attack, {{trigger, C::ConditionMode::If}}).duration = 0.05f;
    // Has no condition: the strike plays out and falls back to idle. A fighter that is still
    // moving has "Idle" false and goes on from there into run.
    c->AddTransition(attack, idle).hasExitTime = true;
    // Taken from any state, so a fighter can fall in the middle of a strike. "Death" only leads
    // in, while "Dead" is also the condition of the way out below.
    for (const char* trigger : {"Death", "Dead"})
        c->AddTransition(C::kAnyState, death, {{trigger, C::ConditionMode::If}}).duration = 0.05f;
    // A second "Dead" (the revive) gets the character back on its feet.
    c->AddTransition(death, idle, {{"Dead", C::ConditionMode::If}}).duration = 0.3f;
    // No transition starts at win itself, so only the any-state ones to death can end the
    // celebration.
    c->AddTransition(C::kAnyState, win, {{"Win", C::ConditionMode::If}}).duration = 0.2f;
    return c;
}

bool IsCamera(PlayerType type) {
    return IsCameraMan(type);
}

// The model under child 0 with its Animator; returns the model object.
GameObject& Model(GameObject& root, PlayerType type) {
    GameObject& model = GameObject::Create("Model", &root.transform());
    // The Animator has to exist before the parts, since Build binds each posed part to it.
    auto& animator = model.AddComponent<engine::Animator>(FighterTemplates::Animation());
    FighterLook::Build(model, type, animator);
    return model;
}

engine::SphereCollider& AttackTrigger(GameObject& model, float radius, float reach) {
    auto& trigger = model.AddComponent<engine::SphereCollider>(radius, Vec3(0.f, 0.9f, reach));
    trigger.isTrigger = true;
    return trigger;
}

GameObject& BuildPlayer(PlayerType type) {
    GameObject& root = GameObject::Create(std::string(PlayerTypeName(type)));
    root.tag = "Player";
    auto& rb = root.AddComponent<engine::Rigidbody>();
    rb.mass = 70.f;
    // Keeps collisions from tipping the upright capsule over.
    rb.freezeRotation = true;
    // The titan's capsule grows to radius 0.46 and height 2.07. The centre is scaled as well, to
    // 1.035, which is half that height, so the bottom stays level with the root's origin.
    const float scale = type == PlayerType::CamTitan ? 1.15f : 1.f;
    root.AddComponent<engine::CapsuleCollider>(0.4f * scale, 1.8f * scale,
                                               Vec3(0.f, 0.9f * scale, 0.f));
    auto& pc = root.AddComponent<PlayerController>();
    pc.speed = FighterTemplates::kPlayerSpeed;
    // Quick enough to steer by; the fresh-component default of 2 s reads as sluggish.
    pc.turnSmoothTime = 0.12f;
    root.AddComponent<FighterController>();

    GameObject& model = Model(root, type);
    // The character's own stored wearables, as the menu shows them.
    WearableLook::Dress(root, model, type, content::WearablesAssets());
    // Comes after the controllers and the model, because the redirector points at both.
    content::AddRedirector(root, model);
    pc.PlayerAnim = model.GetComponent<engine::Animator>();
    // In front of the arm's sweep only: something behind the player is a visible miss.
    AttackTrigger(model, 1.15f, 1.2f);
    model.AddComponent<PlayerAttack>();
    // The player's own footfalls; the crowd's would share one source and stutter.
    auto& steps = model.AddComponent<PlayerSoundEvent>();
    // This side also picks the ring's spikes below, so sound and ring cannot disagree about the
    // team.
    steps.Team = IsCamera(type) ? teamtype::isDefender : teamtype::isAttacker;
    // The event name must match the one on the run state's footfalls, or the steps stay silent.
    pc.PlayerAnim->BindEvent("RunStep", steps, &PlayerSoundEvent::PlayerSpiderRunSound);

    // Made before the ring, in the child order the header lays down.
    pc.PlayerBlood = FighterLook::BloodEffect(root);
    FighterLook::PlayerRing(root, content::TeamLook::For(steps.Team).ringSpikes);
    pc.Shield = FighterLook::Shield(root);
    // Invisibility and the weapon holder, with the hand and the hit volumes.
    content::PickupTemplates::EquipPlayer(root);
    return root;
}

GameObject& BuildEnemy(PlayerType type) {
    const bool camera = IsCamera(type);
    // The suffix sets an AI fighter apart from a player of the same type; the template in Enemy
    // below uses the same name, so change both together.
    GameObject& root = GameObject::Create(std::string(PlayerTypeName(type)) + " fighter");
    root.tag = "Enemy";
    auto& rb = root.AddComponent<engine::Rigidbody>();
    rb.SetKinematic(true);  // the agent moves it
    root.AddComponent<engine::BoxCollider>(Vec3(0.8f, 1.8f, 0.8f), Vec3(0.f, 0.9f, 0.f));
    auto& agent = root.AddComponent<engine::NavMeshAgent>();
    agent.speed =
        camera ? FighterTemplates::kDefenderAgentSpeed : FighterTemplates::kAttackerAgentSpeed;
    agent.acceleration = 20.f;
    agent.angularSpeed = 540.f;
    agent.radius = 0.45f;
    agent.height = 1.8f;
    agent.stoppingDistance = 0.5f;

    Enemy& enemy = root.AddComponent<Enemy>();
    enemy._parentRigiBody = &rb;
    enemy._agent = &agent;
    root.AddComponent<EnemyController>();
    // Defenders scatter around where they stand; attackers keep coming back to the middle,
    // where the fights are.
    if (camera) {
        root.AddComponent<AIMovement>().moveRadius = FighterTemplates::kMoveRadius;
    } else {
        // The start state and both states are already on the root when the StateMachine that works
        // with them is added.
        root.AddComponent<InitialStatename>().StateName = EnemyState::wanderstate;
        root.AddComponent<WanderState>();
        root.AddComponent<AttackingState>();
        root.AddComponent<StateMachine>();
    }

    GameObject& model = Model(root, type);
    content::AddRedirector(root, model);
    enemy.m_animator = model.GetComponent<engine::Animator>();
    AttackTrigger(model, 1.f, 0.8f);
    auto& strike = model.AddComponent<EnemyAttack>();
    auto& legs = root.AddComponent<AIAnimation>();
    legs.animator = enemy.m_animator;
    legs.agent = &agent;

    enemy.KillParticles = FighterLook::DeathEffect(root, type);
    // Camera fighters get no marker, so code that uses this field must cope with it being unset.
    if (!camera) strike.WindUpMarker = FighterLook::WindUpMarker(root);
    root.AddComponent<Pursuit>();  // the challenge tier's chase, flight and hiding
    if (camera) content::PickupTemplates::EquipInvisibility(root);
    return root;
}

}  // namespace

// The graph is built on the first call and shared from then on. It is const because a change made
// for one fighter would show in all of them.
std::shared_ptr<const engine::AnimatorController> FighterTemplates::Animation() {
    static const std::shared_ptr<const C> graph = BuildAnimation();
    return graph;
}

// The random type names no character to build, so it yields an empty template. The closure
// captures the type by value and can therefore outlive this call.
engine::Template FighterTemplates::Player(PlayerType type) {
    if (type == PlayerType::random) return {};
    return {std::string(PlayerTypeName(type)),
            [type]() -> GameObject& { return BuildPlayer(type); }};
}

engine::Template FighterTemplates::Enemy(PlayerType type) {
    if (type == PlayerType::random) return {};
    return {std::string(PlayerTypeName(type)) + " fighter",
            [type]() -> GameObject& { return BuildEnemy(type); }};
}
