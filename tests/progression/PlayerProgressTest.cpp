/*
 * Checks experience, levels, daily quests and achievements against a small table made here rather
 * than the game's own. A battle passed to BattleEnded moves the quests, which pay coins on
 * reaching their targets, while SettleLevel pays for levels reached through experience. Everything
 * is kept in the store, so tests save and then call Crash to see what a killed game would find.
 * Progress is static and reads the table through a pointer, which the fixture sets and takes back.
 */
#include <gtest/gtest.h>

#include <climits>
#include <set>
#include <string>
#include <vector>

#include "battle/BattleResult.h"
#include "data/SaveKeys.h"
#include "engine/core/Random.h"
#include "engine/system/WallClock.h"
#include "progression/Achievements.h"
#include "progression/DailyQuests.h"
#include "progression/PlayerProgress.h"
#include "tests/support/TempStore.h"

namespace {

using C = ProgressData::Count;

// Each level entry holds the total experience it needs and the coins it pays; level 1 needs no
// entry. Tests pick quests by their index in this list, so changing the order changes what they
// test.
ProgressData Table() {
    ProgressData d;
    d.levels = {{100, 50}, {250, 80}, {450, 120}};  // levels 2, 3, 4
    d.winXp = 30;
    d.starXp = 10;
    d.lossXp = 5;
    d.questsPerDay = 3;
    d.quests = {{"w2", "Win 2", C::Wins, 2, 100},     {"k5", "KO 5", C::Knockouts, 5, 150},
                {"p3", "Play 3", C::Battles, 3, 60},  {"a1", "Attack", C::Attacker, 1, 70},
                {"d1", "Defend", C::Defender, 1, 90}, {"s4", "Stars 4", C::Stars, 4, 110}};
    d.achievements = {{"w1", "Win", C::Wins, 1, 0},
                      {"k3", "KO 3", C::Knockouts, 3, 0},
                      {"l3", "Level 3", C::PlayerLevel, 3, 0},
                      {"q1", "Quest", C::Quests, 1, 0}};
    return d;
}

// The result is dereferenced unchecked, so day and hour must form a valid time.
engine::DateTime At(int day, int hour) {
    return *engine::DateTime::FromCivil(2026, 12, day, hour);
}

// Defends unless told otherwise, so the "Attack" quest moves only in the battles that ask for it.
BattleResult Battle(bool won, int kills, teamtype team = teamtype::isDefender) {
    BattleResult r;
    r.won = won;
    r.kills = kills;
    r.team = team;
    return r;
}

class PlayerProgressTest : public ::testing::Test {
protected:
    void SetUp() override { PlayerProgress::Use(&table_); }
    // The table dies with the fixture, so the static pointer to it must not be left behind.
    void TearDown() override { PlayerProgress::Use(nullptr); }
    int Coins() { return temp_.store().GetInt(SaveKeys::Coins, 0); }
    // The quest of each slot by name.
    std::vector<std::string> Drawn() {
        std::vector<std::string> names;
        for (const DailyQuests::Slot& s : DailyQuests::Today())
            names.push_back(table_.quests[s.quest].name);
        return names;
    }

