#include <algorithm>
#include <string>
#include <vector>

#include "battle/BattleDifficulty.h"
#include "engine/core/Time.h"
#include "tests/battle/FighterFixture.h"

using namespace fighters_test;

namespace {

class SpawnerTest : public FighterFixture {
protected:
    SpawnerTest() {
        // One template per list is enough, since the tests read team, id and place, not which
        // character was drawn.
        list._TVenemyData.push_back({PlayerType::CamTV, FighterTemplate(true)});
        list._ZorbulEnemyData.push_back({PlayerType::ZorbulSimple, FighterTemplate(true)});
        GameObject& go = GameObject::Create("spawner");
        spawner = &go.AddComponent<EnemyCollectiveController>();
        // The spawner is given the address of the fixture's own list, so the list has to stay
        // alive for as long as clones are still being made.
        spawner->TemplateList = &list;
    }

    // L spawn points in a row, 4 units apart, each turned a little differently.
    static std::vector<SpawnPoint> Points(int L) {
        // Twelve points, the longest row used, run from x = -22 to 4 * 11 - 22 = 22, which keeps
        // them on the fixture's 60-unit mesh.
        std::vector<SpawnPoint> points;
        for (int j = 0; j < L; ++j)
            points.push_back({Vec3(4.f * j - 22.f, 0.f, 20.f), engine::QuatYaw(10.f * j)});
        return points;
    }

    // Sorted by id, because the search promises no order. Ids follow the spawn slots, so back() is
    // the newest clone. Dead fighters are still in the list.
    std::vector<Enemy*> Fighters() const {
        auto all = rt.FindObjectsOfType<Enemy>();
        std::sort(all.begin(), all.end(), [](Enemy* a, Enemy* b) { return a->id < b->id; });
        return all;
    }
    std::vector<Enemy*> OfTeam(teamtype team) const {
        std::vector<Enemy*> out;
        for (Enemy* e : Fighters())
            if (e->Team == team) out.push_back(e);
        return out;
    }

