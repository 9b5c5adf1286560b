#include "battle/BattleDifficulty.h"
#include "battle/InvisiblePlayer.h"
#include "combat/Pursuit.h"
#include "combat/WanderState.h"
#include "content/FighterTemplates.h"
#include "data/SaveKeys.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/store/SettingsStore.h"
#include "tests/battle/FighterFixture.h"

using namespace fighters_test;

namespace {

// AI fighters on a plain ground with the battle live; the difficulty is set per test. The
// curve: at Normal the first map roams, at Hard its Zorbuls see 16 m and its defenders run
// from a Zorbul 9 m off.
class PursuitTest : public FighterFixture {
protected:
    PursuitTest() {
        ChallengeTier roaming, hunting;
        roaming.name = "roaming";
        hunting.name = "hunting";
        hunting.sight = 16.f;
        hunting.teamSight = 6.f;
        hunting.flee = 9.f;
        curve.tiers = {roaming, hunting};
        curve.shift = {0, 0, 1};
        BattleDifficulty::UseCurve(&curve);
    }
    ~PursuitTest() override {
        BattleDifficulty::SetOverride(std::nullopt);
        BattleDifficulty::UseCurve(nullptr);
    }
    ChallengeCurve curve;

    // A fighter from the game's own template (its roaming, its Pursuit).
    Enemy& Walker(teamtype team, Vec3 at, int id) {
        const PlayerType type =
            team == teamtype::isAttacker ? PlayerType::ZorbulSimple : PlayerType::CamTV;
        GameObject& root =
            engine::Instantiate(FighterTemplates::Enemy(type), at, engine::QuatIdentity());
        Enemy& e = *root.GetComponent<Enemy>();
        e.SetTeam(id, team);
        return e;
    }
    // Height is dropped, so an offset of (3, 1, 4) counts as 5 apart.
    static float Apart(const engine::Component& a, const engine::Component& b) {
        const Vec3 d = a.transform().position() - b.transform().position();
        return glm::length(Vec3(d.x, 0.f, d.z));
    }
};

TEST_F(PursuitTest, AtHardAZorbulChasesTheStandingPlayerAndKnocksItOut) {
    BattleDifficulty::SetOverride(BattleDifficulty::Level::Hard);
    PlayerController& player = MakePlayer(teamtype::isDefender, Vec3(0.f));
    gm->ActivePlayer = player.gameObject();
    Enemy& zorbul = Walker(teamtype::isAttacker, Vec3(10.f, 0.f, 0.f), 1);
    Seconds(4.0);
    EXPECT_TRUE(player.PlayerBlood->activeSelf());
    EXPECT_FALSE(player.alive);
    (void)zorbul;
}

TEST_F(PursuitTest, AtNormalNobodyHunts) {
    BattleDifficulty::SetOverride(BattleDifficulty::Level::Normal);
    // Out by the edge, while the Zorbul's wandering keeps to the middle.
    PlayerController& player = MakePlayer(teamtype::isDefender, Vec3(26.f, 0.f, 26.f));
    gm->ActivePlayer = player.gameObject();
    // Ten units apart, as in the Hard test, so distance alone can't explain the missing chase.
    Enemy& zorbul = Walker(teamtype::isAttacker, Vec3(26.f, 0.f, 16.f), 1);
    Seconds(2.0);
    EXPECT_FALSE(zorbul.GetComponent<Pursuit>()->steering());
    EXPECT_FALSE(player.PlayerBlood->activeSelf());
}

TEST_F(PursuitTest, AWallHidesTheDefender) {
    BattleDifficulty::SetOverride(BattleDifficulty::Level::Hard);
    PlayerController& player = MakePlayer(teamtype::isDefender, Vec3(0.f));
    gm->ActivePlayer = player.gameObject();
    GameObject& wall = GameObject::Create("wall");
    // Halfway along the straight line between the two, so the line of sight has to cross it.
    wall.transform().SetPosition(Vec3(5.f, 2.f, 0.f));
    wall.AddComponent<engine::BoxCollider>(Vec3(0.6f, 4.f, 12.f));
    Enemy& zorbul = Walker(teamtype::isAttacker, Vec3(10.f, 0.f, 0.f), 1);
    Seconds(1.0);
    EXPECT_FALSE(zorbul.GetComponent<Pursuit>()->steering());
    EXPECT_FALSE(player.PlayerBlood->activeSelf());
}

TEST_F(PursuitTest, AtHardADefenderRunsFromTheNearestZorbul) {
    BattleDifficulty::SetOverride(BattleDifficulty::Level::Hard);
    gm->PlayerTeam = teamtype::isAttacker;
    Enemy& defender = Walker(teamtype::isDefender, Vec3(0.f), 1);
    Enemy& zorbul = MakeFighter(teamtype::isAttacker, Vec3(5.f, 0.f, 0.f), 2);  // stands still
    // A short settle: the gap must still be about 5 here, or the growth checked below would prove
    // nothing.
    Step(2);
    EXPECT_NEAR(Apart(defender, zorbul), 5.f, 0.1f);
    Seconds(0.5);
    EXPECT_TRUE(defender.GetComponent<Pursuit>()->steering());
    Seconds(2.0);
    EXPECT_GT(Apart(defender, zorbul), 9.f);
    EXPECT_LT(defender.transform().position().x, -3.f);  // away from it, not round it
}

// A defender with a Zorbul within the tier's hiding range turns invisible (when its dice say
// so): no Zorbul chases or strikes it then, the player's own HIDE stays the player's, and it
// does not think of hiding again for a while.
TEST_F(PursuitTest, ADefenderHidesAndTheZorbulsLoseIt) {
    curve.tiers[0].hideRange = 8.f;
    curve.tiers[0].hideChance = 1.f;
    curve.tiers[0].hideEvery = 30.f;
    curve.tiers[0].sight = 16.f;
    gm->PlayerTeam = teamtype::isAttacker;
    PlayerController& player = MakePlayer(teamtype::isAttacker, Vec3(30.f, 0.f, 30.f));
    gm->ActivePlayer = player.gameObject();
    Step(1);
    InvisiblePlayer* own = InvisiblePlayer::Instance.get();
    Enemy& defender = Walker(teamtype::isDefender, Vec3(0.f), 1);
    Enemy& zorbul = Walker(teamtype::isAttacker, Vec3(6.f, 0.f, 0.f), 2);
    zorbul.GetComponent<WanderState>()->SetEnabled(false);  // it only moves when it chases
    Seconds(0.6);
    EXPECT_TRUE(defender.hidden());
    EXPECT_EQ(InvisiblePlayer::Instance.get(), own);
    EXPECT_FALSE(zorbul.GetComponent<Pursuit>()->steering()) << "nothing it can see";
    defender.GetComponent<engine::NavMeshAgent>()->Stop();
    defender.transform().SetPosition(zorbul.transform().position() + Vec3(0.f, 0.f, 1.2f));
    Seconds(1.0);
    EXPECT_TRUE(defender.alive) << "a hidden defender is not struck";
    Seconds(8.0);  // the invisibility is over and it does not hide again so soon
    EXPECT_FALSE(defender.hidden());
}

// The Zorbuls leave the player alone for the tier's calm at the start; the ones on the player's
// own side (when it attacks) see less far than its opponents do.
struct SightCase {
    const char* name;
    teamtype player;
    float apart;
    double after;  // seconds of battle
    bool chases;
};

class SightTest : public PursuitTest, public ::testing::WithParamInterface<SightCase> {};

TEST_P(SightTest, ChasesOnlyWhatItMaySee) {
    BattleDifficulty::SetOverride(BattleDifficulty::Level::Hard);
    curve.tiers[1].calm = 3.f;
    const SightCase& c = GetParam();
    gm->PlayerTeam = c.player;
    PlayerController& player = MakePlayer(c.player, Vec3(40.f, 0.f, 40.f));
    gm->ActivePlayer = player.gameObject();
    Enemy& zorbul = Walker(teamtype::isAttacker, Vec3(0.f), 1);
    zorbul.GetComponent<WanderState>()->SetEnabled(false);  // it only moves when it chases
    MakeFighter(teamtype::isDefender, Vec3(c.apart, 0.f, 0.f), 2);
    Seconds(c.after);
    EXPECT_EQ(zorbul.GetComponent<Pursuit>()->steering(), c.chases);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SightTest,
    ::testing::Values(SightCase{"InTheCalm", teamtype::isDefender, 10.f, 2.5, false},
                      SightCase{"AfterTheCalm", teamtype::isDefender, 10.f, 3.5, true},
                      SightCase{"TeammateTooFar", teamtype::isAttacker, 10.f, 3.5, false},
                      SightCase{"TeammateNear", teamtype::isAttacker, 5.f, 3.5, true}),
    [](const auto& info) { return std::string(info.param.name); });

// The player's choice is kept under its own key; a command line's choice is for that run only.
TEST_F(PursuitTest, TheChoiceIsKeptUnderItsOwnKey) {
    engine::SettingsStore& save = engine::SettingsStore::Instance();
    EXPECT_EQ(BattleDifficulty::Current(), BattleDifficulty::Level::Normal);
    BattleDifficulty::SetOverride(BattleDifficulty::Level::Hard);
    EXPECT_TRUE(BattleDifficulty::hard());
    EXPECT_FALSE(save.HasKey(SaveKeys::Difficulty));
    BattleDifficulty::Choose(BattleDifficulty::Level::Normal);
    EXPECT_EQ(save.GetInt(SaveKeys::Difficulty, -1), 0);
    EXPECT_FALSE(BattleDifficulty::hard());
    BattleDifficulty::Choose(BattleDifficulty::Level::Hard);
    EXPECT_EQ(save.GetInt(SaveKeys::Difficulty, -1), 1);
    EXPECT_TRUE(BattleDifficulty::hard());
    BattleDifficulty::Choose(BattleDifficulty::Level::Easy);
    EXPECT_EQ(save.GetInt(SaveKeys::Difficulty, -1), 2);
    EXPECT_EQ(BattleDifficulty::Current(), BattleDifficulty::Level::Easy);
    EXPECT_EQ(BattleDifficulty::Parse("easy"), BattleDifficulty::Level::Easy);
    save.SetInt(SaveKeys::Difficulty, 7);  // a damaged value reads as the default
    EXPECT_EQ(BattleDifficulty::Current(), BattleDifficulty::Level::Normal);
}

// At Hard a fighter knocked out while it chases or flees stays still: its own roaming, paused
// for the chase, is not handed back to the corpse.
class CorpseTest : public PursuitTest, public ::testing::WithParamInterface<teamtype> {};

TEST_P(CorpseTest, ACorpsesRoamingStaysOff) {
    BattleDifficulty::SetOverride(BattleDifficulty::Level::Hard);
    const teamtype team = GetParam();
    const bool chaser = team == teamtype::isAttacker;
    PlayerController& player =
        MakePlayer(chaser ? teamtype::isDefender : teamtype::isAttacker, Vec3(0.f));
    gm->ActivePlayer = player.gameObject();
    Enemy& fighter = Walker(team, Vec3(chaser ? 12.f : 4.f, 0.f, 0.f), 1);
    Seconds(0.5);
    ASSERT_TRUE(fighter.GetComponent<Pursuit>()->steering());
    engine::Component* roam = fighter.GetComponent<WanderState>();
    if (!roam) roam = fighter.GetComponent<AIMovement>();
    ASSERT_TRUE(roam);
    fighter.Death();
    Seconds(1.0);
    EXPECT_FALSE(roam->enabled());
    EXPECT_FALSE(fighter.GetComponent<Pursuit>()->steering());
}

INSTANTIATE_TEST_SUITE_P(Sides, CorpseTest,
                         ::testing::Values(teamtype::isAttacker, teamtype::isDefender));

}  // namespace
