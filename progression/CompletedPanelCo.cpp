/*
 * Plays the level-complete panel as a chain of coroutines, each waiting, showing its part and
 * starting the next. Start() sets off the chain for stars 0 to 3, while Awake() ties the remaining
 * members to clip events of the inner animation. ShowStar() decides whether a star is lit, and its
 * answer gates the punch and the sound. Update() keeps the double-prize button in step with the
 * offer.
 */
#include "progression/CompletedPanelCo.h"

#include <string>

#include "combat/AudioManager.h"
#include "data/AppController.h"
#include "data/SaveKeys.h"
#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Shown.h"
#include "engine/store/SettingsStore.h"
#include "frontend/rewards/RewardAdPanels.h"

using engine::Routine;
using engine::Wait;

namespace {}  // namespace

void CompletedPanelCo::Awake() {
    engine::Animator* anim = _innerAnim.get();
    // Without an animator the six members below are not bound, but the star chain still runs, as
    // Punch() makes the same check.
    if (!anim) return;
    // The members the panel does not start itself, for clip events of the inner animation.
    struct Member {
        const char* name;
        Routine (CompletedPanelCo::*make)();
    };
    // Each name has to match the clip event's name exactly, or that event starts nothing here.
    static constexpr Member kMembers[] = {
        {"_startwinco4", &CompletedPanelCo::_startwinco4},
        {"_startwinco5", &CompletedPanelCo::_startwinco5},
        {"_starwinco7", &CompletedPanelCo::_starwinco7},
        {"_starwinco8", &CompletedPanelCo::_starwinco8},
        {"_starwinco9", &CompletedPanelCo::_starwinco9},
        {"_starwinco10", &CompletedPanelCo::_starwinco10},
    };
    for (const Member& m : kMembers)
        anim->BindEvent(m.name, *this, [this, make = m.make] { StartRoutine((this->*make)()); });
}

void CompletedPanelCo::Start() {
    // Flushed with the next save of the store, not now.
    engine::SettingsStore::Instance().SetInt(SaveKeys::TutorialDone, 1);
    StartRoutine(_startwinco());
    if (AppController::SelectedLevelId == kLastLevelId)
        if (engine::GameObject* next = NextBtn.get()) next->SetActive(false);
}

// Stars 4 to 6 lie past the end of Earned and so count as earned. A missing star or caption does
// not change the answer: the punch and sound still follow for an earned star.
bool CompletedPanelCo::ShowStar(int index) {
    if (index < static_cast<int>(Earned.size()) && !Earned[index]) return false;
    if (index >= 0 && index < static_cast<int>(_stars.size())) engine::Show(_stars[index], true);
    if (index >= 0 && index < static_cast<int>(_starCaptions.size()))
        engine::Show(_starCaptions[index], true);
    return true;
}

void CompletedPanelCo::Punch() {
    if (engine::Animator* anim = _innerAnim.get()) anim->SetTrigger("Punch");
}

void CompletedPanelCo::Play(const char* sound) {
    AudioManager::Play(sound);
}

Routine CompletedPanelCo::_startwinco() {
    co_await Wait(0.5);
    const bool lit = ShowStar(0);
    co_await Wait(0.1);
    if (lit) {
        Punch();
        Play("StarVoice");
    }
    // Started whether or not the star was lit, so a missed star does not cut off the ones after
    // it.
    StartRoutine(_startwinco1());
}

Routine CompletedPanelCo::_startwinco1() {
    co_await Wait(0.5);
    const bool lit = ShowStar(1);
    co_await Wait(0.1);
    if (lit) {
        Punch();
        Play("StarVoice");
    }
    StartRoutine(_startwinco2());
}

Routine CompletedPanelCo::_startwinco2() {
    co_await Wait(0.5);
    const bool lit = ShowStar(2);
    if (lit) Punch();
    co_await Wait(0.1);
    if (lit) Play("StarVoice");
    StartRoutine(_startwinco3());
}

Routine CompletedPanelCo::_startwinco3() {
    co_await Wait(0.5);
    if (ShowStar(3)) Play("StarVoice2");
}

Routine CompletedPanelCo::_startwinco4() {
    co_await Wait(0.5);
    ShowStar(4);
    Play("StarVoice2");
}

Routine CompletedPanelCo::_startwinco5() {
    co_await Wait(0.8);
    engine::Show(_totalReward, true);
    Play("StarVoice");
}

Routine CompletedPanelCo::_starwinco7() {
    co_await Wait(1.0);
    // One button, picked at random, is shown. The check keeps the pick from indexing an empty
    // list; the sound plays either way.
    if (!_rewardsBtn.empty())
        engine::Show(_rewardsBtn[engine::Random::Range(0, static_cast<int>(_rewardsBtn.size()))],
                     true);
    Play("NextBtn");
}

Routine CompletedPanelCo::_starwinco8() {
    co_await Wait(0.5);
    ShowStar(5);
    Play("StarVoice");
}

Routine CompletedPanelCo::_starwinco9() {
    co_await Wait(0.5);
    ShowStar(6);
    Play("StarVoice");
}

Routine CompletedPanelCo::_starwinco10() {
    co_await Wait(0.5);
    engine::Show(_continue, true);
    Play("NextBtn");
}

// Asked every frame because the offer can come or go while the panel is open; SetActive is called
// only when the state differs.
void CompletedPanelCo::Update() {
    if (!DoubleBtn) return;
    const bool offered = RewardAdPanels::DoubleRewardOffered();
    if (DoubleBtn->activeSelf() != offered) DoubleBtn->SetActive(offered);
}
