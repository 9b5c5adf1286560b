#include <vector>

#include "battle/BattleDifficulty.h"
#include "battle/InvisiblePlayer.h"
#include "combat/HitStop.h"
#include "engine/core/Time.h"
#include "tests/battle/FighterFixture.h"

using namespace fighters_test;

namespace {

// Fighters wait 20 units apart; "walking in" teleports one into the striker's trigger (the
// bodies are kinematic and follow their Transforms), walking out takes it back.
class MeleeTest : public FighterFixture {
protected:
    MeleeTest() {
        GameObject& go = GameObject::Create("spawner");
        spawner = &go.AddComponent<EnemyCollectiveController>();
        ui->MainKillImg = GameObject::Create("kill frame");
    }
    Enemy& Fighter(teamtype team) {
        const int id = next++;
        // Ids start at 1, so the first fighter waits at x = -16, the second at -12, the third at
        // -8, all at z = -20 and far from a player at the origin.
        return MakeFighter(team, Vec3(-20.f + 4.f * id, 0.f, -20.f), id);
    }
    // Puts `e` right in front of the player (inside its strike trigger).
    void InFrontOfPlayer(Enemy& e, float side = 0.f) {
        // `side` spreads several fighters across the trigger so that they do not share one spot.
        e.transform().SetPosition(player->transform().position() + Vec3(side, 0.f, 1.5f));
    }
    // The id sets the spot (id 1 at z = 23, id 2 at z = 26), so fighters sent away do not land on
    // each other.
    void Away(Enemy& e) { e.transform().SetPosition(Vec3(20.f, 0.f, 20.f + 3.f * e.id)); }
    // Puts the striker `e` on top of `target`'s position.
    void Onto(Enemy& e, const engine::Transform& target) {
        e.transform().SetPosition(target.position() + Vec3(0.f, 0.f, 1.2f));
    }

    bool PlayerDied() const { return player->PlayerBlood->activeSelf(); }
    // A little past the moment a Zorbul's strike lands.
    static double Lands() { return BattleDifficulty::Tier().windUp + 0.06; }

