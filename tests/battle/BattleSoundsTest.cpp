/*
 * Checks the battle's sounds by doing one action per table row and asking which named clips are
 * playing. SoundsFixture puts an AudioManager with made-up clips on a null audio device, so no
 * sound hardware is needed. Two tables run on it: Moment rows expect one of several sounds to
 * begin, while Cue rows compare a single sound before and after the act. The rows are lambdas
 * outside the fixture class, so they reach its tools through public wrappers.
 */
#include <functional>
#include <string>
#include <vector>

#include "battle/coin.h"
#include "combat/AudioManager.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/NullAudioDevice.h"
#include "tests/battle/FighterFixture.h"

using namespace fighters_test;

namespace {

// Which sounds the battle plays at its key moments, read through the audio manager: every
// name below has a source, and a moment passes when one of its names is playing right after
// it (and was not before). Taking any one sound call out of the battle fails its row.
struct Moment {
    // Appears in failure messages; the test itself is called "Row" plus its index, since these
    // texts hold spaces and colons that a test name may not.
    const char* name;
    std::vector<const char*> sounds;  // any one of them
    // Writing "class" here also declares SoundsFixture, which lets this struct stand before the
    // fixture's definition.
    std::function<void(class SoundsFixture&)> act;
};

// The clip has 3000 samples on one channel at 1000 a second, so it lasts 3 seconds. That outlasts
// the waits of about a second in the rows, so a sound that starts during a wait is still playing
// when it is checked.
Sound Entry(const std::string& name, bool loop = false) {
    Sound s;
    s.name = name;
    s.clip = engine::AudioClip::FromSamples(name, std::vector<float>(3000, 0.1f), 1, 1000);
    s.loop = loop;
    return s;
}

class SoundsFixture : public FighterFixture {
public:
    // The tables are filled before the single frame at the end, so the manager's first frame finds
    // every entry in place. Only "Game" loops.
    SoundsFixture() {
        rt.AddSystem(
            std::make_unique<engine::AudioSystem>(std::make_unique<engine::NullAudioDevice>()));
        audio = &GameObject::Create("AudioManager").AddComponent<AudioManager>();
        for (const char* n : {"Game", "MainMenu", "Deaths", "YouLose", "YouWin", "CoinPickUP",
                              "Btn1Sound", "Btn2Sound", "Btn3Sound", "ToiletAttack", "StarVoice"})
            audio->sounds.push_back(Entry(n, std::string(n) == "Game"));
        for (const char* n : {"Hit1", "Hit2", "Hit3"})
            audio->_randomSoundsOnhit.push_back(Entry(n));
        for (const char* n : {"Swing1", "Swing2", "Swing3"})
            audio->_randomBulletSound.push_back(Entry(n));
        for (const char* n : {"Fight", "ReadyGo"})
            audio->_onGameStartSounds.push_back(Entry(n));
        for (const char* n : {"YouWin", "Hooray"})
            audio->_onWinSounds.push_back(Entry(n));
        Step(1);
    }
    // The static instance outlives the fixture, so it is cleared here, before the base class and
    // its runtime are destroyed.
    ~SoundsFixture() override { AudioManager::instance.reset(); }

    // Searches all five tables, because a name can stand in more than one: "YouWin" is both a
    // plain sound and a win sound, and either one playing counts. An entry without a source counts
    // as silent.
    bool Playing(const std::string& name) const {
        for (const auto* table :
             {&audio->sounds, &audio->_randomSoundsOnhit, &audio->_randomBulletSound,
              &audio->_onGameStartSounds, &audio->_onWinSounds})
            for (const Sound& s : *table)
                if (s.name == name && s.source && s.source->isPlaying()) return true;
        return false;
    }
    // One match is enough, as a moment may choose any one sound from its group.
    bool AnyPlaying(const std::vector<const char*>& names) const {
        for (const char* n : names)
            if (Playing(n)) return true;
        return false;
    }

    // The fixture's tools, for the table's rows.
    using FighterFixture::gm;
    using FighterFixture::ui;
    PlayerController& MakePlayerFor(teamtype team) { return MakePlayer(team, Vec3(0.f)); }
    // Takes the next id, starting at 1, so several fighters in one row do not share an id.
    Enemy& MakeFighterFor(teamtype team, Vec3 at) { return MakeFighter(team, at, nextId++); }
    void StepFor(int frames) { Step(frames); }
    void SecondsFor(double s) { Seconds(s); }
    PlayerAttack& AttackOfFor(PlayerController& pc) { return AttackOf(pc); }
    // Creates a new GameManager and gives it one frame to start; the rows for later moments use
    // the fixture's gm instead.
    void StartBattle() {
        GameObject::Create("battle").AddComponent<GameManager>();
        Step(1);
    }
    void SpawnPlayer() { gm->SpawnPlayers({SpawnPoint{}}, 7); }

