#pragma once

class RewardAdPanels;
namespace engine {
class Transform;
}

namespace content {

// The rewarded-ad outcome panels of a scene (reward granted, ad skipped, no ad available), all
// hidden, and the RewardAdPanels that shows them: under `parent`, or without one on a canvas of
// their own above the scene's panels. The panels let taps through, so they never stand in the
// way.
RewardAdPanels& BuildRewardAdPanels(engine::Transform* parent = nullptr);

}  // namespace content
