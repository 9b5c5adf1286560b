#pragma once

#include <memory>
#include <string>

#include "engine/ads/UnitAdNetwork.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {
class RewardedAd;
}

// Shows the rewarded video for an offer and hands the earned reward, by its number, to the
// scene's RewardAdPanels. One ad is kept loaded; it is loaded again after each earned reward
// and whenever a show is asked for with none ready. Lives with its scene (menu and battle).
class RewardedAdManager : public engine::Component {
public:
    static constexpr const char* kTestRewardedAdId = engine::UnitAdNetwork::kTestRewardedUnit;

    static inline engine::Ref<RewardedAdManager> instance;
    std::shared_ptr<engine::RewardedAd> rewardedAd;
    std::string rewardedAdId = engine::UnitAdNetwork::kTestRewardedUnit;
    int rewardNum = 0;

    void Start() override;

    void CreateRewardedAd();
    // The offer buttons call this with their reward number.
    void ShowRewardedAd(int Num);
    void GiveReward();
    void NoAdAvailable();
    void AdSkipped();

    void HandleRewardedAdLoaded();
    void HandleRewardedAdFailedToLoad();
    void HandleRewardedAdOpening();
    void HandleRewardedAdFailedToShow();
    void HandleUserEarnedReward();
    void HandleRewardedAdClosed();
};
