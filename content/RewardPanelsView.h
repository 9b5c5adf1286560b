#pragma once

class RewardAdPanels;

namespace content {

// The rewarded-ad outcome panels of a scene (reward granted, ad skipped, no ad available), on
// a canvas of their own above the scene's panels, all hidden; and the RewardAdPanels that shows
// them. The panels let taps through, so they never stand in the way.
RewardAdPanels& BuildRewardAdPanels();

}  // namespace content
