#pragma once

#include <vector>

#include "data/EasingCurve.h"
#include "data/QX_Reward.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"

namespace engine {
class GameObject;
class Image;
class Text;
}  // namespace engine

// The prize wheel. A spin draws a prize by weight, turns the wheel (the Transform this sits on,
// about Z) by 3 to 8 full turns plus the prize's slice on one of the ease-out curves, and pays
// the prize when it stops. Prize i rests under the pointer at a rotation of i x `anglePerItem`
// degrees, whatever rotation the wheel started from. A spin asked for while the wheel turns is
// ignored; a paid spin costs 100 coins and does not start without them.
//
// The drawn prize is saved with the price (PendingReward) before the wheel turns, and paid when
// it stops; a wheel stopped early (FinishNow, or its object put away mid-turn) rests on the
// prize and pays it at once, and a run cut short pays it at the next start. The wheel is never
// left turning with nothing behind it.
class SpinWheel : public engine::Component {
public:
    static constexpr int kSpinPrice = 100;

    std::vector<QX_Reward> prize;  // slices in wheel order
    std::vector<EasingCurve> animationCurves;
    bool spinning = false;
    float anglePerItem = 0.f;
    int randomTime = 0;                                      // full turns of the current spin
    int itemNumber = 0;                                      // prize of the current spin
    std::vector<engine::Ref<engine::Image>> _rewardSprites;  // one per slice, prize order
    std::vector<engine::Ref<engine::Text>> _rewardTexts;
    engine::Ref<engine::GameObject> rewardPanel;
    engine::Ref<engine::Image> rewardPanelsprite;
    engine::Ref<engine::Text> rewardPaneltext;
    std::vector<int> _probabilityList;  // the draw table: prize i appears `priority` times

    // Raised when a spin starts and when its prize has been paid (the panel's buttons and the
    // menu listen).
    engine::Event<> spinStarted;
    engine::Event<> spinFinished;

    void Start() override;
    void OnDisable() override;

    // True when the spin started.
    bool Spin(bool paid);
    // Ends a turn at once: the wheel rests on the drawn prize, shows and pays it. Nothing
    // happens while the wheel is idle.
    void FinishNow();
    // One weighted draw from the table: a prize index, logged as "Number: <index>".
    int Draw();
    // The wheel's rotation about its axis in degrees, in [0, 360).
    float Rotation() const;

private:
    engine::Routine Turn(float duration, float target);
    void GiveReward();
    void SetRotation(float degrees);
    // The end of a turn: at rest on the prize, `spinning` cleared.
    void Land();

    float target_ = 0.f;  // the current turn's final rotation
};
