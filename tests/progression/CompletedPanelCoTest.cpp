#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "combat/AudioManager.h"
#include "data/AppController.h"
#include "data/SaveKeys.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/NullAudioDevice.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "progression/CompletedPanelCo.h"
#include "progression/PanelPunch.h"
#include "tests/support/TempStore.h"

using engine::GameObject;
using engine::Time;

namespace {

// 1/40 s: the float is a hair above 0.025, so 0.1 s is exactly four frames and 0.5 s twenty,
// and a chain of waits lands on the frame it names instead of drifting one frame per wait.
constexpr float kDt = 0.025f;

struct Event {
    std::string what;
    double at;  // seconds after the panel's first frame
};

// Counts the Punch state being entered, through a clip event at the start of the clip.
struct PunchCounter : engine::Component {};

Sound Voice(const char* name) {
    Sound s;
    s.name = name;
    // Shorter than one frame, so every play is a separate rise of isPlaying.
    s.clip = engine::AudioClip::FromSamples(name, std::vector<float>(20, 0.2f), 1, 1000);
    return s;
}

// A level-complete panel built by hand: seven stars (the chain uses four), the reward
// display, the continue prompt, the stamp, two reward buttons and Next, with the audio manager
// on the null device holding the three voices the panel plays.
class CompletedPanelFixture : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Log::SetConsoleEnabled(false);
        AudioManager::instance.reset();
        AppController::SelectedLevelId = 3;
        rt.AddSystem(
            std::make_unique<engine::AudioSystem>(std::make_unique<engine::NullAudioDevice>()));
        audio = &GameObject::Create("AudioManager").AddComponent<AudioManager>();
        audio->sounds = {Voice("StarVoice"), Voice("StarVoice2"), Voice("NextBtn")};
        rt.StepFrame(kDt);  // the manager makes its sources

        layer = &GameObject::Create("level complete");
        layer->SetActive(false);
        co = &layer->AddComponent<CompletedPanelCo>();
        GameObject& card = GameObject::Create("card", &layer->transform());
        auto controller = std::make_shared<engine::AnimatorController>(*PanelPunch::Controller());
        controller->states[controller->FindState(PanelPunch::kState)].events.push_back(
            {0.f, "Punched"});
        anim = &card.AddComponent<engine::Animator>(controller);
        anim->BindEvent("Punched", card.AddComponent<PunchCounter>(), [this] { ++punches; });
        co->_innerAnim = anim;
        for (int s = 0; s < 7; ++s) {
            GameObject& star = GameObject::Create("star " + std::to_string(s), &card.transform());
            star.SetActive(false);
            co->_stars.emplace_back(star);
        }
        co->_totalReward = GameObject::Create("total reward", &card.transform());
        co->_missionStamp = GameObject::Create("stamp", &card.transform());
        co->_continue = GameObject::Create("continue", &card.transform());
        co->_continue->SetActive(false);
        for (int b = 0; b < 2; ++b) {
            GameObject& btn = GameObject::Create("reward " + std::to_string(b), &card.transform());
            btn.SetActive(false);
            co->_rewardsBtn.emplace_back(btn);
        }
        co->NextBtn = GameObject::Create("next", &card.transform());
    }
    void TearDown() override {
        Time::SetTimeScale(1.f);
        AudioManager::instance.reset();
        AppController::SelectedLevelId = 0;
    }

    // Shows the panel and steps its first frame (the one its Start runs in).
    void Show() {
        layer->SetActive(true);
        rt.StepFrame(kDt);
        shownAt = Time::time();
    }

    bool Playing(int entry) const {
        const Sound& s = audio->sounds[entry];
        return s.source && s.source->isPlaying();
    }

    // Steps `seconds` and records every star that appears, every punch and every voice that
    // starts, with its time after the panel's first frame.
    std::vector<Event> Record(double seconds) {
        std::vector<Event> out;
        // Without an audio manager there are no voices to watch (the test may have destroyed it).
        const size_t voices = audio ? audio->sounds.size() : 0;
        std::vector<bool> starWas(co->_stars.size(), false), voiceWas(voices, false);
        for (double t = 0; t < seconds - 1e-9; t += kDt) {
            const int punchesBefore = punches;
            rt.StepFrame(kDt);
            const double at = Time::time() - shownAt;
            for (size_t s = 0; s < co->_stars.size(); ++s) {
                const bool on = co->_stars[s]->activeSelf();
                if (on && !starWas[s]) out.push_back({"star" + std::to_string(s), at});
                starWas[s] = on;
            }
            if (punches > punchesBefore) out.push_back({"Punch", at});
            for (size_t v = 0; v < voices; ++v) {
                const bool on = Playing(static_cast<int>(v));
                if (on && !voiceWas[v]) out.push_back({audio->sounds[v].name, at});
                voiceWas[v] = on;
            }
        }
        return out;
    }

    TempStore store;
    engine::Runtime rt{std::make_unique<engine::ManualClock>()};
    AudioManager* audio = nullptr;
    GameObject* layer = nullptr;
    CompletedPanelCo* co = nullptr;
    engine::Animator* anim = nullptr;
    int punches = 0;
    double shownAt = 0.0;
};