    EnemyCardList list;
    EnemyCollectiveController* spawner = nullptr;
};

// The two counts leave out the player, while the bar includes the player's slot. With 9 points, 9
// * 2 / 3 = 6 slots defend, so 5 clones defend, 3 attack and the bar reads "6 / 3".
struct Layout {
    int L;
    int defenders;
    int attackers;
    std::string bar;
};

class TeamLayoutTest : public SpawnerTest, public ::testing::WithParamInterface<Layout> {};

TEST_P(TeamLayoutTest, SlotsAndTeamsFollowTwoThirds) {
    const Layout& c = GetParam();
    const auto points = Points(c.L);
    spawner->SpawnEnemies(points);
    EXPECT_EQ(bar->text, c.bar);  // before the first clone
    // L - 1 clones at 0.1 s each leave 0.3 s to spare: for 12 points, 1.4 s against 1.1 s.
    Seconds(0.1 * c.L + 0.2);

    EXPECT_EQ(spawner->Defender, c.defenders);
    EXPECT_EQ(spawner->Attacker, c.attackers);
    const auto all = Fighters();
    // Stops here on a wrong count, because the loop below indexes the points by clone number.
    ASSERT_EQ(static_cast<int>(all.size()), c.L - 1);
    const int D = c.defenders + 1;
    for (int k = 0; k < static_cast<int>(all.size()); ++k) {
        const Enemy& e = *all[k];
        const int slot = k + 1;  // slot 0 is the player's
        EXPECT_EQ(e.id, slot);
        EXPECT_EQ(e.Team, slot < D ? teamtype::isDefender : teamtype::isAttacker) << slot;
        // The points are 4 units apart, so a tolerance of 0.2 still tells one slot from the next.
        EXPECT_NEAR(glm::distance(e.transform().position(), points[slot].position), 0.f, 0.2f);
        // Only attackers are armed.
        EXPECT_EQ(AttackOf(const_cast<Enemy&>(e)).CanAttack, e.Team == teamtype::isAttacker);
    }
}

INSTANTIATE_TEST_SUITE_P(SpawnCounts, TeamLayoutTest,
                         // No player here: the bar counts the AI fighters to come.
                         ::testing::Values(Layout{3, 1, 1, "1 / 1"}, Layout{4, 1, 2, "1 / 2"},
                                           Layout{5, 2, 2, "2 / 2"}, Layout{9, 5, 3, "5 / 3"},
                                           Layout{12, 7, 4, "7 / 4"}));

TEST_F(SpawnerTest, OneCloneEveryTenthOfASecondDefendersFirst) {
    const double start = engine::Time::time();
    spawner->SpawnEnemies(Points(9));
    constexpr float kDt = 0.005f;
    std::vector<double> times;
    std::vector<teamtype> order;
    // The 2 s limit ends the loop if clones stop coming; the size check after it then fails
    // instead of the test hanging.
    while (times.size() < 8 && engine::Time::time() - start < 2.0) {
        rt.StepFrame(kDt);
        const auto all = Fighters();
        if (all.size() > times.size()) {
            ASSERT_EQ(all.size(), times.size() + 1) << "one clone at a time";
            times.push_back(engine::Time::time());
            order.push_back(all.back()->Team);
        }
    }
    ASSERT_EQ(times.size(), 8u);
    // Starting from the call itself makes the first clone wait its 0.1 s too.
    double previous = start;
    for (double t : times) {
        // Each clone waits its own 0.1 s from the one before, landing on the first frame after.
        EXPECT_GE(t - previous, 0.1 - 1e-4);
        EXPECT_LT(t - previous, 0.1 + kDt + 1e-4);
        previous = t;
    }
    const auto firstAttacker = std::find(order.begin(), order.end(), teamtype::isAttacker);
    // Slot 0 goes to the player, so five of the six defender slots are cloned before the first
    // attacker.
    EXPECT_EQ(firstAttacker - order.begin(), 5);
    EXPECT_TRUE(std::all_of(firstAttacker, order.end(),
                            [](teamtype t) { return t == teamtype::isAttacker; }));
}

// The last counted death of the side facing the player wins; the other side's deaths never do.
class WinTest : public SpawnerTest, public ::testing::WithParamInterface<teamtype> {};

TEST_P(WinTest, LastCountedOpponentDeathWins) {
    const teamtype player = GetParam();
    gm->PlayerTeam = player;
    spawner->SpawnEnemies(Points(9));
    Seconds(1.0);
    const teamtype opponents =
        player == teamtype::isAttacker ? teamtype::isDefender : teamtype::isAttacker;
    // This side is wiped out first, so its counter has run down before the opponents lose anyone.
    for (Enemy* mate : OfTeam(player))
        mate->Death();
    EXPECT_TRUE(gm->_isGameRunning) << "teammates' deaths never win";
    auto foes = OfTeam(opponents);
    // The loop and back() below both need at least one foe.
    ASSERT_FALSE(foes.empty());
    for (size_t k = 0; k + 1 < foes.size(); ++k)
        foes[k]->Death();
    EXPECT_TRUE(gm->_isGameRunning);
    foes.back()->Death();
    EXPECT_FALSE(gm->_isGameRunning);
}

INSTANTIATE_TEST_SUITE_P(PlayerTeams, WinTest,
                         ::testing::Values(teamtype::isAttacker, teamtype::isDefender));

// A fighter dies once: a second call on the corpse neither counts it again nor wins early.
TEST_F(SpawnerTest, ASecondDeathOfOneFighterCountsNothing) {
    gm->PlayerTeam = teamtype::isAttacker;
    spawner->SpawnEnemies(Points(9));
    Seconds(1.0);
    auto defenders = OfTeam(teamtype::isDefender);
    ASSERT_EQ(defenders.size(), 5u);
    for (int k = 0; k < 3; ++k)
        defenders[k]->Death();
    defenders[3]->Death();
    defenders[3]->Death();
    EXPECT_EQ(spawner->Defender, 1);
    EXPECT_TRUE(gm->_isGameRunning);
    defenders[4]->Death();
    EXPECT_EQ(spawner->Defender, 0);
    EXPECT_FALSE(gm->_isGameRunning);
}

// The bar counts the fighters standing on each side, the player on its own side while it is
// not knocked out, after every death and revive, from the moment the spawning starts.
struct StandingCase {
    const char* name;
    teamtype player;
    std::vector<std::string> bars;  // at the start, then after each step below
};

void PrintTo(const StandingCase& c, std::ostream* os) {
    *os << c.name;
}

class StandingTest : public SpawnerTest, public ::testing::WithParamInterface<StandingCase> {};

TEST_P(StandingTest, TheBarCountsTheFightersStanding) {
    const StandingCase& c = GetParam();
    PlayerController& player = MakePlayer(c.player, Vec3(-20.f, 0.f, -20.f));
    gm->ActivePlayer = player.gameObject();
    spawner->SpawnEnemies(Points(9));
    std::vector<std::string> seen{bar->text};
    Seconds(0.35);  // a defender falls while the others are still coming
    OfTeam(teamtype::isDefender).front()->Death();
    seen.push_back(bar->text);
    Seconds(1.0);
    seen.push_back(bar->text);
    OfTeam(teamtype::isAttacker).front()->Death();
    seen.push_back(bar->text);
    player.Die();
    seen.push_back(bar->text);
    player.Revive();
    seen.push_back(bar->text);
    EXPECT_EQ(seen, c.bars) << c.name;
}

INSTANTIATE_TEST_SUITE_P(
    Sides, StandingTest,
    ::testing::Values(StandingCase{"a defending player",
                                   teamtype::isDefender,
                                   {"6 / 3", "5 / 3", "5 / 3", "5 / 2", "4 / 2", "5 / 2"}},
                      StandingCase{"an attacking player",
                                   teamtype::isAttacker,
                                   {"5 / 4", "4 / 4", "4 / 4", "4 / 3", "4 / 2", "4 / 3"}}),
    [](const auto& info) { return "Row" + std::to_string(info.index); });

TEST_F(SpawnerTest, KillingEveryDefenderSpawnedSoFarWinsWhileMoreAreToCome) {
    gm->PlayerTeam = teamtype::isAttacker;
    spawner->SpawnEnemies(Points(9));
    // The first clone is due at 0.1 s and the second at 0.2 s, so one defender stands alone. The
    // counter grows as clones arrive, so this single death takes it from 1 to 0.
    Seconds(0.15);
    ASSERT_EQ(Fighters().size(), 1u);
    Fighters().front()->Death();
    EXPECT_FALSE(gm->_isGameRunning);
    Seconds(1.0);  // the rest still arrive
    // Eight includes the one that died.
    EXPECT_EQ(Fighters().size(), 8u);
}

TEST_F(SpawnerTest, DeathStopsTheFighterAndLeavesACorpse) {
    spawner->SpawnEnemies(Points(3));
    Seconds(0.3);
    Enemy& e = *OfTeam(teamtype::isDefender).front();
    // The capture has to exist before Death is called, or the warning would be missed.
    engine::LogCapture log;
    e.Death();
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "Death"));
    EXPECT_TRUE(Dead(e));
    EXPECT_FALSE(e._aimov->enabled());
    EXPECT_TRUE(e.m_animator->IsTriggerSet("Death"));
    EXPECT_TRUE(e._agent->isStopped);
    EXPECT_FALSE(e.GetComponent<engine::BoxCollider>()->enabled());
    EXPECT_TRUE(e._parentRigiBody->isKinematic());
    Seconds(2.0);
    EXPECT_EQ(Fighters().size(), 2u);  // the corpse stays
}