    ProgressData table_ = Table();
    TempStore temp_;
    // Holds the time still for the test, so quests drawn now become due only when a test moves the
    // clock.
    engine::ScopedWallClock clock_{At(24, 9)};
};

struct LevelCase {
    int xp;
    int level;
    int into;
    int size;
};

// The span counts from the level's own threshold: 249 is 149 into level 2, which is 250 - 100 =
// 150 long. The last level has no next threshold, so its size is 0 while the experience in it
// keeps growing.
TEST_F(PlayerProgressTest, ExperienceGivesTheLevelOfTheTable) {
    for (const LevelCase c :
         {LevelCase{0, 1, 0, 100}, LevelCase{99, 1, 99, 100}, LevelCase{100, 2, 0, 150},
          LevelCase{249, 2, 149, 150}, LevelCase{250, 3, 0, 200}, LevelCase{450, 4, 0, 0},
          LevelCase{9000, 4, 8550, 0}}) {
        const PlayerProgress::Span s = PlayerProgress::SpanFor(c.xp);
        EXPECT_EQ(s.level, c.level) << c.xp;
        EXPECT_EQ(s.into, c.into) << c.xp;
        EXPECT_EQ(s.size, c.size) << c.xp;
    }
}

// A win gives 30 plus 10 for each star, so four stars make 70; a loss gives a flat 5.
TEST_F(PlayerProgressTest, BattlesGiveMoreExperienceForMoreStars) {
    struct Case {
        bool won;
        int stars;
        int xp;
    };
    for (const Case c :
         {Case{false, 0, 5}, Case{true, 1, 40}, Case{true, 2, 50}, Case{true, 4, 70}})
        EXPECT_EQ(PlayerProgress::BattleXp(c.won, c.stars), c.xp) << c.stars;
}

TEST_F(PlayerProgressTest, EachLevelPaysItsCoinsOnceAndSurvivesAKill) {
    std::vector<std::string> lines;
    // The listener refers to a local list while the event is static, so it is removed before the
    // test returns.
    const auto id = PlayerProgress::rewarded.Add([&](const std::string& l) { lines.push_back(l); });
    temp_.store().SetInt(SaveKeys::Xp, 260);  // past levels 2 and 3 at once
    PlayerProgress::SettleLevel();
    temp_.store().Save();
    // Drops whatever was not saved. The level and its coins come back together because both were
    // saved after settling.
    temp_.Crash();
    EXPECT_EQ(temp_.store().GetInt(SaveKeys::PlayerLevel), 3);
    EXPECT_EQ(Coins(), 50 + 80);
    PlayerProgress::SettleLevel();  // settling again pays nothing more
    EXPECT_EQ(Coins(), 130);
    EXPECT_EQ(lines, (std::vector<std::string>{"level: up level=2 coins=+50",
                                               "level: up level=3 coins=+80"}));
    // A level reached but not saved is lost with its experience: nothing is paid twice.
    temp_.store().SetInt(SaveKeys::Xp, 500);
    // Reaches level 4 and pays 120, but in memory only; the crash takes back the coins and the
    // experience alike, leaving 130 and 260.
    PlayerProgress::SettleLevel();
    temp_.Crash();
    EXPECT_EQ(Coins(), 130);
    EXPECT_EQ(temp_.store().GetInt(SaveKeys::Xp), 260);
    PlayerProgress::rewarded.Remove(id);
}

TEST_F(PlayerProgressTest, QuestsAreDrawnBySeedWithoutRepeats) {
    engine::Random::Seed(7);
    ASSERT_TRUE(DailyQuests::Renew());
    const std::vector<std::string> first = Drawn();
    EXPECT_EQ(std::set<std::string>(first.begin(), first.end()).size(), 3u);
    // Without the time of the last draw the quests count as due, so they can be drawn again with
    // the clock unmoved.
    temp_.store().DeleteKey(SaveKeys::QuestsTime);
    engine::Random::Seed(7);
    ASSERT_TRUE(DailyQuests::Renew());
    EXPECT_EQ(Drawn(), first) << "the same seed draws the same quests";
}

TEST_F(PlayerProgressTest, QuestsRenewOnTheWallClock) {
    struct Case {
        int day, hour;
        bool renewed;
    };
    engine::Random::Seed(1);
    ASSERT_TRUE(DailyQuests::Renew());
    // Drawn on the 24th at 9; a clock set back to the 23rd is taken as now (the wait restarts
    // from there), so the 24th at 9 is no renewal and the 24th at 20 is.
    for (const Case c : {Case{24, 20, false}, Case{23, 9, false}, Case{24, 8, false},
                         Case{24, 9, true}, Case{25, 8, false}, Case{26, 12, true}}) {
        clock_.Set(At(c.day, c.hour));
        // The cases build on each other through the stored draw time. From the 23rd at 9, 23 hours
        // later is too early and 24 hours later renews; that draw restarts the wait, so the 25th
        // at 8 is again an hour short.
        EXPECT_EQ(DailyQuests::Renew(), c.renewed) << c.day << " " << c.hour;
    }
}

TEST_F(PlayerProgressTest, AQuestPaysOnceWhenItsTargetIsReached) {
    // Marks the quests as drawn just now, so that BattleEnded keeps the ones chosen below instead
    // of drawing its own.
    temp_.store().SetString(SaveKeys::QuestsTime, At(24, 9).Text());
    // Win 2, KO 5, Attack.
    for (const auto& [slot, quest] : {std::pair{0, 0}, std::pair{1, 1}, std::pair{2, 3}})
        temp_.store().SetInt(SaveKeys::Quest(slot), quest);
    // The third battle completes all three at once: the second win, knock-outs 3 + 1 + 1 = 5, and
    // the first attack, paying 320. The fourth adds nothing, and progress stays at the target.
    struct Step {
        BattleResult battle;
        int coins;      // the balance after it
        int progress0;  // of "Win 2"
        int done;
    };
    const Step steps[] = {
        {Battle(false, 3), 0, 0, 0},
        {Battle(true, 1), 0, 1, 0},
        {Battle(true, 1, teamtype::isAttacker), 100 + 150 + 70, 2, 3},
        {Battle(true, 9, teamtype::isAttacker), 320, 2, 3},
    };
    for (const Step& s : steps) {
        PlayerProgress::BattleEnded(s.battle, 0);
        // Saving and crashing after each battle makes the next one rely on progress and paid marks
        // read back from disk.
        temp_.store().Save();
        temp_.Crash();
        // Levels pay too: take them off to see the quests' coins.
        int levelCoins = 0;
        // The table starts at level 2, so level l is found at index l - 2.
        for (int l = 2; l <= temp_.store().GetInt(SaveKeys::PlayerLevel, 1); ++l)
            levelCoins += table_.levels[l - 2].coins;
        EXPECT_EQ(Coins() - levelCoins, s.coins);
        EXPECT_EQ(temp_.store().GetInt(SaveKeys::QuestProgress(0)), s.progress0);
        EXPECT_EQ(DailyQuests::Done(), s.done);
    }
}

// A damaged save's counts at the top of an int: the quest is still done at its target, and the
// count of quests done stays at the top rather than wrapping.
TEST_F(PlayerProgressTest, QuestCountsAtTheTopOfAnIntNeitherWrapNorOverflow) {
    temp_.store().SetString(SaveKeys::QuestsTime, At(24, 9).Text());
    for (const auto& [slot, quest] : {std::pair{0, 0}, std::pair{1, 1}, std::pair{2, 3}})
        temp_.store().SetInt(SaveKeys::Quest(slot), quest);
    temp_.store().SetInt(SaveKeys::QuestProgress(0), INT_MAX);  // of "Win 2"
    temp_.store().SetInt(SaveKeys::QuestsDone, INT_MAX);
    // A defender's win without knock-outs moves only "Win 2". Adding 1 to either stored count
    // would overflow, yet the progress settles at its target of 2 and the quest is paid.
    PlayerProgress::BattleEnded(Battle(true, 0), 0);
    EXPECT_EQ(temp_.store().GetInt(SaveKeys::QuestProgress(0)), 2);
    EXPECT_EQ(temp_.store().GetInt(SaveKeys::QuestPaid(0)), 1);
    EXPECT_EQ(DailyQuests::Done(), INT_MAX);
}

// The cases add up, each leaving its key in the store for the next. Experience of 250 is what
// makes level 3 here, with no battle or settling needed. Next gives the index of the first
// achievement not yet done, or -1 when none is left.
TEST_F(PlayerProgressTest, AchievementsReadTheSave) {
    struct Case {
        const char* key;
        int value;
        std::vector<bool> done;
        int next;
    };
    const Case cases[] = {
        {"", 0, {false, false, false, false}, 0},
        {"TotalWins", 1, {true, false, false, false}, 1},
        {"TotalKnockouts", 3, {true, true, false, false}, 2},
        {"Xp", 250, {true, true, true, false}, 3},
        {"QuestsDone", 1, {true, true, true, true}, -1},
    };
    for (const Case& c : cases) {
        if (*c.key) temp_.store().SetInt(c.key, c.value);
        const std::vector<Achievements::Standing> all = Achievements::All();
        std::vector<bool> done;
        for (const Achievements::Standing& s : all)
            done.push_back(s.done);
        EXPECT_EQ(done, c.done) << c.key;
        EXPECT_EQ(Achievements::Next(all), c.next) << c.key;
    }
}

}  // namespace