TEST_F(CompletedPanelFixture, StarsPunchesAndVoicesFollowTheTimeline) {
    Show();
    const std::vector<Event> got = Record(4.0);
    const std::vector<Event> want = {
        {"star0", 0.5},     {"Punch", 0.6},     {"StarVoice", 0.6},  {"star1", 1.1},
        {"Punch", 1.2},     {"StarVoice", 1.2}, {"star2", 1.7},      {"Punch", 1.7},
        {"StarVoice", 1.8}, {"star3", 2.3},     {"StarVoice2", 2.3},
    };
    ASSERT_EQ(got.size(), want.size());
    for (size_t i = 0; i < want.size(); ++i) {
        EXPECT_EQ(got[i].what, want[i].what) << "event " << i;
        EXPECT_NEAR(got[i].at, want[i].at, 1e-6) << got[i].what;
    }
}

// Two stars of four: the earned ones come at their own moments with their punches and voices;
// the missed ones leave their moments empty.
TEST_F(CompletedPanelFixture, AMissedStarLeavesItsMomentEmptyAndTheRhythmStays) {
    co->Earned = {true, false, true, false};
    Show();
    const std::vector<Event> got = Record(4.0);
    const std::vector<Event> want = {
        {"star0", 0.5}, {"Punch", 0.6}, {"StarVoice", 0.6},
        {"star2", 1.7}, {"Punch", 1.7}, {"StarVoice", 1.8},
    };
    ASSERT_EQ(got.size(), want.size());
    for (size_t i = 0; i < want.size(); ++i) {
        EXPECT_EQ(got[i].what, want[i].what) << "event " << i;
        EXPECT_NEAR(got[i].at, want[i].at, 1e-6) << got[i].what;
    }
    EXPECT_FALSE(co->_stars[1]->activeSelf());
    EXPECT_FALSE(co->_stars[3]->activeSelf());
}

TEST_F(CompletedPanelFixture, APausedGameHoldsTheSequence) {
    Show();
    Time::SetTimeScale(0.f);
    EXPECT_TRUE(Record(10.0).empty()) << "nothing moves at time scale 0";
    for (const auto& star : co->_stars)
        EXPECT_FALSE(star->activeSelf());

    // Unpaused, it resumes where it stood: the first star half a second of game time in.
    Time::SetTimeScale(1.f);
    const std::vector<Event> got = Record(0.55);
    ASSERT_FALSE(got.empty());
    EXPECT_EQ(got.front().what, "star0");
    EXPECT_NEAR(got.front().at, 0.5, 1e-6) << "game time stood still while paused";
}

