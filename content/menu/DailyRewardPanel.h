#pragma once

struct DailyRewardData;
class DailyRewardManager;
class RewardBox;

namespace engine {
class Transform;
}

namespace content::menu {

class MenuBuild;

// The daily reward panel and its reward box in the main menu's daily-reward place, wired to
// MainManager (which hides the panel at start when nothing can be claimed), and the menu's
// DAILY button, badged while a reward waits.
void BuildDailyRewardPanel(MenuBuild& menu);

// The daily reward panel under `place`: seven day cells ("DAY n", the amount, and a lock, a
// highlight or a tick), CLAIM or the time until the next claim, and a close button; then the
// reward box above it, hidden, which counts a claim into the balance. The panel itself is left
// shown; its caller decides.
DailyRewardManager& BuildDailyRewardPanelInto(engine::Transform& place,
                                              const DailyRewardData& data);

// The reward box under `parent`, hidden: the coin or experience card, the running counter, the
// balance with the amount added, and OK.
RewardBox& BuildRewardBox(engine::Transform& parent);

}  // namespace content::menu