    void PlayNow(const char* name) { audio->PlaySound(name); }

    AudioManager* audio = nullptr;
    // Null until a row makes its player.
    PlayerController* player = nullptr;
    int nextId = 1;
};

class BattleSoundsTest : public SoundsFixture, public ::testing::WithParamInterface<Moment> {};

// The check before the act matters: without it, a sound left over from the setup would pass as the
// moment's own.
TEST_P(BattleSoundsTest, KeyMomentsAreHeard) {
    const Moment& m = GetParam();
    EXPECT_FALSE(AnyPlaying(m.sounds)) << m.name << ": already playing";
    m.act(*this);
    EXPECT_TRUE(AnyPlaying(m.sounds)) << m.name;
}

// Sets an attacking player at the origin and a defender either 1.5 ahead of it or far out at (20,
// 20). The swing is checked right after Attack, but the impact comes later in the strike, so a
// strike on target also waits 0.42 s.
void Strike(SoundsFixture& t, bool onTarget) {
    t.player = &t.MakePlayerFor(teamtype::isAttacker);
    Enemy& victim = t.MakeFighterFor(teamtype::isDefender,
                                     onTarget ? Vec3(0.f, 0.f, 1.5f) : Vec3(20.f, 0.f, 20.f));
    (void)victim;
    t.StepFor(2);
    t.AttackOfFor(*t.player).Attack();
    if (onTarget) t.SecondsFor(0.42);
}

INSTANTIATE_TEST_SUITE_P(
    Table, BattleSoundsTest,
    ::testing::Values(
        Moment{"start: the music", {"Game"}, [](SoundsFixture& t) { t.StartBattle(); }},
        Moment{"start: the call to fight",
               {"Fight", "ReadyGo"},
               [](SoundsFixture& t) { t.SpawnPlayer(); }},
        Moment{"strike: a swing, hit or miss",
               {"Swing1", "Swing2", "Swing3"},
               [](SoundsFixture& t) { Strike(t, false); }},
        Moment{"kill: the impact over the music",
               {"Hit1", "Hit2", "Hit3"},
               [](SoundsFixture& t) { Strike(t, true); }},
        Moment{"death",
               {"Deaths"},
               [](SoundsFixture& t) {
                   t.MakeFighterFor(teamtype::isAttacker, Vec3(5.f, 0.f, 5.f)).Death();
               }},
        Moment{"the player knocked out",
               {"YouLose"},
               [](SoundsFixture& t) {
                   t.player = &t.MakePlayerFor(teamtype::isDefender);
                   t.player->Die();
                   // The losing sound follows the knockout after a delay, so the row waits before
                   // it is checked.
                   t.SecondsFor(1.1);
               }},
        Moment{"revive",
               {"Fight", "ReadyGo"},
               [](SoundsFixture& t) {
                   t.player = &t.MakePlayerFor(teamtype::isDefender);
                   // The revive works on the controller's ActivePlayer, so the player made here
                   // has to be set before the call.
                   t.gm->ActivePlayer = t.player->gameObject();
                   t.gm->GetRevive();
               }},
        Moment{"win", {"YouWin", "Hooray"}, [](SoundsFixture& t) { t.gm->LvlComplete(); }},
        Moment{"loss",
               {"YouLose"},
               [](SoundsFixture& t) {
                   t.gm->LvlFailed(EndReason::TimeUp);
                   // The loss plays out with a delay as well. The cue table below expects the
                   // battle music still on at 0.9 s, so a shorter wait here could check too early.
                   t.SecondsFor(1.05);
               }},
        Moment{"pickup",
               {"CoinPickUP"},
               [](SoundsFixture& t) {
                   t.player = &t.MakePlayerFor(teamtype::isDefender);
                   GameObject& c = GameObject::Create("coin");
                   c.transform().SetPosition(Vec3(0.f, 1.f, 0.f));
                   // A trigger of radius 0.5 at height 1 over the player's spot, so the two
                   // overlap without anyone moving. The frames that follow let the contact be
                   // reported.
                   c.AddComponent<engine::SphereCollider>(0.5f).isTrigger = true;
                   c.AddComponent<coin>();
                   t.StepFor(3);
               }},
        Moment{"button: resume", {"Btn1Sound"}, [](SoundsFixture& t) { t.ui->resume(); }},
        Moment{"button: restart", {"Btn2Sound"}, [](SoundsFixture& t) { t.ui->RestartBtn(); }},
        Moment{"button: home", {"Btn3Sound"}, [](SoundsFixture& t) { t.ui->HomeBtn(); }}),
    [](const auto& info) { return "Row" + std::to_string(info.index); });

// Sounds whose timing or stop is the rule: playing or not right before and right after a
// moment. Taking the call out, or moving it, fails its row.
struct Cue {
    const char* name;
    const char* sound;
    bool before;  // playing before the act
    bool after;   // playing right after it
    // May be null when the row needs no preparation; act is called without a check and must be
    // set.
    std::function<void(class SoundsFixture&)> setup;
    std::function<void(class SoundsFixture&)> act;
};

// GoogleTest finds this through the argument's namespace and prints the row's name instead of the
// raw bytes of the struct.
void PrintTo(const Cue& c, std::ostream* os) {
    *os << c.name;
}

class SoundCueTable : public SoundsFixture, public ::testing::WithParamInterface<Cue> {};

// The first check runs after setup, so a sound that stops or starts too early fails there, and one
// that comes too late fails at the second.
TEST_P(SoundCueTable, StopsAndCuesComeOnTheirMoment) {
    const Cue& c = GetParam();
    if (c.setup) c.setup(*this);
    EXPECT_EQ(Playing(c.sound), c.before) << c.name << ": before";
    c.act(*this);
    EXPECT_EQ(Playing(c.sound), c.after) << c.name << ": after";
}

// Puts a victim of the opposite side 1.5 ahead of the player and runs two frames. No attack is
// made: standing that close is the whole act.
void CollectVictim(SoundsFixture& t, teamtype playerTeam) {
    t.player = &t.MakePlayerFor(playerTeam);
    const teamtype victim =
        playerTeam == teamtype::isAttacker ? teamtype::isDefender : teamtype::isAttacker;
    t.MakeFighterFor(victim, Vec3(0.f, 0.f, 1.5f));
    t.StepFor(2);
}

INSTANTIATE_TEST_SUITE_P(
    Table, SoundCueTable,
    ::testing::Values(Cue{"battle start: the menu music stops", "MainMenu", true, false,
                          [](SoundsFixture& t) { t.PlayNow("MainMenu"); },
                          [](SoundsFixture& t) { t.StartBattle(); }},
                      Cue{"win: the battle music stops", "Game", true, false,
                          [](SoundsFixture& t) { t.PlayNow("Game"); },
                          [](SoundsFixture& t) {
                              t.gm->LvlComplete();
                              // One frame lets the stop take effect before the check.
                              t.StepFor(1);
                          }},
                      Cue{"loss: the battle music stops with the panel", "Game", true, false,
                          [](SoundsFixture& t) {
                              // The music has to be on before the loss begins. It must still play
                              // 0.9 s into the loss and be silent after the act's further 0.2 s,
                              // so the stop has to fall between 0.9 and 1.1 s.
                              t.PlayNow("Game");
                              t.gm->LvlFailed(EndReason::TimeUp);
                              t.SecondsFor(0.9);
                          },
                          [](SoundsFixture& t) { t.SecondsFor(0.2); }},
                      Cue{"a Zorbul player takes in a victim", "ToiletAttack", false, true, nullptr,
                          [](SoundsFixture& t) { CollectVictim(t, teamtype::isAttacker); }},
                      Cue{"a Cameraman player takes in a victim silently", "ToiletAttack", false,
                          false, nullptr,
                          [](SoundsFixture& t) { CollectVictim(t, teamtype::isDefender); }},
                      Cue{"the win sequence's star voice at 7.5 s", "StarVoice", false, true,
                          [](SoundsFixture& t) {
                              t.gm->LvlComplete();
                              // Stops just short of the cue: 7.44 s is still silent, and the act's
                              // 0.1 s reaches 7.54 s, past the 7.5 s mark. Moving the cue outside
                              // that window fails one of the two checks.
                              t.SecondsFor(7.44);
                          },
                          [](SoundsFixture& t) { t.SecondsFor(0.1); }}),
    [](const auto& info) { return "Row" + std::to_string(info.index); });

}  // namespace