TEST_F(CompletedPanelFixture, AWinMarksTheTutorialDoneAndTouchesNothingElse) {
    EXPECT_FALSE(store.store().HasKey(SaveKeys::TutorialDone));
    Show();
    EXPECT_EQ(store.store().GetInt(SaveKeys::TutorialDone, 0), 1);
    Record(6.0);

    for (int s = 0; s < 4; ++s)
        EXPECT_TRUE(co->_stars[s]->activeSelf()) << "star " << s;
    for (int s = 4; s < 7; ++s)
        EXPECT_FALSE(co->_stars[s]->activeSelf()) << "star " << s << " is not on the win path";
    EXPECT_TRUE(co->_totalReward->activeSelf());
    EXPECT_TRUE(co->_missionStamp->activeSelf());
    EXPECT_FALSE(co->_continue->activeSelf());
    for (const auto& b : co->_rewardsBtn)
        EXPECT_FALSE(b->activeSelf());
    EXPECT_FALSE(Playing(2)) << "\"NextBtn\" belongs to members the panel never starts";
}

TEST_F(CompletedPanelFixture, LeavingThePanelEndsTheSequence) {
    Show();
    Record(1.15);  // stars 0 and 1 are out
    layer->SetActive(false);
    Record(1.0);
    layer->SetActive(true);  // shown again: Start does not run twice
    Record(3.0);
    EXPECT_TRUE(co->_stars[0]->activeSelf());
    EXPECT_TRUE(co->_stars[1]->activeSelf());
    EXPECT_FALSE(co->_stars[2]->activeSelf());
    EXPECT_FALSE(co->_stars[3]->activeSelf());
}

TEST_F(CompletedPanelFixture, WithoutAnAudioManagerTheStarsStillCome) {
    GameObject* manager = &audio->gameObject();
    engine::Destroy(*manager);
    rt.StepFrame(kDt);
    audio = nullptr;  // freed with its object
    AudioManager::instance.reset();
    Show();
    Record(2.5);
    for (int s = 0; s < 4; ++s)
        EXPECT_TRUE(co->_stars[s]->activeSelf());
}

// A clip event of the inner animation named after a member starts it; nothing else does.
TEST_F(CompletedPanelFixture, AClipEventStartsTheTotalRewardMember) {
    co->_totalReward->SetActive(false);
    Show();
    Record(3.0);
    EXPECT_FALSE(co->_totalReward->activeSelf());

    // An Idle clip that calls the member half-way through.
    auto controller = std::make_shared<engine::AnimatorController>(*anim->controller());
    controller->states[controller->FindState("Idle")].events.push_back({0.5f, "_startwinco5"});
    anim->SetController(controller);
    const std::vector<Event> got = Record(2.0);
    ASSERT_TRUE(co->_totalReward->activeSelf());
    bool voiced = false;
    for (const Event& e : got)
        voiced = voiced || e.what == "StarVoice";
    EXPECT_TRUE(voiced);
}

struct NextCase {
    int levelId;
    bool authoredVisible;
    bool visibleAfter;
};

class CompletedPanelNextTest : public CompletedPanelFixture,
                               public ::testing::WithParamInterface<NextCase> {};

TEST_P(CompletedPanelNextTest, NextIsHiddenOnlyOnTheLastLevel) {
    const NextCase c = GetParam();
    AppController::SelectedLevelId = c.levelId;
    co->NextBtn->SetActive(c.authoredVisible);
    Show();
    EXPECT_EQ(co->NextBtn->activeSelf(), c.visibleAfter);
}

INSTANTIATE_TEST_SUITE_P(Levels, CompletedPanelNextTest,
                         ::testing::Values(NextCase{0, true, true}, NextCase{23, true, true},
                                           NextCase{24, true, false}, NextCase{24, false, false},
                                           NextCase{5, false, false}));

}  // namespace
