/*
 * Walks tagged bodies into pickups, the arena boundary and weapons through the physics world, and
 * checks what the battle, the pools and the log show afterwards. A typical test builds the scene,
 * places a template's clone, moves a body onto it, steps some frames and reads the result. The
 * pooler instance and the game events are static and outlive a test, so the fixture resets them on
 * both sides of it. BuildBattle has to run before a test touches the scene handles or the pooler.
 * The launcher and the ball stack are driven directly, by time and by calls.
 */
#include <memory>
#include <string>
#include <vector>

#include "battle/BallPool.h"
#include "battle/Ballpooling.h"
#include "battle/CheckTrigger.h"
#include "battle/Collectible.h"
#include "battle/EnemyController.h"
#include "battle/PlayerCollections.h"
#include "battle/SpeedBall.h"
#include "battle/coin.h"
#include "battle/health.h"
#include "combat/Q_ObjectPooler.h"
#include "combat/Redirector.h"
#include "content/PickupTemplates.h"
#include "content/PoolTemplates.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "tests/battle/BattleFixture.h"

using engine::GameObject;
using engine::Vec3;

namespace {

// The battle scene of BattleFixture plus what the pickups need: the scene's pooler with the
// game's own pools, and bodies that walk into trigger volumes through the real physics world.
class PickupTest : public BattleFixture {
protected:
    // The statics are reset after the base set-up, so a test starts with no handlers on either
    // event and no pooler left from an earlier one.
    void SetUp() override {
        BattleFixture::SetUp();
        Q_ObjectPooler::instance.reset();
        GameManager::gameEnd.Clear();
        GameManager::OnDie.Clear();
    }
    void TearDown() override {
        // Tests subscribe lambdas that capture their locals by reference. Those locals are gone by
        // now, so the handlers go before the base tears the scene down and could raise an event.
        GameManager::gameEnd.Clear();
        GameManager::OnDie.Clear();
        Q_ObjectPooler::instance.reset();
        BattleFixture::TearDown();
    }

    // Builds the scene first, then the pooler in a build bracket of its own, and runs one frame
    // before asking whether the pools are built. It returns void because the ASSERT macros need
    // that.
    void BuildBattle() {
        Build();
        rt.BeginBuild();
        pooler = &content::PoolTemplates::BuildPooler();
        rt.EndBuild();
        Step(1);
        ASSERT_TRUE(pooler->built());
    }

    // A 0.8 m body with the given tag, far from everything, without gravity.
    GameObject& Walker(const std::string& name, const std::string& tag) {
        GameObject& go = GameObject::Create(name);
        go.tag = tag;
        // The distant start keeps the body out of the volumes under test until WalkInto moves it,
        // so its entry happens at a moment the test picks.
        go.transform().SetPosition({100.f, 1.f, 100.f});
        go.AddComponent<engine::SphereCollider>(0.4f);
        // Without gravity the body stays at the height a test gives it, however many frames
        // follow.
        go.AddComponent<engine::Rigidbody>().useGravity = false;
        return go;
    }
    // Places a template's clone at `at`, as a level does.
    GameObject& Place(const engine::Template& tmpl, Vec3 at,
                      engine::Quat rotation = engine::QuatIdentity()) {
        return engine::Instantiate(tmpl, at, rotation);
    }
    // Moves `walker` to `to` and steps a few physics steps there.
    void WalkInto(GameObject& walker, Vec3 to, int frames = 3) {
        // The position is set outright, not travelled. Going from x = 2 to x = -6 therefore
        // touches nothing in between.
        walker.transform().SetPosition(to);
        Step(frames);
    }

