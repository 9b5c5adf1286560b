#pragma once

class RewardAdPanels;
namespace engine {
class Transform;
}

namespace content {

// The rewarded-ad outcome panels of a scene (reward granted, ad skipped, no ad available), all
// hidden, and the RewardAdPanels that shows them: under `parent`, or without one on a canvas of
// their own above the scene's panels. The panels let taps through, so they never stand in the
// way. In a battle they come as a low strip at the bottom, between the stick and HIT, so they
// never cover the fighter in the middle of the screen while the clock runs.
RewardAdPanels& BuildRewardAdPanels(engine::Transform* parent = nullptr, bool inBattle = false);

}  // namespace content
