#pragma once

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/system/DateTime.h"

namespace engine {
class GameObject;
class Text;
}  // namespace engine

class DailyReward;
class RewardBox;

// The seven-day daily reward panel. A day can be claimed once 24 hours have passed on the wall
// clock since the last claim; a claim between 24 and 48 hours after the previous one continues
// the streak with the next day, a longer absence (or the end of day 7) starts again at day 1.
// Claiming opens the reward box, which counts the day's coins into the balance.
//
// The last claim is stored as "lastRewardTime" ("yyyy/MM/dd HH:mm:ss", read the same whatever the
// machine's language) and "lastReward" (the day index). A time that does not read back counts as
// never claimed and a day index outside -1 to 6 as -1, each logged once. With the clock set
// back before the last claim, the claim counts as made now (logged once): the 24 hours start
// again. The claim and its coins are saved together (PendingReward): the reward box pays them
// when it has counted, or the next start does.
class DailyRewardManager : public engine::Component {
public:
    static constexpr int kDays = 7;

    int lastReward = -1;
    engine::DateTime lastRewardTime;
    int availableReward = -1;
    engine::Ref<engine::Text> TimeRemainingText;
    engine::Ref<engine::GameObject> reaminigTime;
    engine::Ref<engine::GameObject> ClaimBtn;
    std::vector<engine::Ref<DailyReward>> _dailyRewards;  // cell i is day i
    engine::Ref<RewardBox> _Rewardbox;

    void Start() override;
    void FixedUpdate() override;

    // True when a day can be claimed now. Also recomputes `availableReward`, resets the stored
    // streak after 48 hours and refreshes the remaining-time text.
    bool isRewardAvailable();
    void Claim();
    void UpdateInfo();

    // "05 H 03 m 09 s " for 5 h 3 min 9 s, whole seconds rounded up; never negative.
    static std::string FormatTimeLeft(double seconds);

private:
    void Refresh();

    bool warnedTime_ = false;
    bool warnedDay_ = false;
    bool warnedClock_ = false;
};