    // Null until BuildBattle has run; the fixture only points at the pooler and doesn't own it.
    Q_ObjectPooler* pooler = nullptr;
};

// --- speed orb ---------------------------------------------------------------------------

TEST_F(PickupTest, SpeedOrbBoostsThePlayerOnceAndIsGone) {
    BuildBattle();
    Pick(0);
    Step(2);
    // ActivePlayer is read only after the pick and two frames.
    auto* pc = s.gm->ActivePlayer->GetComponent<PlayerController>();
    ASSERT_NE(pc, nullptr);
    const float normalSpeed = pc->speed;

    GameObject& orb = Place(content::PickupTemplates::SpeedOrb(), {3.f, 0.f, 3.f});
    // The enemy has the same collider and goes to the same spot as the player body later, so the
    // tag is the only thing that differs between the two visits.
    GameObject& enemy = Walker("enemy", "Enemy");
    WalkInto(enemy, {3.f, 1.f, 3.f});
    EXPECT_TRUE(orb.activeSelf()) << "only the player takes the orb";
    EXPECT_EQ(pc->speed, normalSpeed);

    // This body has no PlayerController. The orb reacts to its tag, and the boost lands on the
    // controller of the manager's ActivePlayer.
    GameObject& player = Walker("player body", "Player");
    WalkInto(player, {3.f, 1.f, 3.f});
    EXPECT_FALSE(orb.activeSelf());
    EXPECT_FLOAT_EQ(pc->speed, 0.9f);
    // By 4.2 s the boost must be over. The end value is checked as an absolute 0.5, not against
    // normalSpeed.
    StepSeconds(4.2);
    EXPECT_FLOAT_EQ(pc->speed, 0.5f);  // the boost's end, as the battle controller runs it
}

// --- coin and box --------------------------------------------------------------------------

TEST_F(PickupTest, CoinShowsTheSparkleWhereItWasAndIsDestroyed) {
    BuildBattle();
    GameObject& c =
        Place(content::PickupTemplates::Coin(), {-4.f, 0.f, 2.f}, engine::QuatYaw(60.f));
    // A Ref reads as false once its object is destroyed, whereas the plain reference c must not be
    // used after that.
    engine::Ref<GameObject> coinRef(c);
    GameObject& enemy = Walker("enemy", "Enemy");
    WalkInto(enemy, {-4.f, 0.8f, 2.f});
    ASSERT_TRUE(coinRef);

    // The capture starts after the enemy's visit, so the count below covers the player's visit
    // alone.
    engine::LogCapture log;
    GameObject& player = Walker("player body", "Player");
    // The same spot is visited twice, for one frame and then two more. A second contact or a late
    // frame must not bring a second sparkle, hence the count of exactly one.
    WalkInto(player, {-4.f, 0.8f, 2.f}, 1);
    WalkInto(player, {-4.f, 0.8f, 2.f}, 2);
    EXPECT_FALSE(coinRef);
    EXPECT_EQ(log.Count("SpawnFromPool"), 1);

    const auto ticks = pooler->poolDictionary.at("CoinsTick").InOrder();
    GameObject* sparkle = ticks.back();  // the one handed out last
    ASSERT_TRUE(sparkle->activeSelf());
    // The sparkle has to stand on its own in the scene, since it is still active here after the
    // coin is gone.
    EXPECT_EQ(sparkle->transform().parent(), nullptr);
    // (0, 0.00671, 0) in the coin's space: the coin is unscaled, so straight up.
    const Vec3 p = sparkle->transform().position();
    EXPECT_NEAR(p.x, -4.f, 1e-4f);
    EXPECT_NEAR(p.y, coin::kEffectHeight, 1e-4f);
    EXPECT_NEAR(p.z, 2.f, 1e-4f);
    // No rotation relative to the coin.
    EXPECT_NEAR(std::abs(glm::dot(sparkle->transform().rotation(), engine::QuatYaw(60.f))), 1.f,
                1e-4f);
}

TEST_F(PickupTest, BoxSetsOffTheBurstInItsOwnSpaceAndIsDestroyed) {
    BuildBattle();
    const engine::Quat turn = content::PickupTemplates::BoxRotation(30.f);
    GameObject& box = Place(content::PickupTemplates::Box(), {5.f, 0.f, -6.f}, turn);
    // Worked out while the box still exists, because its transform goes with it when it is taken.
    const Vec3 expected = box.transform().TransformPoint(health::kEffectOffset);
    engine::Ref<GameObject> boxRef(box);

    GameObject& player = Walker("player body", "Player");
    WalkInto(player, {5.f, 0.5f, -6.f});
    EXPECT_FALSE(boxRef);

    GameObject* burst = pooler->poolDictionary.at("Explosion").InOrder().back();
    ASSERT_TRUE(burst->activeSelf());
    EXPECT_EQ(burst->transform().parent(), nullptr);
    const Vec3 p = burst->transform().position();
    EXPECT_NEAR(glm::distance(p, expected), 0.f, 1e-3f);
    // The authored box comes out with the burst just above its lid, not 16 m away.
    EXPECT_NEAR(p.y, 0.975f, 0.02f);
    // Height is left out here, so this bounds only the sideways drift from the spot where the box
    // stood.
    EXPECT_LT(glm::distance(Vec3(p.x, 0.f, p.z), Vec3(5.f, 0.f, -6.f)), 0.2f);
    // The burst keeps the pool's (unturned) rotation.
    EXPECT_NEAR(std::abs(glm::dot(burst->transform().rotation(), engine::QuatIdentity())), 1.f,
                1e-4f);
}

// Where each pickup's effect comes out: a fixed offset in the pickup's own space, so a
// turned, scaled pickup moves, turns and scales it. The coin's sparkle keeps the coin's
// turn; the box's burst keeps the pool's.
struct EffectCase {
    const char* name;
    // A function pointer, not a Template: the case values are made when the suite is registered,
    // before any fixture has set up the scene, and the template is built only when the test calls
    // it.
    engine::Template (*pickup)();
    const char* pool;
    Vec3 offset;
    bool turnsWithPickup;
};

// GoogleTest finds this by argument-dependent lookup and prints the name in reports; without it
// the struct would be shown as raw bytes.
void PrintTo(const EffectCase& c, std::ostream* os) {
    *os << c.name;
}

class EffectOffsetTest : public PickupTest, public ::testing::WithParamInterface<EffectCase> {};

// Compares the effect's place with the pickup's own TransformPoint under a turn of 60 degrees and
// a scale of 3. For the coin the offset 0.00671 grows to about 0.0201 m straight up. For the box
// the offset becomes (-1.5, 4.5, 48.75) before the turn, so an effect that ignored scale or
// rotation would miss by metres.
TEST_P(EffectOffsetTest, TheEffectSitsAtItsOffsetInThePickupsSpace) {
    const EffectCase& c = GetParam();
    BuildBattle();
    const engine::Quat turn = engine::QuatYaw(60.f);
    GameObject& pickup = Place(c.pickup(), {-4.f, 0.f, 2.f}, turn);
    // The scale must be set before expected is computed and before the player arrives, as both
    // depend on it.
    pickup.transform().SetLocalScale(Vec3(3.f));
    const Vec3 expected = pickup.transform().TransformPoint(c.offset);
    engine::Ref<GameObject> ref(pickup);
    GameObject& player = Walker("player body", "Player");
    // The pickups differ in the height of their triggers, so the body tries three levels. Once the
    // pickup is taken, ref turns false and the remaining levels are skipped.
    for (float y : {0.5f, 1.5f, 3.f})  // up through the grown trigger
        if (ref) WalkInto(player, {-4.f, y, 2.f});
    ASSERT_FALSE(ref) << c.name << ": not taken";
    GameObject* effect = pooler->poolDictionary.at(c.pool).InOrder().back();
    ASSERT_TRUE(effect->activeSelf());
    EXPECT_EQ(effect->transform().parent(), nullptr);
    EXPECT_NEAR(glm::distance(effect->transform().position(), expected), 0.f, 1e-4f) << c.name;
    const engine::Quat want = c.turnsWithPickup ? turn : engine::QuatIdentity();
    // A quaternion and its negative describe the same rotation, so the absolute value of the dot
    // product is compared with 1.
    EXPECT_NEAR(std::abs(glm::dot(effect->transform().rotation(), want)), 1.f, 1e-4f) << c.name;
}

// The offsets are written out as literals rather than taken from the pickups' constants, so a
// changed constant makes the case fail. The name becomes the test's suffix and has to be unique.
INSTANTIATE_TEST_SUITE_P(Pickups, EffectOffsetTest,
                         ::testing::Values(EffectCase{"coin", &content::PickupTemplates::Coin,
                                                      "CoinsTick", Vec3(0.f, 0.00671f, 0.f), true},
                                           EffectCase{"box", &content::PickupTemplates::Box,
                                                      "Explosion", Vec3(-0.5f, 1.5f, 16.25f),
                                                      false}),
                         [](const auto& info) { return std::string(info.param.name); });

// --- weapons -----------------------------------------------------------------------------

class WeaponTest : public PickupTest {
protected:
    // A player body with the weapon holder, a hand, both hit volumes and an Animator that
    // knows the two bools.
    GameObject& Holder() {
        // The body is wired completely inside one build bracket, and the first frame runs only
        // after it, when the hand and both volumes are already assigned.
        rt.BeginBuild();
        GameObject& body = Walker("player body", "Player");
        GameObject& model = GameObject::Create("Model", &body.transform());
        auto controller = std::make_shared<engine::AnimatorController>();
        controller->AddParameter("Gun", engine::AnimatorController::ParamType::Bool);
        controller->AddParameter("Hammer", engine::AnimatorController::ParamType::Bool);
        controller->AddState("idle", engine::Motion::Idle, 1.f);
        animator = &model.AddComponent<engine::Animator>(controller);
        holder = &body.AddComponent<PlayerCollections>();
        GameObject& hand = GameObject::Create("Hand", &model.transform());
        hand.transform().SetLocalPosition({0.3f, 0.2f, 0.f});
        holder->handTransform = &hand.transform();
        // Both volumes start switched off, so an active one later proves that taking a weapon
        // turned it on.
        for (bool gun : {true, false}) {
            GameObject& v =
                GameObject::Create(gun ? "gun volume" : "hammer volume", &model.transform());
            v.SetActive(false);
            (gun ? holder->GunTrigger : holder->HammerTrigger) = v;
        }
        rt.EndBuild();
        Step(1);
        return body;
    }
    GameObject& Lying(CollectibleType type, Vec3 at) {
        return Place(content::PickupTemplates::Weapon(type), at);
    }

