#pragma once

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {
class GameObject;
class Text;
}  // namespace engine

// One day cell of the seven-day daily reward: "DAY n" and its amount, and one of three looks:
// available (the claimable day: a yellow outline and the highlight), claimed (a tick) or locked
// (a lock). The outline is the Outline effect on the cell's own object.
class DailyReward : public engine::Component {
public:
    engine::Ref<engine::Text> rewardText;
    engine::Ref<engine::Text> dayText;
    int rewardCount = 1;  // coins paid for this day
    int id = 0;           // day index, 0 to 6
    engine::Ref<engine::GameObject> xlock;
    engine::Ref<engine::GameObject> hint;
    engine::Ref<engine::GameObject> tickmark;

    void Start() override;

    // The look for the day `availableReward` being claimable: this cell's own day is available,
    // earlier days are claimed, later ones locked.
    void UpdateInfo(int availableReward);
    void Available();
    void Claimed();
    void Locked();
};