    EnemyCollectiveController* spawner = nullptr;
    // Null until the test assigns it; InFrontOfPlayer and PlayerDied dereference it, so MakePlayer
    // comes first.
    PlayerController* player = nullptr;
    int next = 1;
};

TEST_F(MeleeTest, ZorbulPlayerIgnoresTeammatesAndKillsCameraMenAfterPointFour) {
    player = &MakePlayer(teamtype::isAttacker, Vec3(0.f));
    Enemy& mate = Fighter(teamtype::isAttacker);
    Enemy& foe = Fighter(teamtype::isDefender);
    Step(2);
    PlayerAttack& attack = AttackOf(*player);
    EXPECT_EQ(attack.Team, teamtype::isAttacker);

    InFrontOfPlayer(mate);
    Step(2);
    EXPECT_TRUE(attack.Enemies.empty());
    EXPECT_FALSE(attack.isAttacking);
    EXPECT_FALSE(player->PlayerAnim->IsTriggerSet("AttackTrigger"));
    Away(mate);

    InFrontOfPlayer(foe, 0.3f);
    Step(2);
    ASSERT_EQ(attack.Enemies.size(), 1u);
    EXPECT_TRUE(attack.isAttacking);
    // The two waits straddle the 0.4 s delay: after 0.3 s the foe still stands, after 0.3 + 0.12 =
    // 0.42 s it is down.
    Seconds(0.3);
    EXPECT_FALSE(Dead(foe));
    Seconds(0.12);
    EXPECT_TRUE(Dead(foe));
    EXPECT_FALSE(Dead(mate));
    EXPECT_FALSE(attack.isAttacking);
    EXPECT_EQ(ui->Kills, 1);
}

TEST_F(MeleeTest, ThreeVictimsOfOneStrikeDieTogetherAndCountThree) {
    player = &MakePlayer(teamtype::isAttacker, Vec3(0.f));
    Enemy& a = Fighter(teamtype::isDefender);
    Enemy& b = Fighter(teamtype::isDefender);
    Enemy& c = Fighter(teamtype::isDefender);
    Step(2);
    // The victims enter three frames apart, yet all before the swing started by the first one
    // lands, so a single strike has to collect them all.
    InFrontOfPlayer(a, -0.4f);
    Step(3);
    InFrontOfPlayer(b, 0.f);
    Step(3);
    InFrontOfPlayer(c, 0.4f);
    Step(3);
    EXPECT_EQ(AttackOf(*player).Enemies.size(), 3u);
    EXPECT_EQ(ui->Kills, 0);
    Seconds(0.35);
    EXPECT_TRUE(Dead(a) && Dead(b) && Dead(c));
    EXPECT_EQ(ui->Kills, 3);
    EXPECT_EQ(spawner->Defender, -3);  // counted by their team (never spawned here)
}

TEST_F(MeleeTest, AVictimThatLeavesBeforeTheStrikeLandsIsSpared) {
    player = &MakePlayer(teamtype::isDefender, Vec3(0.f));
    Enemy& runner = Fighter(teamtype::isAttacker);
    Enemy& stayer = Fighter(teamtype::isAttacker);
    Step(2);
    InFrontOfPlayer(runner, -0.3f);
    InFrontOfPlayer(stayer, 0.3f);
    Step(2);
    EXPECT_EQ(AttackOf(*player).Enemies.size(), 2u);
    // The runner is already in Enemies, so leaving the trigger has to take it off that list before
    // the strike lands.
    Away(runner);
    Seconds(0.5);
    EXPECT_FALSE(Dead(runner));
    EXPECT_TRUE(Dead(stayer));
}

TEST_F(MeleeTest, CameraManPlayerIgnoresDefendersAndItsKillsAreNotCounted) {
    player = &MakePlayer(teamtype::isDefender, Vec3(0.f));
    Enemy& mate = Fighter(teamtype::isDefender);
    Step(2);
    InFrontOfPlayer(mate);
    Seconds(0.6);
    EXPECT_FALSE(Dead(mate));
    EXPECT_TRUE(AttackOf(*player).Enemies.empty());
    AttackOf(*player).Attack();  // the hit button swings at nobody
    EXPECT_TRUE(player->PlayerAnim->IsTriggerSet("AttackTrigger"));
    // Outlasts the 0.4 s delay, so a kill wrongly counted by the empty swing would show up.
    Seconds(0.5);
    EXPECT_EQ(ui->Kills, 0);
}

TEST_F(MeleeTest, AttackerAiKillsDefendersAndTheDefendingPlayer) {
    player = &MakePlayer(teamtype::isDefender, Vec3(0.f));
    Enemy& striker = Fighter(teamtype::isAttacker);
    Enemy& victim = Fighter(teamtype::isDefender);
    Step(2);
    Onto(striker, victim.transform());
    Step(2);
    EXPECT_TRUE(AttackOf(striker).isAttacking);
    // The strike shows itself first: the victim stands until its wind-up is over.
    Seconds(Lands() - 0.1);
    EXPECT_FALSE(Dead(victim));
    Seconds(0.1);
    EXPECT_TRUE(Dead(victim));
    EXPECT_FALSE(AttackOf(striker).isAttacking);

    Onto(striker, player->transform());
    Step(2);
    Seconds(Lands());
    EXPECT_TRUE(PlayerDied());
}

// A Zorbul's strike shows itself for its wind-up (the marker over it): one who steps out of its
// reach in that time is spared, whether the player or an AI defender; one who stays is not.
TEST_F(MeleeTest, AStrikeShowsItselfAndWhoStepsOutInTimeIsSpared) {
    player = &MakePlayer(teamtype::isDefender, Vec3(0.f));
    Enemy& striker = Fighter(teamtype::isAttacker);
    Enemy& victim = Fighter(teamtype::isDefender);
    GameObject& marker = GameObject::Create("marker");
    marker.SetActive(false);
    AttackOf(striker).WindUpMarker = marker;
    Step(2);
    Onto(striker, victim.transform());
    Step(2);
    EXPECT_TRUE(marker.activeSelf());
    EXPECT_TRUE(striker.windingUp());
    Away(victim);
    Seconds(Lands());
    EXPECT_FALSE(Dead(victim));
    EXPECT_FALSE(marker.activeSelf());
    EXPECT_FALSE(striker.windingUp());

    // The player: caught from behind, it runs before the blow lands.
    striker.transform().SetPosition(player->transform().position() + Vec3(0.f, 0.f, -1.2f));
    Step(2);
    ASSERT_TRUE(AttackOf(striker).PC);
    player->transform().SetPosition(Vec3(0.f, 0.f, 6.f));
    Seconds(Lands());
    EXPECT_FALSE(PlayerDied());
}

// A defender who strikes first wins the exchange: its blow lands before the Zorbul's wind-up
// is over, and a Zorbul knocked out mid-swing strikes nobody.
TEST_F(MeleeTest, ADefenderWhoStrikesFirstSurvives) {
    player = &MakePlayer(teamtype::isDefender, Vec3(0.f));
    Enemy& striker = Fighter(teamtype::isAttacker);
    Step(2);
    AttackOf(*player).Attack();  // HIT, a moment before the Zorbul is in reach
    Seconds(0.1);
    InFrontOfPlayer(striker);
    Seconds(Lands());
    EXPECT_TRUE(Dead(striker));
    EXPECT_FALSE(PlayerDied());
}

TEST_F(MeleeTest, AttackerAiTouchingATeammateSwingsAtNobody) {
    player = &MakePlayer(teamtype::isDefender, Vec3(0.f));
    Enemy& striker = Fighter(teamtype::isAttacker);
    Enemy& mate = Fighter(teamtype::isAttacker);
    Step(2);
    Onto(striker, mate.transform());
    Step(2);
    // Unlike the player's attack, which ignores a teammate altogether, the AI does start its swing
    // here; the teammate is just not collected as a victim.
    EXPECT_TRUE(AttackOf(striker).isAttacking);
    EXPECT_TRUE(striker.m_animator->IsTriggerSet("Attack"));
    Seconds(0.2);
    EXPECT_FALSE(Dead(mate));
    EXPECT_TRUE(AttackOf(striker).Enemies.empty());
}

TEST_F(MeleeTest, DefenderAiNeverStrikes) {
    player = &MakePlayer(teamtype::isDefender, Vec3(0.f));
    Enemy& defender = Fighter(teamtype::isDefender);
    Enemy& other = Fighter(teamtype::isDefender);
    Enemy& attacker = Fighter(teamtype::isAttacker);
    Step(2);
    // Each contact lasts 0.3 s, well over the time an attacker's strike needs. The last target is
    // an attacker and may hit the defender in turn, so the checks leave the defender's own fate
    // open.
    for (const engine::Transform* target :
         {&player->transform(), &other.transform(), &attacker.transform()}) {
        Onto(defender, *target);
        Seconds(0.3);
        EXPECT_FALSE(AttackOf(defender).isAttacking);
    }
    EXPECT_FALSE(PlayerDied());
    EXPECT_FALSE(Dead(other) || Dead(attacker));
}

TEST_F(MeleeTest, AttackerAiLeavesAZorbulPlayerAlone) {
    player = &MakePlayer(teamtype::isAttacker, Vec3(0.f));
    Enemy& striker = Fighter(teamtype::isAttacker);
    Step(2);
    Onto(striker, player->transform());
    Seconds(0.3);
    // No swing at all, in contrast to an AI teammate, whose touch does set isAttacking.
    EXPECT_FALSE(AttackOf(striker).isAttacking);
    EXPECT_FALSE(PlayerDied());
}

TEST_F(MeleeTest, InvisibleDefenderIsNotCollectedButTurningInvisibleLateDoesNotSave) {
    player = &MakePlayer(teamtype::isDefender, Vec3(0.f));
    auto& invisible = player->gameObject().AddComponent<InvisiblePlayer>();
    InvisiblePlayer::Instance = &invisible;
    Enemy& striker = Fighter(teamtype::isAttacker);
    Step(2);
    invisible.isInVisible = true;
    Onto(striker, player->transform());
    Seconds(0.3);
    EXPECT_FALSE(PlayerDied());
    EXPECT_FALSE(AttackOf(striker).PC);

    Away(striker);
    Seconds(0.5);  // the player's own swing at it is over
    invisible.isInVisible = false;
    Onto(striker, player->transform());
    Step(2);                       // collected...
    invisible.isInVisible = true;  // ...then hidden: too late
    Seconds(Lands());
    EXPECT_TRUE(PlayerDied());
}

TEST_F(MeleeTest, NoAiStrikesWhileTheBattleIsNotLive) {
    player = &MakePlayer(teamtype::isDefender, Vec3(0.f));
    Enemy& striker = Fighter(teamtype::isAttacker);
    Step(2);
    // Switched off only after the setup frames, so the stopped game is the one thing that keeps
    // the striker from swinging.
    gm->_isGameRunning = false;
    Onto(striker, player->transform());
    Seconds(0.3);
    EXPECT_FALSE(AttackOf(striker).isAttacking);
    EXPECT_FALSE(PlayerDied());
}

// A knocked-out Zorbul is a corpse: walking the player or a defender onto it kills nobody,
// and a strike it had under way when it fell never lands.
TEST_F(MeleeTest, ADeadAttackerKillsNobody) {
    player = &MakePlayer(teamtype::isDefender, Vec3(0.f));
    Enemy& corpse = Fighter(teamtype::isAttacker);
    Enemy& defender = Fighter(teamtype::isDefender);
    Step(2);
    corpse.Death();
    EXPECT_FALSE(corpse.alive);
    Onto(corpse, player->transform());
    Seconds(0.3);
    Onto(corpse, defender.transform());
    Seconds(0.3);
    EXPECT_FALSE(PlayerDied());
    EXPECT_FALSE(Dead(defender));

    Enemy& striker = Fighter(teamtype::isAttacker);
    // With the corpse out of reach, only the new striker could knock the player out.
    Away(corpse);
    Step(2);
    Onto(striker, player->transform());
    Step(2);
    // Without a swing under way, the survival checked below would prove nothing.
    ASSERT_TRUE(AttackOf(striker).isAttacking);
    striker.Death();  // struck down mid-swing
    Seconds(0.2);
    EXPECT_FALSE(PlayerDied());
}

// A knocked-out player is a body on the ground: a Zorbul walking onto it in the second
// before the offer, or while the offer is up, is not struck, and HIT swings at nothing; up
// again after a revive, the player strikes as before.
TEST_F(MeleeTest, AKnockedOutPlayerStrikesNobody) {
    player = &MakePlayer(teamtype::isDefender, Vec3(0.f));
    gm->ActivePlayer = player->gameObject();
    Enemy& zorbul = Fighter(teamtype::isAttacker);
    AttackOf(zorbul).CanAttack = false;  // walks in without swinging back
    spawner->Attacker = 2;
    Step(2);
    player->Die();
    InFrontOfPlayer(zorbul);
    Seconds(0.6);
    AttackOf(*player).Attack();  // HIT
    Seconds(0.6);
    EXPECT_FALSE(Dead(zorbul));
    EXPECT_FALSE(AttackOf(*player).isAttacking);
    EXPECT_EQ(spawner->Attacker, 2);
    Away(zorbul);
    Seconds(0.6);  // the offer is up
    gm->GetRevive();
    InFrontOfPlayer(zorbul);
    Seconds(0.6);
    EXPECT_TRUE(Dead(zorbul));
    EXPECT_EQ(spawner->Attacker, 1);
}

// A landed strike holds time for a few frames (the burst starts on the held frame), then the
// battle runs on; a swing at nobody holds nothing.
TEST_F(MeleeTest, ALandedStrikeHoldsTimeForAFewFrames) {
    auto& stop = GameObject::Create("hit stop").AddComponent<HitStop>();
    player = &MakePlayer(teamtype::isAttacker, Vec3(0.f));
    Step(2);
    AttackOf(*player).Attack();
    // Waits past the 0.4 s at which the strike would land, so a hold set off by an empty swing
    // would have begun.
    Seconds(0.6);
    EXPECT_FALSE(stop.holding());
    EXPECT_EQ(engine::Time::timeScale(), 1.f);

    Enemy& victim = Fighter(teamtype::isDefender);
    Step(2);
    InFrontOfPlayer(victim);
    int held = 0;
    // Frames are stepped singly to count the held ones. The victim must be dead in each of them,
    // so time may not slow before the strike lands.
    for (int i = 0; i < 40; ++i) {
        Step(1);
        if (engine::Time::timeScale() == HitStop::kHeldScale) {
            ++held;
            EXPECT_TRUE(Dead(victim));
        }
    }
    EXPECT_GE(held, 2);
    EXPECT_LE(held, 8);
    EXPECT_EQ(engine::Time::timeScale(), 1.f);
}

// A pause pressed during the hold stays a pause.
TEST_F(MeleeTest, APauseDuringTheHoldIsKept) {
    auto& stop = GameObject::Create("hit stop").AddComponent<HitStop>();
    Step(1);
    HitStop::Freeze(HitStop::kStrike);
    EXPECT_TRUE(stop.holding());
    engine::Time::SetTimeScale(0.f);  // the pause button
    Step(10);
    // The hold has to run out even at scale 0, and its end must not write 1 over the pause.
    EXPECT_FALSE(stop.holding());
    EXPECT_EQ(engine::Time::timeScale(), 0.f);
    // The time scale is static state, so the pause is undone before the test ends.
    engine::Time::SetTimeScale(1.f);
}

// A revived player stands up protected: the strike that comes a second later does nothing,
// one after the protection is over knocks the player out again.
TEST_F(MeleeTest, ARevivedPlayerIsProtectedForTwoSeconds) {
    player = &MakePlayer(teamtype::isDefender, Vec3(0.f));
    GameObject& shield = GameObject::Create("shield", &player->transform());
    GameObject::Create("bubble", &shield.transform());
    shield.SetActive(false);
    player->Shield = shield;
    Enemy& striker = Fighter(teamtype::isAttacker);
    Step(2);
    player->Die();
    EXPECT_FALSE(player->alive);
    player->PlayerBlood->SetActive(false);
    gm->ActivePlayer = player->gameObject();
    Seconds(1.1);  // the offer is up
    gm->GetRevive();
    EXPECT_TRUE(player->alive);
    EXPECT_TRUE(shield.activeSelf());
    EXPECT_TRUE(player->isProtected());
    Seconds(1.0);
    Onto(striker, player->transform());
    Seconds(Lands());
    EXPECT_FALSE(PlayerDied());
    Away(striker);
    Seconds(1.0);
    EXPECT_FALSE(player->isProtected());
    EXPECT_FALSE(shield.activeSelf());
    Onto(striker, player->transform());
    Seconds(Lands());
    EXPECT_TRUE(PlayerDied());
}

// A fighter dies once, however many strikes it is caught in: its side's count steps down by
// one and only the strike that felled it counts a kill.
struct CaughtTwiceCase {
    const char* name;
    bool player;        // a Zorbul player strikes it too
    int strikers;       // AI Zorbuls walking onto it
    double strikersAt;  // seconds after the player took it in
    int playerKills;
};

void PrintTo(const CaughtTwiceCase& c, std::ostream* os) {
    *os << c.name;
}

class CaughtTwiceTest : public MeleeTest, public ::testing::WithParamInterface<CaughtTwiceCase> {};

TEST_P(CaughtTwiceTest, AFighterDiesOnce) {
    const CaughtTwiceCase& c = GetParam();
    if (c.player) player = &MakePlayer(teamtype::isAttacker, Vec3(0.f));
    gm->PlayerTeam = teamtype::isAttacker;  // the defenders' count reaching 0 wins
    Enemy& victim = Fighter(teamtype::isDefender);
    std::vector<Enemy*> strikers;
    for (int k = 0; k < c.strikers; ++k)
        strikers.push_back(&Fighter(teamtype::isAttacker));
    spawner->Defender = 2;
    spawner->Attacker = c.strikers;
    Step(2);
    engine::LogCapture log;
    if (c.player) {
        InFrontOfPlayer(victim);
        Seconds(c.strikersAt);
    } else {
        victim.transform().SetPosition(Vec3(0.f, 0.f, 5.f));
    }
    for (size_t k = 0; k < strikers.size(); ++k)
        strikers[k]->transform().SetPosition(victim.transform().position() +
                                             Vec3(0.5f * k, 0.f, 1.2f));
    Seconds(0.6);
    ASSERT_TRUE(Dead(victim)) << c.name;
    EXPECT_EQ(spawner->Defender, 1) << c.name;
    EXPECT_EQ(log.Count("Death"), 1) << c.name;
    EXPECT_EQ(gm->playerKills(), c.playerKills) << c.name;
    EXPECT_TRUE(gm->_isGameRunning) << c.name << ": counted out early";
}

INSTANTIATE_TEST_SUITE_P(
    Table, CaughtTwiceTest,
    // A corpse's collider going away lets go of strikes under way; only strikes landing on the
    // same frame reach it twice (the player's 0.4 s swing and a Zorbul's 0.1 s one, 0.3 s apart).
    ::testing::Values(CaughtTwiceCase{"two Zorbuls at once", false, 2, 0.0, 0},
                      CaughtTwiceCase{"the player and a Zorbul on one frame", true, 1, 0.3, 1}),
    [](const auto& info) { return "Row" + std::to_string(info.index); });

}  // namespace
