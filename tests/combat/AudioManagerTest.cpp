/*
 * Drives AudioManager and PlayerSoundEvent on a null audio device and a manual clock, so clips
 * advance only as frames are stepped. The fixture owns the saved settings, the runtime and the
 * mixer, and MakeManager fills a manager's sound table before the first frame turns the entries
 * into AudioSources and stored levels into decibels. Tests then call the manager by sound name and
 * look at each entry's source or at the mixer. AudioManager::instance is shared by the whole
 * process, so the fixture clears it before and after each test.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <memory>
#include <optional>

#include "battle/GameManager.h"
#include "combat/AudioManager.h"
#include "combat/PlayerSoundEvent.h"
#include "data/SaveKeys.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/NullAudioDevice.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Runtime.h"
#include "tests/support/TempStore.h"

using engine::AudioMixer;
using engine::GameObject;

namespace {

// One channel at 1000 samples a second, so the length in seconds follows from the sample count: 2
// s is 2000 samples. Fractions of a sample are cut off.
std::shared_ptr<engine::AudioClip> Clip(float seconds) {
    return engine::AudioClip::FromSamples("clip", std::vector<float>(size_t(seconds * 1000), 0.1f),
                                          1, 1000);
}

Sound Entry(std::string name, float seconds, bool loop = false) {
    Sound s;
    s.name = std::move(name);
    s.clip = Clip(seconds);
    s.loop = loop;
    return s;
}

// A manager on the null device, with a mixer laid out as the game's and a store of its own.
class AudioManagerFixture : public ::testing::Test {
protected:
    AudioManagerFixture() {
        engine::Log::SetConsoleEnabled(false);
        // The first manager made survives and later ones leave, so an instance left by an earlier
        // test would drive out the one under test.
        AudioManager::instance.reset();
        rt.AddSystem(
            std::make_unique<engine::AudioSystem>(std::make_unique<engine::NullAudioDevice>()));
        mixer = std::make_shared<AudioMixer>();
        music = mixer->AddGroup("Music");
        sfx = mixer->AddGroup("Sfx");
        mixer->ExposeVolume("Music", music);
        mixer->ExposeVolume("Sfx", sfx);
    }
    // Runs before the members are destroyed, so the shared pointer is cleared while the runtime
    // still exists.
    ~AudioManagerFixture() override { AudioManager::instance.reset(); }

    // A manager object with the given table; Start runs on the next frame.
    AudioManager& MakeManager(std::vector<Sound> table, std::string name = "AudioManager") {
        auto& m = GameObject::Create(std::move(name)).AddComponent<AudioManager>();
        // Filling the table after AddComponent is early enough because the sources are made in
        // Start. Entries have no source until a frame is stepped.
        m.sounds = std::move(table);
        m.mixer = mixer;
        return m;
    }
    // Moves time on in steps of at most 0.05 s, so 0.6 s takes about 12 frames. The small
    // threshold keeps rounding left over from the subtractions from adding one more tiny frame.
    void Run(float seconds) {
        for (; seconds > 1e-6f; seconds -= 0.05f)
            rt.StepFrame(std::min(seconds, 0.05f));
    }
    static bool Playing(const Sound& s) { return s.source && s.source->isPlaying(); }
    float Param(const char* name) const {
        // NAN equals nothing, so if the lookup writes no value the comparison in the test fails
        // instead of passing on a default.
        float dB = NAN;
        mixer->GetFloat(name, dB);
        return dB;
    }

    // Declared ahead of the runtime, so it is built first and destroyed last, and the settings are
    // there for as long as the runtime is.
    TempStore store;
    engine::Runtime rt{std::make_unique<engine::ManualClock>()};
    std::shared_ptr<AudioMixer> mixer;
    std::shared_ptr<engine::AudioMixerGroup> music, sfx;
};

TEST_F(AudioManagerFixture, OnlyTheFirstEntryOfANameEverPlaysOrStops) {
    AudioManager& m =
        MakeManager({Entry("Back", 1.f), Entry("Game", 2.f, true), Entry("Game", 2.f, true)});
    rt.StepFrame(0.016f);
    m.PlaySound("Game");
    EXPECT_TRUE(Playing(m.sounds[1]));
    EXPECT_FALSE(Playing(m.sounds[2]));
    EXPECT_FALSE(Playing(m.sounds[0]));

    m.sounds[2].Play();  // even when the second one plays by other means...
    m.StopSound("Game");
    EXPECT_FALSE(Playing(m.sounds[1]));
    EXPECT_TRUE(Playing(m.sounds[2])) << "...StopSound reaches only the first";

    // Names are exact: no case folding, no trimming; unknown names are silent.
    engine::LogCapture log;
    for (const char* name : {"game", "Game ", "", "Nope"})
        m.PlaySound(name);
    m.StopSound("Nope");
    EXPECT_FALSE(Playing(m.sounds[0]) || Playing(m.sounds[1]));
    // Silent covers the log too: a misspelt name in a caller gives neither a sound nor a message.
    EXPECT_TRUE(log.lines().empty());
}

TEST_F(AudioManagerFixture, PlayingAgainRestartsAndStoppingSilenceIsHarmless) {
    AudioManager& m = MakeManager({Entry("Game", 1.f)});
    rt.StepFrame(0.016f);
    m.StopSound("Game");  // not playing: nothing happens
    EXPECT_FALSE(Playing(m.sounds[0]));

    m.PlaySound("Game");
    Run(0.8f);
    m.PlaySound("Game");  // restarts rather than overlapping
    Run(0.5f);
    EXPECT_TRUE(Playing(m.sounds[0])) << "a restart at 0.8 s plays on past the clip's 1 s";
    // The restart at 0.8 s set the clip back to its beginning. The check above came 0.5 s into the
    // second run, and this wait brings it to 1.1 s, past the end.
    Run(0.6f);
    EXPECT_FALSE(Playing(m.sounds[0]));
}

TEST_F(AudioManagerFixture, VolumeAndPitchAreReadAtEveryPlay) {
    AudioManager& m = MakeManager({Entry("Hit", 1.f)});
    rt.StepFrame(0.016f);
    Sound& s = m.sounds[0];
    EXPECT_EQ(s.source->clip, s.clip);
    // The group was still null when the first frame made the source, so the source goes on with no
    // output group.
    s.mixer = sfx;  // a change after the source was made is not picked up...
    s.volume = 0.25f;
    s.pitch = 2.f;
    m.PlaySound("Hit");
    EXPECT_FLOAT_EQ(s.source->volume, 0.25f);  // ...but volume and pitch are
    EXPECT_FLOAT_EQ(s.source->pitch, 2.f);
    EXPECT_EQ(s.source->outputAudioMixerGroup, nullptr);
    // At pitch 2 the clip ends after 0.5 s, so 0.6 s is enough here and would not be at normal
    // speed.
    Run(0.6f);
    EXPECT_FALSE(Playing(s)) << "a 1 s clip at double speed";
}

// Stored level -> decibels the manager sets before its first frame (nullopt: never stored).
struct LevelCase {
    // Never stored and stored as 0 are different cases: the first leaves the group at 0 dB, the
    // second mutes it at -80 dB.
    std::optional<int> sfx, music;
    float sfxDb, musicDb;
};

class MixerLevelsAtStart : public AudioManagerFixture,
                           public ::testing::WithParamInterface<LevelCase> {};

TEST_P(MixerLevelsAtStart, StoredLevelSetsItsDecibels) {
    const LevelCase c = GetParam();
    // Levels go into the store before the first frame, which is when the manager applies them. An
    // empty optional writes no key at all.
    if (c.sfx) store.store().SetInt(SaveKeys::Sfx, *c.sfx);
    if (c.music) store.store().SetInt(SaveKeys::Music, *c.music);
    MakeManager({Entry("Game", 1.f)});
    EXPECT_EQ(Param("Sfx"), 0.f) << "nothing is set before the first frame";
    rt.StepFrame(0.016f);
    // A fresh group already stands at 0 dB, so rows expecting 0 cannot tell a level that was set
    // from one left alone. The rows with -10, -20 and -80 show that the manager sets it.
    EXPECT_EQ(Param("Sfx"), c.sfxDb);
    EXPECT_EQ(Param("Music"), c.musicDb);
}

// Levels 0, 1, 2 and 3 give -80, -20, -10 and 0 dB, and the larger 7 and 4 also give 0. Rows such
// as 1 with 2 expect different values for the two groups, so mixing up the keys or the groups
// would fail.
INSTANTIATE_TEST_SUITE_P(
    Table, MixerLevelsAtStart,
    ::testing::Values(LevelCase{std::nullopt, std::nullopt, 0.f, 0.f}, LevelCase{0, 3, -80.f, 0.f},
                      LevelCase{1, 2, -20.f, -10.f}, LevelCase{2, 1, -10.f, -20.f},
                      LevelCase{3, 0, 0.f, -80.f}, LevelCase{std::nullopt, 0, 0.f, -80.f},
                      LevelCase{7, 4, 0.f, 0.f}),
    [](const auto& info) {
        // Test names may hold only letters, digits and underscores and must differ within the
        // suite, so a missing level is spelt out, as in Sfx_none_Music_0.
        const auto show = [](std::optional<int> v) {
            return v ? std::to_string(*v) : std::string("none");
        };
        return "Sfx_" + show(info.param.sfx) + "_Music_" + show(info.param.music);
    });

TEST_F(AudioManagerFixture, SourcesAreMadeOnceAsNamedChildren) {
    AudioManager& m = MakeManager({Entry("Back", 1.f), Entry("Game", 1.f)});
    m._randomSoundsOnhit = {Entry("Hit1", 1.f)};
    m._relodingRandomSound = {Entry("Reload1", 1.f)};
    m._onWinSounds = {Entry("YouWin", 1.f), Entry("Hooray", 1.f)};
    m._onGameStartSounds = {Entry("Fight", 1.f)};
    m._randomBulletSound = {Entry("Swing1", 1.f)};
    // Three frames rather than one, so sources made again on a later frame would show up as extra
    // children.
    rt.StepFrames(3, 0.016f);

    std::vector<std::string> names;
    for (engine::Transform* child : m.transform().children()) {
        names.push_back(child->gameObject().name);
        EXPECT_NE(child->gameObject().GetComponent<engine::AudioSource>(), nullptr);
    }
    // The list fixes the order in which the groups are built as well as the names. The index
    // restarts in each group, and four groups share the Sound2 prefix, so the entry name is what
    // tells Sound2_0_YouWin from Sound2_0_Fight.
    EXPECT_EQ(names,
              (std::vector<std::string>{"Sound_0_Back", "Sound_1_Game", "Sound1_0_Hit1",
                                        "Sound2_0_Reload1", "Sound2_0_YouWin", "Sound2_1_Hooray",
                                        "Sound2_0_Fight", "Sound2_0_Swing1"}));
    EXPECT_EQ(m._onWinSounds[1].source->gameObject().name, "Sound2_1_Hooray");
    for (const auto& child : m.transform().children())
        EXPECT_FALSE(child->gameObject().GetComponent<engine::AudioSource>()->isPlaying());
}

TEST_F(AudioManagerFixture, RandomGroupsPlayEachEntryAndEmptyOnesNothing) {
    AudioManager& m = MakeManager({});
    m._onWinSounds = {Entry("YouWin", 5.f), Entry("Hooray", 5.f), Entry("Cheer", 5.f)};
    rt.StepFrame(0.016f);
    // A fixed seed makes the 60 picks repeatable, so the count check below does not pass or fail
    // by luck from run to run.
    engine::Random::Seed(7);
    std::map<std::string, int> played;
    for (int i = 0; i < 60; ++i) {
        m.PlayRandomWinSound();
        int now = 0;
        for (Sound& s : m._onWinSounds)
            if (Playing(s)) {
                ++played[s.name];
                ++now;
                // No frame is stepped in this loop, so a 5 s clip would still be playing at the
                // next call and be counted again.
                s.Stop();
            }
        ASSERT_EQ(now, 1) << "one entry per call";
    }
    EXPECT_EQ(played.size(), 3u);
    for (const auto& [name, n] : played)
        EXPECT_GT(n, 8) << name;  // roughly uniform: 20 expected each

    // Empty groups: nothing plays, nothing breaks.
    m.PlayRandomSoundForKill();
    m.PlayRandomGameStartSound();
    m.PlayRandomBulletSound();
}

// Scenes 0 and 1 each place a manager; the first one made survives, the others leave.
TEST_F(AudioManagerFixture, OneManagerSurvivesSceneChangesWithItsSources) {
    for (int i = 0; i < 2; ++i)
        rt.RegisterScene(i, [this] {
            MakeManager({Entry("MainMenu", 2.f, true), Entry("Game", 2.f, true)});
        });
    rt.LoadSceneNow(1);
    rt.StepFrame(0.016f);
    AudioManager* first = AudioManager::instance.get();
    ASSERT_NE(first, nullptr);
    // Plain addresses, kept to show after both loads that the same sources are in use and were not
    // rebuilt.
    engine::AudioSource* menuSource = first->sounds[0].source.get();
    engine::AudioSource* gameSource = first->sounds[1].source.get();
    first->PlaySound("MainMenu");

    // No stored level maps to 12 dB, so if the second manager applied its levels before leaving,
    // the value would change and give it away.
    mixer->SetFloat("Sfx", 12.f);  // the copy must not reset the mixer
    rt.LoadSceneNow(0);            // into a battle: stop the menu music, play the game's
    // Gives the newly placed manager time to start, find the first one and be gone before managers
    // are counted.
    rt.StepFrames(2, 0.016f);
    EXPECT_EQ(AudioManager::instance.get(), first);
    EXPECT_EQ(rt.FindObjectsOfType<AudioManager>().size(), 1u);
    EXPECT_EQ(Param("Sfx"), 12.f);
    EXPECT_TRUE(first->sounds[0].source->isPlaying()) << "music plays across the load";
    first->StopSound("MainMenu");
    first->PlaySound("Game");

    rt.LoadSceneNow(1);  // and back to the menu
    rt.StepFrames(2, 0.016f);
    first->StopSound("Game");
    first->PlaySound("MainMenu");
    EXPECT_EQ(AudioManager::instance.get(), first);
    EXPECT_EQ(first->sounds[0].source.get(), menuSource);
    EXPECT_EQ(first->sounds[1].source.get(), gameSource);
    EXPECT_TRUE(menuSource->isPlaying());
    EXPECT_FALSE(gameSource->isPlaying());
    // One child for each of the two table entries: neither load added sources to the surviving
    // manager.
    EXPECT_EQ(first->transform().childCount(), 2);
}

struct RunSoundCase {
    teamtype team;
    bool activePlayer;
    bool plays;
};

class PlayerSoundEventTest : public AudioManagerFixture,
                             public ::testing::WithParamInterface<RunSoundCase> {};

TEST_P(PlayerSoundEventTest, ToiletRunOnlyForAttackersInALiveBattle) {
    const RunSoundCase c = GetParam();
    AudioManager& m = MakeManager({Entry("ToiletRun", 1.f)});
    auto& game = GameObject::Create("GameManager").AddComponent<GameManager>();
    GameManager::Instance = &game;
    GameObject& player = GameObject::Create("Player");
    // Having an active player is what makes the battle live for this check. Without one, even an
    // attacker's run stays silent.
    if (c.activePlayer) game.ActivePlayer = &player;
    // The component sits on a child of the player, and its team is set before the first frame.
    auto& model = GameObject::Create("model", &player.transform()).AddComponent<PlayerSoundEvent>();
    model.Team = c.team;
    rt.StepFrame(0.016f);

    model.PlayerSpiderRunSound();
    EXPECT_EQ(Playing(m.sounds[0]), c.plays);
    // This pointer is shared by the process too, and the fixture does not clear it. The check
    // above is an EXPECT, so a failure there still reaches this line.
    GameManager::Instance.reset();
}

// The four rows cover each pairing of team and active player, and only an attacker with an active
// player is heard.
INSTANTIATE_TEST_SUITE_P(Table, PlayerSoundEventTest,
                         ::testing::Values(RunSoundCase{teamtype::isAttacker, true, true},
                                           RunSoundCase{teamtype::isAttacker, false, false},
                                           RunSoundCase{teamtype::isDefender, true, false},
                                           RunSoundCase{teamtype::isDefender, false, false}));

TEST(PlayerSoundEventDefaults, AModelIsAnAttackerUnlessAuthoredOtherwise) {
    engine::Runtime rt(std::make_unique<engine::ManualClock>());
    EXPECT_EQ(GameObject::Create("m").AddComponent<PlayerSoundEvent>().Team, teamtype::isAttacker);
}

}  // namespace
