#include "frontend/rewards/SpinWheel.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <string>

#include "data/SaveKeys.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Math.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/store/SettingsStore.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "frontend/rewards/PendingReward.h"
#include "progression/CurrencyManager.h"

void SpinWheel::Start() {
    for (size_t i = 0; i < prize.size(); ++i) {
        if (i < _rewardSprites.size() && _rewardSprites[i]) {
            _rewardSprites[i]->shape = prize[i]._sp.shape;
            _rewardSprites[i]->color = prize[i]._sp.color;
        }
        if (i < _rewardTexts.size() && _rewardTexts[i]) _rewardTexts[i]->text = prize[i]._name;
    }
    spinning = false;
    // Integer division, as the slices are laid out: 7 prizes give 51 degrees, not 51.43.
    anglePerItem = prize.empty() ? 0.f : static_cast<float>(360 / static_cast<int>(prize.size()));
    // Weights become repeated entries. Priorities 1, 3 and 0 give the table 0, 1, 1, 1, so prize 1
    // comes up three times in four and prize 2 never.
    _probabilityList.clear();
    for (size_t i = 0; i < prize.size(); ++i)
        for (int n = 0; n < prize[i].priority; ++n)
            _probabilityList.push_back(static_cast<int>(i));
}

bool SpinWheel::Spin(bool paid) {
    if (spinning) return false;
    if (_probabilityList.empty()) {
        engine::Log::Warning("The wheel has no prize that can be drawn; the spin is not started");
        return false;
    }
    if (paid) {
        CurrencyManager* currency = CurrencyManager::instance.get();
        if (!currency || currency->GetCoins() < kSpinPrice) {
            engine::Log::Info("Not enough coins for a paid spin");
            return false;
        }
        currency->SubtractCoins(kSpinPrice);
    }
    randomTime = engine::Random::Range(3, 9);
    itemNumber = Draw();
    // The prize is the player's from now on: saved in the same save as its price.
    PendingReward::Keep(SaveKeys::PendingSpinPrize, prize[itemNumber]._rewards);
    engine::SettingsStore::Instance().Save();
    target_ = 360.f * randomTime + itemNumber * anglePerItem;
    const float duration = randomTime * 1.5f;
    spinning = true;
    spinStarted.Raise();
    // A wheel out of sight (a reward that came with its panel closed) cannot turn: it lands
    // and pays at once rather than waiting for a turn that never comes.
    if (!StartRoutine(Turn(duration, target_))) {
        Land();
        GiveReward();
    }
    return true;
}

float SpinWheel::Rotation() const {
    float z = engine::EulerDegrees(transform().localRotation()).z;
    // fmod keeps the sign, so -30 stays negative here and becomes 330 on the next line.
    z = std::fmod(z, 360.f);
    if (z < 0.f) z += 360.f;
    // Rounding in the quaternion can put a resting angle a hair below a whole turn.
    if (z > 360.f - 1e-3f) z = 0.f;
    return z;
}

int SpinWheel::Draw() {
    const int index = engine::Random::Range(0, static_cast<int>(_probabilityList.size()));
    const int drawn = _probabilityList[index];
    engine::Log::Info("Number: " + std::to_string(drawn));
    return drawn;
}

// Whole turns are dropped before the conversion: 1542 degrees is set as 102.
void SpinWheel::SetRotation(float degrees) {
    transform().SetLocalRotation(engine::QuatFromEuler({0.f, 0.f, std::fmod(degrees, 360.f)}));
}

engine::Routine SpinWheel::Turn(float duration, float target) {
    float timer = 0.f;
    const float start = Rotation();
    const float span = target - start;
    const int curve =
        engine::Random::Range(0, std::max(1, static_cast<int>(animationCurves.size())));
    engine::Log::Info("Animation Curve No. : " + std::to_string(curve));
    const EasingCurve ease =
        curve < static_cast<int>(animationCurves.size()) ? animationCurves[curve] : EasingCurve{};
    while (timer < duration) {
        SetRotation(start + span * ease.Evaluate(timer / duration));
        timer += engine::Time::deltaTime();
        co_await engine::NextFrame();
    }
    Land();
    GiveReward();
}

void SpinWheel::Land() {
    SetRotation(target_);
    spinning = false;
}

void SpinWheel::FinishNow() {
    if (!spinning) return;
    StopAllRoutines();
    Land();
    GiveReward();
}

void SpinWheel::OnDisable() {
    // Its turning routine ends with the object; the prize must not end with it.
    if (!spinning) return;
    Land();
    PendingReward::Pay(SaveKeys::PendingSpinPrize);
}

void SpinWheel::GiveReward() {
    const QX_Reward& won = prize[itemNumber];
    if (rewardPanelsprite) {
        rewardPanelsprite->shape = won._sp.shape;
        rewardPanelsprite->color = won._sp.color;
    }
    if (rewardPaneltext) rewardPaneltext->text = won._name;
    if (rewardPanel) rewardPanel->SetActive(true);

    PendingReward::Pay(SaveKeys::PendingSpinPrize);  // saved: a prize seen is kept
    spinFinished.Raise();
}