// A defending player meets the challenge tier's reinforcements: they come one by one on the
// tier's beat onto the attackers' points, sooner once none is left standing, and the battle is
// won only when the last of them falls. An attacking player gets none.
class ReinforcementTest : public SpawnerTest {
protected:
    ReinforcementTest() {
        ChallengeTier tier;
        tier.name = "test";
        tier.reinforcements = 2;
        tier.arriveEvery = 10.f;
        tier.arriveWhenClear = 3.f;
        curve.tiers = {tier};
        BattleDifficulty::UseCurve(&curve);
    }
    ~ReinforcementTest() override { BattleDifficulty::UseCurve(nullptr); }
    int Living(teamtype team) const {
        int n = 0;
        for (Enemy* e : OfTeam(team))
            n += e->alive;
        return n;
    }
    ChallengeCurve curve;
};

TEST_F(ReinforcementTest, ComeOnTheirBeatAndHoldTheWinBack) {
    gm->PlayerTeam = teamtype::isDefender;
    spawner->SpawnEnemies(Points(9));  // 3 attackers of the level's own
    Seconds(1.0);
    EXPECT_EQ(Living(teamtype::isAttacker), 3);
    EXPECT_EQ(bar->text, "5 / 5");  // the ones to come are counted from the start
    Seconds(9.0);
    EXPECT_EQ(Living(teamtype::isAttacker), 3) << "not before its beat";
    Seconds(1.0);
    ASSERT_EQ(Living(teamtype::isAttacker), 4);
    const std::vector<Enemy*> attackers = OfTeam(teamtype::isAttacker);
    const Enemy* first = attackers.back();
    EXPECT_EQ(first->id, 9);  // an id of its own, past the level's slots
    EXPECT_LT(glm::distance(first->transform().position(), Points(9)[6].position), 0.05f)
        << "on the first attackers' point";
    for (Enemy* e : attackers)
        e->Death();
    EXPECT_TRUE(gm->_isGameRunning) << "one more is still to come";
    Seconds(2.5);
    EXPECT_EQ(Living(teamtype::isAttacker), 0);
    Seconds(1.0);  // none left standing: it comes after the shorter wait
    ASSERT_EQ(Living(teamtype::isAttacker), 1);
    EXPECT_EQ(spawner->reinforcementsLeft(), 0);
    OfTeam(teamtype::isAttacker).back()->Death();
    EXPECT_FALSE(gm->_isGameRunning);
    EXPECT_EQ(gm->outcome(), GameManager::Outcome::Won);
}

TEST_F(ReinforcementTest, AnAttackingPlayerGetsNone) {
    gm->PlayerTeam = teamtype::isAttacker;
    spawner->SpawnEnemies(Points(9));
    Seconds(25.0);
    EXPECT_EQ(OfTeam(teamtype::isAttacker).size(), 3u);
    EXPECT_EQ(spawner->reinforcementsLeft(), 0);
}

}  // namespace
