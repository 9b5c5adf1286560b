/*
 * Plays battles in a scene that Build sets up and checks how a match is started, decided, recorded
 * and paid. A test calls Build, then as a rule Pick to choose the fighter and set the match going,
 * and moves time on with Step and StepSeconds. What GameManager decides is then read back from the
 * panels, the settings store, the coin balance and the battleEnded event. The level, map and
 * roster choices are static and shared, so a test that depends on one sets it before the call that
 * reads it. Delays are checked by stopping a little before and a little after the moment they
 * should end.
 */
#include <array>
#include <climits>
#include <string>

#include "progression/CompletedPanelCo.h"

#include "data/SaveKeys.h"
#include "engine/store/SettingsStore.h"

#include "tests/battle/BattleFixture.h"

namespace {

using engine::GameObject;

class GameManagerTest : public BattleFixture {};

TEST_F(GameManagerTest, StartSwitchesOnTheSelectedLevelAndWaitsForTheChoice) {
    AppController::SelectedLevelId = 2;
    Build();
    EXPECT_FALSE(s.gm->_isGameRunning);
    EXPECT_TRUE(s.levels[2]->gameObject().activeSelf());
    EXPECT_FALSE(s.levels[0]->gameObject().activeSelf());
    EXPECT_EQ(LvlManager::Instance.get(), s.levels[2]);
    // Level ids count from 0 and the label counts from 1, so id 2 reads "3".
    EXPECT_EQ(s.ui->LevelNumber->text, "3");
    EXPECT_FALSE(s.gm->ActivePlayer);
    StepSeconds(2.0);
    EXPECT_FLOAT_EQ(s.timer->_time, 100.f);  // nothing counts before the pick
}

// The roster choice 3 gives CamSpeaker, so a draw that is not a Zorbul has one right answer and
// the ratio can be counted from the spawned type alone.
TEST_F(GameManagerTest, RandomPickIsAZorbulOneTimeInThreeElseTheRosterCharacter) {
    Build();
    PlayerSelection::selectedPlayer = 3;
    constexpr int kDraws = 3000;
    int zorbuls = 0, spiders = 0;
    for (int n = 0; n < kDraws; ++n) {
        s.gm->GetRandomPlayer(7);
        const PlayerType got = s.gm->spawnedCharacter();
        if (IsZorbul(got)) {
            ++zorbuls;
            // The comparison adds 0 or 1, so spiders counts a part of zorbuls and is later divided
            // by zorbuls, not by the number of draws.
            spiders += got == PlayerType::ZorbulSpider;
            EXPECT_EQ(s.gm->PlayerTeam, teamtype::isAttacker);
        } else {
            ASSERT_EQ(got, PlayerType::CamSpeaker);  // never a random camera-headed one
            EXPECT_EQ(s.gm->PlayerTeam, teamtype::isDefender);
        }
        // Every draw spawns a character, so it is destroyed before the next one; otherwise
        // thousands would pile up in the scene.
        engine::Destroy(*s.gm->ActivePlayer);
        if (n % 200 == 0) Step(1);
    }
    // Over 3000 draws the share has a standard deviation of about 0.0086, so 0.03 allows some
    // three and a half of them. The spider share rests on only about 1000 draws and gets the wider
    // 0.06.
    EXPECT_NEAR(zorbuls / double(kDraws), 1.0 / 3.0, 0.03);
    EXPECT_NEAR(spiders / double(zorbuls), 0.5, 0.06);
}

struct PickCase {
    int pick;
    const char* character;
    teamtype team;
    const char* objective;
    bool invisibleButton;
};

// WithParamInterface is mixed in because the fixture already brings in ::testing::Test;
// TestWithParam would add a second copy of that base.
class PickTest : public GameManagerTest, public ::testing::WithParamInterface<PickCase> {};

TEST_P(PickTest, CharacterTeamAndObjectiveFollowThePick) {
    const PickCase c = GetParam();
    Build();
    Pick(c.pick);
    // An ASSERT, because the lines below dereference ActivePlayer and must not run without one.
    ASSERT_TRUE(s.gm->ActivePlayer);
    EXPECT_EQ(s.gm->ActivePlayer->name, c.character);
    EXPECT_EQ(s.gm->PlayerTeam, c.team);
    EXPECT_EQ(s.ui->ObjectiveText->text, c.objective);
    EXPECT_EQ(s.ui->InvisibleBtn->activeSelf(), c.invisibleButton);
    const SpawnPoint first = LvlManager::Instance->SpawnPos[0];
    EXPECT_EQ(s.gm->ActivePlayer->transform().position(), first.position);
    EXPECT_EQ(s.gm->CameraAssist->Player, &s.gm->ActivePlayer->transform());
    EXPECT_TRUE(s.gm->CameraAssist->gameObject().activeSelf());
    EXPECT_TRUE(s.ecc->gameObject().activeSelf());
    EXPECT_FALSE(s.ui->MaincharImg->activeSelf());
    EXPECT_TRUE(s.gm->_isGameRunning);
}

INSTANTIATE_TEST_SUITE_P(
    Picks, PickTest,
    ::testing::Values(
        // The objective lines as the player reads them.
        PickCase{5, "ZorbulSimple", teamtype::isAttacker, "Eliminate All CameraMen", false},
        PickCase{6, "ZorbulSpider", teamtype::isAttacker, "Eliminate All CameraMen", false},
        PickCase{2, "CamTV", teamtype::isDefender, "Run to Survive from Zorbul Toilets", true},
        PickCase{0, "CamSecurity", teamtype::isDefender, "Run to Survive from Zorbul Toilets",
                 true}));

// A draw may itself give the spider, so the character alone cannot show that the button's 6 was
// dropped. The check on pT does that: the plain start replaces it with 7, the value for a random
// pick.
TEST_F(GameManagerTest, PlainStartIsARandomPickEvenAfterACharacterButton) {
    Build();
    PlayerSelection::selectedPlayer = 4;
    engine::Random::Seed(3);
    s.ui->GetSpecificPlayer(6);
    s.ui->AdSuccessfulGiveReward(false);
    EXPECT_EQ(s.ui->pT, 7);
    const PlayerType got = s.gm->spawnedCharacter();
    // Roster choice 4 gives CamTitan when the draw is not a Zorbul, so these are the only two
    // kinds of result a random pick may have here.
    EXPECT_TRUE(got == PlayerType::CamTitan || IsZorbul(got));
}

struct TimeUpCase {
    int pick;
    bool won;
};

class TimeUpTest : public GameManagerTest, public ::testing::WithParamInterface<TimeUpCase> {};

TEST_P(TimeUpTest, DefenderWinsAndAttackerLosesWhenTimeRunsOut) {
    // The third argument is the battle clock in seconds. With 2 on it, the 2.1 seconds below run
    // it out.
    Build(3, 9, 2.f);
    Pick(GetParam().pick);
    StepSeconds(2.1);
    EXPECT_FALSE(s.gm->_isGameRunning);
    // Long enough for either ending: the failed panel comes after 1 second and the win panel after
    // about 5.5.
    StepSeconds(6.0);
    EXPECT_EQ(s.ui->LevelCompletePanel->activeSelf(), GetParam().won);
    EXPECT_EQ(s.ui->LevelFailedPanel->activeSelf(), !GetParam().won);
    // The first win on map 0 moves its counter from nothing to 1; a loss must leave it reading 0.
    EXPECT_EQ(temp.store().GetInt("uLevels0"), GetParam().won ? 1 : 0);
}

INSTANTIATE_TEST_SUITE_P(Teams, TimeUpTest,
                         ::testing::Values(TimeUpCase{2, true}, TimeUpCase{5, false}));

struct UnlockCase {
    int map;
    int stored;  // -1: key absent
    int won;
    int after;  // -1: key still absent
};

class UnlockTest : public GameManagerTest, public ::testing::WithParamInterface<UnlockCase> {};

// The counter holds the id of the highest open level, and a win adds one only when the won id
// equals it. With 3 stored, winning 3 gives 4, while winning 1 or 5 leaves 3. A missing key counts
// as 0, so winning level 0 writes 1 and winning level 4 writes nothing.
TEST_P(UnlockTest, OnlyTheHighestOpenLevelMovesTheCounter) {
    const UnlockCase c = GetParam();
    Build(25);
    const std::string key = "uLevels" + std::to_string(c.map);
    if (c.stored >= 0) temp.store().SetInt(key, c.stored);
    // Set after Build on purpose of order: LvlComplete reads the map and level at the moment of
    // the win, so these must be in place before it is called.
    AppController::SelectedEnvironment = c.map;
    AppController::SelectedLevelId = c.won;
    s.gm->LvlComplete();
    // The row is about the key not being created at all, which a check on its value would not
    // show.
    if (c.after < 0)
        EXPECT_FALSE(temp.store().HasKey(key));
    else
        EXPECT_EQ(temp.store().GetInt(key), c.after);
}

INSTANTIATE_TEST_SUITE_P(Table, UnlockTest,
                         ::testing::Values(UnlockCase{1, 3, 3, 4},   // the open level: +1
                                           UnlockCase{1, 4, 3, 4},   // won again: nothing new
                                           UnlockCase{1, 3, 1, 3},   // an older level
                                           UnlockCase{1, 3, 5, 3},   // never skips ahead
                                           UnlockCase{0, -1, 0, 1},  // first win of a map
                                           UnlockCase{2, -1, 4, -1}, UnlockCase{4, 23, 23, 24}));

// Counted from LvlComplete, the win camera and graffiti come on at 0.5 s, the battle UI goes off
// at 2.5 s, and the panel and coins arrive at 5.5 s. Each moment is bracketed by checks 0.05 s
// before and after it.
TEST_F(GameManagerTest, WinSequenceRunsOnItsTimesAndPaysThePrize) {
    Build(3, 9, 100.f, 250);
    const int before = CurrencyManager::instance->GetCoins();
    Pick(2);
    Step(1);
    s.gm->LvlComplete();
    EXPECT_FALSE(s.gm->_isGameRunning);
    EXPECT_FALSE(s.joystick->activeSelf());
    EXPECT_FALSE(s.hitBtn->activeSelf());
    // The camera is moved to the player at once, although it is only switched on half a second
    // later.
    EXPECT_EQ(s.wincam->transform().position(), s.gm->ActivePlayer->transform().position());
    // The unlock and its prize are on disk together before the sequence plays.
    engine::SettingsStore& store = engine::SettingsStore::Instance();
    EXPECT_FALSE(store.IsDirty());
    // The prize is stored as pending before it is paid, so a battle cut short during the sequence
    // still leaves a record of what is owed.
    EXPECT_EQ(store.GetInt(std::string(SaveKeys::PendingPrize)), s.gm->TotalCoins);
    EXPECT_EQ(store.GetInt(SaveKeys::DoublePrizeOffer), s.gm->TotalCoins) << "offered with it";

    StepSeconds(0.45);
    EXPECT_FALSE(s.wincam->activeSelf());
    StepSeconds(0.1);  // 0.55
    EXPECT_TRUE(s.wincam->activeSelf());
    EXPECT_TRUE(s.graffiti->activeSelf());
    StepSeconds(1.9);  // 2.45
    EXPECT_TRUE(s.ui->UI->activeSelf());
    StepSeconds(0.1);  // 2.55
    EXPECT_FALSE(s.ui->UI->activeSelf());
    StepSeconds(2.9);  // 5.45
    EXPECT_FALSE(s.ui->LevelCompletePanel->activeSelf());
    EXPECT_EQ(CurrencyManager::instance->GetCoins(), before);
    StepSeconds(0.1);  // 5.55: the coins come with the panel
    EXPECT_TRUE(s.ui->LevelCompletePanel->activeSelf());
    // The draw gives 500 to 999 and the level's own 250 is added, so the total lies between 750
    // and 1249.
    EXPECT_GE(s.gm->TotalCoins, 500 + 250);
    EXPECT_LE(s.gm->TotalCoins, 999 + 250);
    EXPECT_EQ(s.ui->TotalPrizeText->text, std::to_string(s.gm->TotalCoins));
    EXPECT_EQ(CurrencyManager::instance->GetCoins(), before + s.gm->TotalCoins);
    // The pending key has to go in the same flush as the payment; if it stayed on disk, the same
    // prize could be paid again.
    EXPECT_FALSE(store.HasKey(SaveKeys::PendingPrize));
    EXPECT_FALSE(store.IsDirty());
}

// A win is recorded with the unlock: the stars it earned go to the panel and into the save, in
// the same flush as the prize.
struct RecordCase {
    const char* name;
    bool knockedOut;
    int kills;
    double seconds;  // on a 100-second clock
    // The first star is set for every win here and the second is lost by being knocked out, even
    // after a revive. The last two depend on the kills and the time, and in these rows they are
    // earned or missed together.
    std::array<bool, 4> stars;
};

class WinRecordTest : public GameManagerTest, public ::testing::WithParamInterface<RecordCase> {};

TEST_P(WinRecordTest, TheWinsStarsReachThePanelAndTheSave) {
    const RecordCase c = GetParam();
    AppController::SelectedEnvironment = 1;
    AppController::SelectedLevelId = 2;
    Build(3, 9, 100.f, 0);
    // Two kills are needed, and the win must come within half the clock, 50 of 100 seconds. So 0
    // kills in 80 s misses both stars, while 3 kills in 30 s and 2 kills in 45 s earn both.
    s.gm->Rules.stars = {2, 0.5};
    auto& panel = s.ui->LevelCompletePanel->AddComponent<CompletedPanelCo>();
    Pick(2);
    Step(1);
    if (c.knockedOut) {
        // The offer opens only after a delay, so time is stepped before it is accepted.
        s.gm->RevPanel();
        StepSeconds(1.5);
        s.gm->GetRevive();
    }
    s.gm->AddPlayerKills(c.kills);
    // Part of the time is already fought by now, more so in the revive row, so only the remainder
    // is stepped and the win lands on c.seconds.
    StepSeconds(c.seconds - s.gm->Result().seconds);
    s.gm->LvlComplete();
    EXPECT_FALSE(temp.store().IsDirty()) << "the record is flushed with the win";
    int count = 0;
    for (bool star : c.stars)
        count += star;
    EXPECT_EQ(temp.store().GetInt(SaveKeys::Stars(1, 2)), count);
    EXPECT_EQ(temp.store().GetInt(SaveKeys::BestKills(1, 2)), c.kills);
    // The best time is stored as a whole number, hence the tolerance of one second.
    EXPECT_NEAR(temp.store().GetInt(SaveKeys::BestTime(1, 2)), c.seconds, 1.0);
    StepSeconds(5.6);
    ASSERT_TRUE(s.ui->LevelCompletePanel->activeSelf());
    EXPECT_EQ(panel.Earned, c.stars);
}

INSTANTIATE_TEST_SUITE_P(
    Battles, WinRecordTest,
    ::testing::Values(RecordCase{"Standing", false, 0, 80, {true, true, false, false}},
                      RecordCase{"RevivedFastWithKills", true, 3, 30, {true, false, true, true}},
                      RecordCase{"EveryStar", false, 2, 45, {true, true, true, true}}),
    [](const auto& info) { return std::string(info.param.name); });

// DrawPrize is static, so no scene is needed. With a base of 40 the ends are 500 + 40 and 999 +
// 40. If the draw is even, 2000 draws miss a given end about 2 times in 100, so the seed is fixed
// to keep the result repeatable.
TEST(PrizeTest, PrizeCoversItsWholeRangeAndNoMore) {
    engine::Random::Seed(3);
    int lo = INT_MAX, hi = INT_MIN;
    for (int n = 0; n < 2000; ++n) {
        const int prize = GameManager::DrawPrize(40);
        lo = std::min(lo, prize);
        hi = std::max(hi, prize);
    }
    EXPECT_EQ(lo, 540);
    EXPECT_EQ(hi, 1039);
}

TEST_F(GameManagerTest, LossShowsTheFailedPanelAfterOneSecond) {
    Build();
    Pick(5);
    Step(1);
    s.gm->LvlFailed();
    EXPECT_FALSE(s.gm->_isGameRunning);
    EXPECT_FALSE(s.joystick->activeSelf());
    EXPECT_TRUE(s.hitBtn->activeSelf());  // left as it is
    StepSeconds(0.95);
    EXPECT_FALSE(s.ui->LevelFailedPanel->activeSelf());
    StepSeconds(0.1);
    EXPECT_TRUE(s.ui->LevelFailedPanel->activeSelf());
}

TEST_F(GameManagerTest, AttackerWinsOverAnOpenRevivePanel) {
    Build(3, 9);
    Pick(5);
    StepSeconds(1.0);  // every AI fighter is in
    // Fixes the starting point: without defenders in the battle the loop below would not run and
    // no win would follow.
    ASSERT_EQ(s.ecc->Defender, 5);
    s.gm->RevPanel();
    StepSeconds(1.5);
    ASSERT_TRUE(s.revivePanel->activeSelf());
    while (s.ecc->Defender > 0)
        s.ecc->DefenderKilled();  // the AI attackers finish the job
    // No frame is stepped after the loop, so the win and its unlock must happen inside the last
    // DefenderKilled call.
    EXPECT_EQ(temp.store().GetInt("uLevels0"), 1);
    EXPECT_FALSE(s.revivePanel->activeSelf());  // the win puts the offer away
    StepSeconds(5.6);
    EXPECT_TRUE(s.ui->LevelCompletePanel->activeSelf());
    EXPECT_EQ(s.gm->outcome(), GameManager::Outcome::Won);
}

// A battle has one outcome, the first to come: a win in the second after the player's own
// knock-out is not followed by the revive offer, and a late "No thanks" is no loss on top.
TEST_F(GameManagerTest, TheFirstOutcomeIsTheOnlyOne) {
    Build(3, 9);
    Pick(5);
    StepSeconds(1.0);
    std::vector<BattleResult> ended;
    // Added before anything can end the battle, so a second report would be caught as well as the
    // first. The listener refers to the local vector and must not be called after this body
    // returns.
    GameManager::battleEnded.Add([&](const BattleResult& r) { ended.push_back(r); });
    s.gm->RevPanel();
    // Half a second falls within the offer's delay, so the win comes while the revive panel is
    // still on its way. The next second passes the moment it would have opened.
    StepSeconds(0.5);
    while (s.ecc->Defender > 0)
        s.ecc->DefenderKilled();
    StepSeconds(1.0);
    EXPECT_FALSE(s.revivePanel->activeSelf());
    s.gm->NoThanks();
    s.gm->LvlFailed(EndReason::TimeUp);
    // Longer than the win sequence and the failed panel's delay, so a second outcome would have
    // had time to show.
    StepSeconds(9.0);
    EXPECT_TRUE(s.ui->LevelCompletePanel->activeSelf());
    EXPECT_FALSE(s.ui->LevelFailedPanel->activeSelf());
    ASSERT_EQ(ended.size(), 1u);
    EXPECT_TRUE(ended[0].won);
    EXPECT_EQ(ended[0].reason, EndReason::AllOpponentsDown);
    EXPECT_EQ(ended[0].coins, s.gm->TotalCoins);
    EXPECT_EQ(ended[0].defendersLeft, 0);
    // One second before the knock-out and half a second after it; the time stepped after the win
    // is not counted.
    EXPECT_NEAR(ended[0].seconds, 1.5, 0.05);
}

// The time a result gives is the time fought: the revive offer, and the player reading it,
// stop it as they stop the clock.
TEST_F(GameManagerTest, TheTimeFoughtLeavesOutTheReviveOffer) {
    Build(3, 9);
    Pick(5);
    StepSeconds(2.0);
    s.gm->RevPanel();
    // The fight's time still runs during offerDelay and stops once the offer is open, so only the
    // first of these three terms may show up in the result.
    StepSeconds(s.gm->Rules.revive.offerDelay + s.gm->Rules.revive.offerSeconds + 4.0);
    s.gm->NoThanks();
    StepSeconds(2.0);
    ASSERT_TRUE(s.ui->LevelFailedPanel->activeSelf());
    EXPECT_NEAR(s.gm->Result().seconds, 2.0 + s.gm->Rules.revive.offerDelay, 0.05);
}

// The same rule from the other side: bringing the defenders to zero after a loss must not open a
// level, pay coins or replace the reason first given.
TEST_F(GameManagerTest, ALossFirstIsNeverPaid) {
    Build(3, 9);
    Pick(5);
    StepSeconds(1.0);
    s.gm->LvlFailed(EndReason::OutOfBounds);
    while (s.ecc->Defender > 0)
        s.ecc->DefenderKilled();
    StepSeconds(9.0);
    EXPECT_TRUE(s.ui->LevelFailedPanel->activeSelf());
    EXPECT_FALSE(s.ui->LevelCompletePanel->activeSelf());
    EXPECT_EQ(temp.store().GetInt("uLevels0"), 0);
    EXPECT_EQ(s.gm->Result().coins, 0);
    EXPECT_EQ(s.gm->endReason(), EndReason::OutOfBounds);
}

// A pickup sets the speed to 0.9 and its end sets it to 0.5, whatever it was before. The second
// pickup, at 2 s, does not extend the first: at 3.9 s the speed is still 0.9 and at 4.05 s it is
// 0.5. The last check, at 6.05 s, is past four seconds from the second pickup and finds no further
// change.
TEST_F(GameManagerTest, SpeedBoostSetsAbsoluteSpeedsFromTheFirstPickup) {
    Build();
    Pick(1);
    auto* pc = s.gm->ActivePlayer->GetComponent<PlayerController>();
    // Unlike both 0.9 and 0.5, so scaling this value or restoring it afterwards would fail the
    // checks.
    pc->speed = 3.f;
    s.gm->IncreasePlayersSpeed();
    EXPECT_FLOAT_EQ(pc->speed, 0.9f);
    StepSeconds(2.0);
    s.gm->IncreasePlayersSpeed();
    StepSeconds(1.9);
    EXPECT_FLOAT_EQ(pc->speed, 0.9f);
    StepSeconds(0.15);  // 4.05 s after the first pickup
    EXPECT_FLOAT_EQ(pc->speed, 0.5f);
    StepSeconds(2.0);
    EXPECT_FLOAT_EQ(pc->speed, 0.5f);
}

// The result reports the battle as it stood when its outcome came: a kill after the end (a
// strike still under way, the clock's win sequence, the panel's second) is not in it.
enum class LateEnd { TimeUp, Declined };

struct LateKillCase {
    const char* name;
    int pick;
    LateEnd end;
    teamtype victims;  // the side that loses a fighter after the end
};

// GoogleTest finds this overload by argument lookup and prints the row's name on a failure. The
// names hold spaces, which test names may not, so the suite itself numbers its rows.
void PrintTo(const LateKillCase& c, std::ostream* os) {
    *os << c.name;
}

class LateKillTest : public GameManagerTest, public ::testing::WithParamInterface<LateKillCase> {};

TEST_P(LateKillTest, TheResultIsTheBattleAtItsOutcome) {
    const LateKillCase& c = GetParam();
    // With a 2-second clock, the 1.0 and 1.1 seconds stepped below run out the time; the declined
    // case gets a clock long enough not to interfere.
    Build(3, 9, c.end == LateEnd::TimeUp ? 2.f : 100.f);
    std::vector<BattleResult> ended;
    GameManager::battleEnded.Add([&](const BattleResult& r) { ended.push_back(r); });
    Pick(c.pick);
    StepSeconds(1.0);  // every AI fighter is in: 5 defenders, 3 attackers
    if (c.end == LateEnd::TimeUp) {
        StepSeconds(1.1);
    } else {
        // The player's own death leads to the offer, and turning it down 1.5 s later is what
        // decides the battle.
        s.gm->ActivePlayer->GetComponent<PlayerController>()->Die();
        StepSeconds(1.5);
        s.gm->NoThanks();
    }
    ASSERT_NE(s.gm->outcome(), GameManager::Outcome::Undecided);
    // Read after the outcome and compared exactly at the end, since the reported time must be the
    // one kept then and not a later reading.
    const double endedAt = s.gm->Result().seconds;
    StepSeconds(0.3);
    for (Enemy* e : rt.FindObjectsOfType<Enemy>())
        if (e->alive && e->Team == c.victims) {
            // In each row the victims are the player's opponents, so the kill is credited too. A
            // result taken late would then show 1 kill and one fighter fewer, 4 defenders or 2
            // attackers.
            if (c.victims != s.gm->PlayerTeam) s.gm->AddPlayerKills(1);
            e->Death();
            break;
        }
    StepSeconds(9.0);
    ASSERT_EQ(ended.size(), 1u) << c.name;
    EXPECT_EQ(ended[0].kills, 0) << c.name;
    EXPECT_EQ(ended[0].defendersLeft, 5) << c.name;
    EXPECT_EQ(ended[0].attackersLeft, 3) << c.name;
    EXPECT_DOUBLE_EQ(ended[0].seconds, endedAt) << c.name;
}

INSTANTIATE_TEST_SUITE_P(
    Table, LateKillTest,
    ::testing::Values(LateKillCase{"a defender's kill in the win sequence", 2, LateEnd::TimeUp,
                                   teamtype::isAttacker},
                      LateKillCase{"a knocked-out defender's strike landing after no thanks", 2,
                                   LateEnd::Declined, teamtype::isAttacker},
                      LateKillCase{"a kill after an attacker's time-up", 5, LateEnd::TimeUp,
                                   teamtype::isDefender}),
    [](const auto& info) { return "Row" + std::to_string(info.index); });

// Every win's prize is paid once, in the session it was won: a battle left from the pause
// panel during its win sequence pays at once and is reported, and a prize still waiting from
// a battle cut short is added to, never overwritten by, the next win's.
enum class Leave { Restart, Home, Stay };

struct PrizeCase {
    const char* name;
    int waiting;  // a prize already pending when the win comes
    Leave leave;
};

void PrintTo(const PrizeCase& c, std::ostream* os) {
    *os << c.name;
}

class PrizeOnceTest : public GameManagerTest, public ::testing::WithParamInterface<PrizeCase> {};

TEST_P(PrizeOnceTest, EveryWinIsPaidOnceInItsSession) {
    const PrizeCase& c = GetParam();
    Build(3, 9, 100.f, 250);
    engine::SettingsStore& store = engine::SettingsStore::Instance();
    // Must be in the store before the win, which adds its own prize to it. A row with 0 leaves the
    // key absent, as after a battle that was fully paid.
    if (c.waiting) store.SetInt(SaveKeys::PendingPrize, c.waiting);
    const int before = CurrencyManager::instance->GetCoins();
    std::vector<BattleResult> ended;
    GameManager::battleEnded.Add([&](const BattleResult& r) { ended.push_back(r); });
    Pick(2);
    StepSeconds(1.0);
    s.gm->LvlComplete();
    // One second into the sequence the coins are not yet due, so leaving now has to bring the
    // payment forward.
    StepSeconds(1.0);
    if (c.leave != Leave::Stay) {
        s.ui->Pausebtn();
        StepSeconds(1.0);
        if (c.leave == Leave::Restart)
            s.ui->RestartBtn();
        else
            s.ui->HomeBtn();
    } else {
        StepSeconds(9.0);
    }
    // After RESTART or HOME no frame is stepped before this reading, so the button call itself
    // must have paid.
    const int paid = CurrencyManager::instance->GetCoins() - before;
    // With 321 waiting and a new prize between 750 and 1249, the balance must rise by 1071 to
    // 1570; overwriting the old prize would lose the 321.
    EXPECT_EQ(paid, c.waiting + s.gm->TotalCoins) << c.name;
    EXPECT_FALSE(store.HasKey(SaveKeys::PendingPrize)) << c.name;
    EXPECT_FALSE(store.IsDirty()) << c.name;
    ASSERT_EQ(ended.size(), 1u) << c.name;
    EXPECT_TRUE(ended[0].won);
    EXPECT_EQ(ended[0].coins, s.gm->TotalCoins) << c.name;
    StepSeconds(9.0);  // the sequence, if it still runs, pays nothing more
    EXPECT_EQ(CurrencyManager::instance->GetCoins() - before, paid) << c.name;
    EXPECT_EQ(ended.size(), 1u) << c.name;
}

INSTANTIATE_TEST_SUITE_P(
    Table, PrizeOnceTest,
    ::testing::Values(PrizeCase{"RESTART from the pause panel", 0, Leave::Restart},
                      PrizeCase{"HOME from the pause panel", 0, Leave::Home},
                      PrizeCase{"a prize waiting from a battle cut short", 321, Leave::Stay},
                      PrizeCase{"a prize waiting, then RESTART", 321, Leave::Restart}),
    [](const auto& info) { return "Row" + std::to_string(info.index); });

}  // namespace
