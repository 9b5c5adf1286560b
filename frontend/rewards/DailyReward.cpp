/*
 * Writes a day cell's texts once at Start, then redraws its look whenever UpdateInfo is given the
 * claimable day. Each look sets all three marks, so nothing of the previous one remains.
 */
#include "frontend/rewards/DailyReward.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Shown.h"
#include "engine/ui/Outline.h"
#include "engine/ui/Text.h"

void DailyReward::Start() {
    // Appended rather than prefixed: GCC 12 warns falsely on a literal + std::string.
    if (dayText) dayText->text = std::string("DAY ").append(std::to_string(id + 1));
    if (rewardText) rewardText->text = std::string("+").append(std::to_string(rewardCount));
}

void DailyReward::UpdateInfo(int availableReward) {
    // Claimed and Locked leave the outline alone, so the white one is restored first; otherwise a
    // cell would stay yellow after its claim.
    if (auto* outline = GetComponent<engine::Outline>()) {
        outline->effectColor = {1.f, 1.f, 1.f, 1.f};
        outline->effectDistance = {-2.f, -2.f};
    }
    // With 3 passed, cells 0 to 2 are claimed, 3 is available and 4 to 6 are locked; 7 marks the
    // whole week claimed.
    if (id == availableReward)
        Available();
    else if (id < availableReward)
        Claimed();
    else
        Locked();
}

void DailyReward::Available() {
    if (auto* outline = GetComponent<engine::Outline>()) {
        outline->effectColor = {1.f, 235.f / 255.f, 4.f / 255.f, 1.f};
        outline->effectDistance = {-3.f, -3.f};
    }
    engine::Show(xlock, false);
    engine::Show(hint, true);
    engine::Show(tickmark, false);
}

void DailyReward::Claimed() {
    engine::Show(xlock, false);
    engine::Show(hint, false);
    engine::Show(tickmark, true);
}

void DailyReward::Locked() {
    engine::Show(xlock, true);
    engine::Show(hint, false);
    engine::Show(tickmark, false);
}