    // This and holder are null until Holder() is called; the objects belong to the scene.
    engine::Animator* animator = nullptr;
    PlayerCollections* holder = nullptr;
};

TEST_F(WeaponTest, AnAttackingPlayerLeavesWeaponsLying) {
    BuildBattle();
    // The team is set before the walk because it decides whether the contact takes the weapon.
    s.gm->PlayerTeam = teamtype::isAttacker;
    GameObject& body = Holder();
    GameObject& gun = Lying(CollectibleType::Gun, {2.f, 1.f, 0.f});
    engine::LogCapture log;
    WalkInto(body, {2.f, 1.f, 0.f});
    EXPECT_FALSE(holder->currentCollectible);
    EXPECT_EQ(gun.transform().parent(), nullptr);
    EXPECT_FALSE(holder->GunTrigger->activeSelf());
    EXPECT_EQ(log.Count("Collected: "), 0);
}

TEST_F(WeaponTest, ADefenderTakesTheGunThenSwapsItForTheHammer) {
    BuildBattle();
    s.gm->PlayerTeam = teamtype::isDefender;
    GameObject& body = Holder();
    GameObject& gun = Lying(CollectibleType::Gun, {2.f, 1.f, 0.f});
    GameObject& hammer = Lying(CollectibleType::Hammer, {-6.f, 1.f, 0.f});
    engine::LogCapture log;

    WalkInto(body, {2.f, 1.f, 0.f});
    ASSERT_EQ(holder->currentCollectible.get(), gun.GetComponent<Collectible>());
    EXPECT_EQ(gun.transform().parent(), holder->handTransform);
    // The gun lay at (2, 1, 0). A local position of zero means it was snapped into the hand rather
    // than parented with its old offset.
    EXPECT_EQ(gun.transform().localPosition(), Vec3(0.f));
    EXPECT_NEAR(std::abs(glm::dot(gun.transform().localRotation(), engine::QuatIdentity())), 1.f,
                1e-5f);
    EXPECT_TRUE(holder->GunTrigger->activeSelf());
    EXPECT_FALSE(holder->HammerTrigger->activeSelf());
    EXPECT_TRUE(animator->GetBool("Gun"));
    EXPECT_FALSE(animator->GetBool("Hammer"));
    EXPECT_EQ(log.Count("Collected: Gun"), 1) << "taken once, though two contacts may begin";

    // Carried along, then let go where it is when the hammer is taken.
    WalkInto(body, {-6.f, 1.f, 0.f});
    // About (-5.7, 1.2, 0): the body at (-6, 1, 0) plus the hand's offset (0.3, 0.2, 0). That is
    // 0.36 m from the body's centre and inside its 0.4 m radius, so the dropped gun already
    // touches the body.
    const Vec3 dropAt = holder->handTransform->position();  // where the hand let go of it
    ASSERT_EQ(holder->currentCollectible.get(), hammer.GetComponent<Collectible>());
    EXPECT_EQ(gun.transform().parent(), nullptr);
    EXPECT_NEAR(glm::distance(gun.transform().position(), dropAt), 0.f, 1e-3f);
    EXPECT_EQ(hammer.transform().parent(), holder->handTransform);
    EXPECT_FALSE(holder->GunTrigger->activeSelf());
    EXPECT_TRUE(holder->HammerTrigger->activeSelf());
    EXPECT_FALSE(animator->GetBool("Gun"));
    EXPECT_TRUE(animator->GetBool("Hammer"));
    // The hammer's line must also be the last one logged, so nothing is reported after the swap.
    ASSERT_EQ(log.lines().back().text, "Collected: Hammer");
    EXPECT_EQ(log.lines().back().level, engine::LogLevel::Info);

    // Standing on the dropped gun takes nothing back...
    Step(10);
    EXPECT_EQ(holder->currentCollectible.get(), hammer.GetComponent<Collectible>());
    EXPECT_EQ(log.Count("Collected: "), 2);
    // ...but it is a pickup again: walking off and back onto it takes it again.
    WalkInto(body, {20.f, 1.f, 20.f});
    WalkInto(body, dropAt);
    EXPECT_EQ(holder->currentCollectible.get(), gun.GetComponent<Collectible>());
    EXPECT_EQ(gun.transform().parent(), holder->handTransform);
    EXPECT_EQ(hammer.transform().parent(), nullptr);
    EXPECT_EQ(log.Count("Collected: "), 3);
}

TEST_F(WeaponTest, AWeaponTakenAfterTheHandIsGoneStaysWhereItLay) {
    BuildBattle();
    s.gm->PlayerTeam = teamtype::isDefender;
    GameObject& body = Holder();
    GameObject& gun = Lying(CollectibleType::Gun, {2.f, 1.f, 0.f});
    // Destroying the hand takes effect over the next frame, hence the step before the reference is
    // checked.
    engine::Destroy(holder->handTransform->gameObject());
    Step(1);
    ASSERT_FALSE(holder->handTransform) << "the hand reads as gone";
    WalkInto(body, {2.f, 1.f, 0.f});
    // Without a hand only the attaching is skipped: the gun still becomes the current weapon and
    // its hit volume still goes on.
    EXPECT_EQ(holder->currentCollectible.get(), gun.GetComponent<Collectible>());
    EXPECT_EQ(gun.transform().parent(), nullptr);
    EXPECT_TRUE(holder->GunTrigger->activeSelf());
}

// --- boundary ------------------------------------------------------------------------------

// Where the battle stands when something enters the boundary.
enum class Stage { Live, ReviveOffer, Won };

// One kind of visitor at one stage of the battle, with the reactions expected from the boundary.
// The two counts cover only what happens after the test has subscribed, not what led up to the
// stage.
struct BoundaryCase {
    const char* name;
    const char* tag;
    Stage stage;
    bool lost;  // LvlFailed ran (the level-failed panel follows)
    int gameEnds;
    int deaths;
    bool colliderOff;
    bool deactivated;
};

class BoundaryTest : public PickupTest, public ::testing::WithParamInterface<BoundaryCase> {};

TEST_P(BoundaryTest, ReactsByTagAndByTheBattlesOutcome) {
    const BoundaryCase& c = GetParam();
    BuildBattle();
    Place(content::PickupTemplates::Boundary(26.f, -3.f), Vec3(0.f));
    Pick(2);
    Step(1);
    if (c.stage == Stage::ReviveOffer) {
        s.gm->ActivePlayer->GetComponent<PlayerController>()->Die();
        // The offer opens with a delay, so the two asserts below confirm the stage was really
        // reached before the boundary is tried.
        StepSeconds(1.1);
        ASSERT_TRUE(s.revivePanel->activeSelf());
        ASSERT_FALSE(s.gm->_isGameRunning);
    } else if (c.stage == Stage::Won) {
        s.gm->LvlComplete();
    }
    // The joystick serves as the sign that LvlFailed ran. Reaching the stage may have hidden it
    // already, so it is switched on again here.
    s.joystick->SetActive(true);

    int gameEnds = 0;
    std::vector<EnemyController*> deaths;
    // Subscribed after the stage is set up, so an end raised by LvlComplete isn't counted. The one
    // expected after a win comes from the boundary itself.
    GameManager::gameEnd.Add([&] { ++gameEnds; });
    GameManager::OnDie.Add([&](EnemyController* e) { deaths.push_back(e); });

    rt.BeginBuild();
    GameObject& fighter = Walker("walker", c.tag);
    auto& ec = fighter.AddComponent<EnemyController>();
    fighter.AddComponent<Redirector>().enemyController = ec;
    rt.EndBuild();
    auto* collider = fighter.GetComponent<engine::SphereCollider>();
    WalkInto(fighter, {30.f, 1.f, 0.f});  // in the ring outside the walls
    // Long enough for the level-failed panel, which follows the loss with a delay, and for the
    // other cases to show that it stays away.
    StepSeconds(1.2);

    EXPECT_EQ(!s.joystick->activeSelf(), c.lost);
    EXPECT_EQ(s.ui->LevelFailedPanel->activeSelf(), c.lost);
    if (c.lost) {
        EXPECT_EQ(s.gm->outcome(), GameManager::Outcome::Lost);
        EXPECT_EQ(s.gm->endReason(), EndReason::OutOfBounds);
    }
    EXPECT_EQ(gameEnds, c.gameEnds);
    // An ASSERT, because deaths[0] is read next and an empty list must stop the test.
    ASSERT_EQ(static_cast<int>(deaths.size()), c.deaths);
    if (c.deaths) {
        EXPECT_EQ(deaths[0], &ec);
    }
    EXPECT_EQ(!collider->enabled(), c.colliderOff);
    EXPECT_EQ(!fighter.activeSelf(), c.deactivated);
}

// The loss depends on the stage, but gameEnd is raised for the player in each of the three stages.
// A fighter dies and loses its collider while its object stays active, a ball is only deactivated,
// and an unknown tag changes nothing.
INSTANTIATE_TEST_SUITE_P(
    Tags, BoundaryTest,
    ::testing::Values(
        BoundaryCase{"LivePlayerLoses", "Player", Stage::Live, true, 1, 0, false, false},
        BoundaryCase{"PlayerDuringTheReviveOfferLoses", "Player", Stage::ReviveOffer, true, 1, 0,
                     false, false},
        BoundaryCase{"PlayerAfterTheWin", "Player", Stage::Won, false, 1, 0, false, false},
        BoundaryCase{"Fighter", "Enemy", Stage::Live, false, 0, 1, true, false},
        BoundaryCase{"Ball", "Ball", Stage::Live, false, 0, 0, false, true},
        BoundaryCase{"Other", "Untagged", Stage::Live, false, 0, 0, false, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(PickupTest, BoundaryFloorCatchesWhatFallsOutAndToleratesAFighterWithoutRedirector) {
    BuildBattle();
    Place(content::PickupTemplates::Boundary(26.f, -3.f), Vec3(0.f));
    int deaths = 0;
    GameManager::OnDie.Add([&](EnemyController*) { ++deaths; });
    GameObject& fighter = Walker("stray", "Enemy");
    WalkInto(fighter, {0.f, -6.f, 0.f});  // below the arena's floor
    // With no Redirector there is no controller to report, so no death is raised, yet the collider
    // is switched off all the same.
    EXPECT_EQ(deaths, 0);
    EXPECT_FALSE(fighter.GetComponent<engine::SphereCollider>()->enabled());
}

// --- ball launcher -----------------------------------------------------------------------

TEST_F(PickupTest, LauncherFiresEveryTwoSecondsOfGameTimeLiveOrNot) {
    BuildBattle();
    // Nobody has been picked, so the battle isn't running; the launcher has to fire regardless.
    ASSERT_FALSE(s.gm->_isGameRunning);
    engine::LogCapture log;
    GameObject& launcher =
        Place(content::PickupTemplates::Launcher(1400.f), {0.f, 0.f, -20.f}, engine::QuatYaw(0.f));
    auto* bp = launcher.GetComponent<Ballpooling>();
    ASSERT_NE(bp, nullptr);
    Step(1);  // its first frame: the first ball
    EXPECT_EQ(log.Count("BallToSpawn"), 1);
    ASSERT_TRUE(bp->rb);
    // Kept for comparison, since bp->rb moves on to another ball with the next shot.
    GameObject& first = bp->rb->gameObject();
    // Placed at the muzzle before the frame's physics step, which has already moved it on.
    const Vec3 flown = first.transform().position() - bp->Canon->position();
    // At the 14 m/s worked out below, one step of 0.02 s covers 0.28 m, well within this bound.
    EXPECT_LT(glm::length(flown), 0.5f);
    EXPECT_GT(glm::dot(glm::normalize(flown), bp->Canon->forward()), 0.98f);

    Step(2);
    // 1400 N over one 0.02 s step on 2 kg: 14 m/s along the cannon.
    const Vec3 v = bp->rb->velocity();
    EXPECT_NEAR(glm::length(v), 14.f, 0.6f);
    EXPECT_GT(glm::dot(glm::normalize(v), bp->Canon->forward()), 0.99f);

    // Three frames have passed, so this ends at about 1.96 s, just short of the second shot. The
    // next 0.2 s carry game time to about 2.16 s, past it.
    StepSeconds(1.9);
    EXPECT_EQ(log.Count("BallToSpawn"), 1);
    StepSeconds(0.2);
    EXPECT_EQ(log.Count("BallToSpawn"), 2);
    EXPECT_NE(&bp->rb->gameObject(), &first) << "the next ball of the ring";

    // Game time stands still through these ten seconds. After the scale is restored, four more
    // seconds lead from about 2.16 s to 6.16 s and past the shots near 4 s and 6 s, which makes
    // four in all.
    engine::Time::SetTimeScale(0.f);
    StepSeconds(10.0);
    EXPECT_EQ(log.Count("BallToSpawn"), 2) << "no fire while paused";
    engine::Time::SetTimeScale(1.f);
    StepSeconds(4.0);
    EXPECT_EQ(log.Count("BallToSpawn"), 4);
    EXPECT_EQ(log.Count("SpawnFromPool"), 4);
    for (const auto& line : log.lines())
        if (line.text == "BallToSpawn") {
            EXPECT_EQ(line.level, engine::LogLevel::Warning);
        }
}

TEST_F(PickupTest, BallPuffIsClonedWhereAskedAndRemovesItselfWhenDone) {
    BuildBattle();
    GameObject& launcher = Place(content::PickupTemplates::Launcher(0.f), {0.f, 0.f, -20.f});
    // Counted after the launcher is placed, so the difference is the puff alone. The launcher's
    // own shots during the wait reuse pooled balls and leave the count unchanged.
    const int before = rt.objectCount();
    launcher.GetComponent<Ballpooling>()->BallPar({1.f, 2.f, 3.f});
    EXPECT_GT(rt.objectCount(), before);
    StepSeconds(1.5);
    EXPECT_EQ(rt.objectCount(), before);
}

// --- the ball stack ------------------------------------------------------------------------

TEST_F(PickupTest, BallPoolReusesTheLastReturnedBallAndClonesOnlyWhenEmpty) {
    BuildBattle();
    rt.BeginBuild();
    auto& pool = GameObject::Create("balls").AddComponent<BallPool>();
    pool.ballTemplate = content::PoolTemplates::Ball();
    rt.EndBuild();
    Step(1);
    GameObject& a = pool.GetBall();
    GameObject& b = pool.GetBall();
    EXPECT_NE(&a, &b);
    EXPECT_TRUE(a.activeSelf() && b.activeSelf());
    // Returned in the order a, b, so b lies on top and comes out first.
    pool.ReturnBall(a);
    pool.ReturnBall(b);
    EXPECT_FALSE(a.activeSelf());
    EXPECT_EQ(&pool.GetBall(), &b);  // last in, first out
    EXPECT_EQ(&pool.GetBall(), &a);
    // Both balls are out again and the stack is empty, so the next call has to clone and the
    // object count rises.
    const int before = rt.objectCount();
    pool.GetBall();
    EXPECT_GT(rt.objectCount(), before);
}

}  // namespace
