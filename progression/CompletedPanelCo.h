#pragma once

#include <array>
#include <vector>

#include "data/Counts.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"

namespace engine {
class Animator;
class GameObject;
}  // namespace engine

// The level-complete panel. The first time the panel is shown it marks the tutorial as done,
// hides Next on the last level (id 24) and brings in stars 0 to 3, one every 0.6 s, each with a
// "Punch" of the inner frame's animation and a voice:
//
//   0.5  star 0          0.6  Punch, StarVoice
//   1.1  star 1          1.2  Punch, StarVoice
//   1.7  star 2, Punch   1.8  StarVoice
//   2.3  star 3, StarVoice2 (the end)
//
// Times are seconds of game time after the panel's first frame, so a paused game holds the
// sequence. A star the battle did not earn (`Earned`, set by the battle controller before the
// panel shows) keeps its slot dark at its moment, without the punch and the voice, so the rhythm
// stays and what was missed shows as a gap.
//
// The other members of the family (stars 4 to 6, the total reward, a reward button, the
// continue prompt) are not started by the panel; a clip event of `_innerAnim`'s controller
// named after one of them ("_startwinco4", "_startwinco5", "_starwinco7" ... "_starwinco10")
// starts it. Each shows its object only when the reference is there.
class CompletedPanelCo : public engine::Component {
public:
    static constexpr int kLastLevelId = Counts::kLevelsPerMap - 1;

    std::vector<engine::Ref<engine::GameObject>> _stars;  // hidden until shown
    engine::Ref<engine::GameObject> _continue;
    engine::Ref<engine::GameObject> _missionStamp;
    engine::Ref<engine::GameObject> _totalReward;
    engine::Ref<engine::Animator> _innerAnim;  // has the trigger "Punch"
    std::vector<engine::Ref<engine::GameObject>> _rewardsBtn;
    engine::Ref<engine::GameObject> NextBtn;
    // The offer to double the prize for a rewarded ad: shown only while one is ready to pay it.
    engine::Ref<engine::GameObject> DoubleBtn;
    // What earns each star, lit as its star comes (may be empty).
    std::vector<engine::Ref<engine::GameObject>> _starCaptions;
    // Which of stars 0 to 3 this win earned; all of them unless told otherwise.
    std::array<bool, 4> Earned{true, true, true, true};

    void Awake() override;
    void Start() override;
    void Update() override;

private:
    engine::Routine _startwinco();
    engine::Routine _startwinco1();
    engine::Routine _startwinco2();
    engine::Routine _startwinco3();
    engine::Routine _startwinco4();
    engine::Routine _startwinco5();
    engine::Routine _starwinco7();
    engine::Routine _starwinco8();
    engine::Routine _starwinco9();
    engine::Routine _starwinco10();

    // Shows star `index` if it was earned; says whether it was.
    bool ShowStar(int index);
    void Punch();
    static void Play(const char* sound);
};
