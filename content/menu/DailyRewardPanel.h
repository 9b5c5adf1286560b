#pragma once

struct DailyRewardData;
class DailyRewardManager;
class RewardBox;

namespace engine {
class Transform;
}

namespace content::menu {

// The daily reward panel under `place`: seven day cells ("DAY n", the amount, and a lock, a
// highlight or a tick), CLAIM or the time until the next claim, and a close button; then the
// reward box above it, hidden, which counts a claim into the balance. The panel itself is left
// shown: the menu hides it at start when nothing can be claimed.
DailyRewardManager& BuildDailyRewardPanelInto(engine::Transform& place,
                                              const DailyRewardData& data);

// The reward box under `parent`, hidden: the coin or experience card, the running counter, the
// balance with the amount added, and OK.
RewardBox& BuildRewardBox(engine::Transform& parent);

}  // namespace content::menu
