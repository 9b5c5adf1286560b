#include "frontend/ads/RewardedAdManager.h"

#include "engine/ads/AdTypes.h"
#include "engine/ads/RewardedAd.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "frontend/ads/AdPacing.h"
#include "frontend/ads/AdsManager.h"
#include "frontend/rewards/RewardAdPanels.h"

using engine::Log;

namespace {

// Returns null after logging what was lost, for example "reward 3 skipped", so callers must test
// the result.
RewardAdPanels* Panels(const std::string& step) {
    RewardAdPanels* panels = RewardAdPanels::instance.get();
    if (!panels) Log::Warning("No reward panels in this scene; " + step + " skipped");
    return panels;
}

}  // namespace

void RewardedAdManager::Start() {
    instance = this;
    CreateRewardedAd();
}

void RewardedAdManager::CreateRewardedAd() {
    // Without an AdsManager the test switch counts as off and rewardedAdId is used; the first
    // operand guards the dereference.
    const bool test = AdsManager::instance && AdsManager::instance->showTestAds;
    const std::string unit = test ? kTestRewardedAdId : rewardedAdId;
    rewardedAd = engine::RewardedAd::Create(unit, *this);  // the old one is dropped: it is silent
    rewardedAd->LoadAd(engine::AdRequest{});
    // The network calls back only while this manager (and this ad) live.
    rewardedAd->OnAdLoaded.Add([this] { HandleRewardedAdLoaded(); });
    rewardedAd->OnAdOpening.Add([this] { HandleRewardedAdOpening(); });
    rewardedAd->OnAdFailedToShow.Add([this](engine::AdError) { HandleRewardedAdFailedToShow(); });
    rewardedAd->OnUserEarnedReward.Add([this](engine::AdReward) { HandleUserEarnedReward(); });
    rewardedAd->OnAdClosed.Add([this] { HandleRewardedAdClosed(); });
}

void RewardedAdManager::ShowRewardedAd(int Num) {
    rewardNum = Num;
    // The day's free-coins ads are used up: the network has no fill for that offer.
    const bool freeCoins =
        Num == RewardAdPanels::FreeCoinsMenu || Num == RewardAdPanels::FreeCoinsBattle;
    if (freeCoins && !AdPacing::Get().FreeCoinsLeft()) {
        NoAdAvailable();
        Log::Info("Free coins not filled: " +
                  std::to_string(AdPacing::Get().data().freeCoinsPerDay) + " watched today");
        return;
    }
    if (rewardedAd && rewardedAd->IsLoaded()) {
        rewardedAd->Show();
        Log::Info("AdLoaded");
    } else {
        CreateRewardedAd();
        NoAdAvailable();
        Log::Info("NotLoaded");
    }
}

void RewardedAdManager::HandleUserEarnedReward() {
    GiveReward();
    Log::Info("HandleUserEarnedReward");
}

void RewardedAdManager::GiveReward() {
    if (RewardAdPanels* panels = Panels("reward " + std::to_string(rewardNum))) {
        panels->CheckAndGiveReward(rewardNum);
        panels->RewardSuccess();
    }
    // Runs even when no panels took the reward, so an ad is requested for the next show either
    // way.
    CreateRewardedAd();
}

// Grants nothing: the reward depends on the earned-reward event alone.
void RewardedAdManager::HandleRewardedAdFailedToShow() {
    NoAdAvailable();
    Log::Info("HandleRewardedAdFailedToShow");
}

void RewardedAdManager::NoAdAvailable() {
    if (RewardAdPanels* panels = Panels("the no-ad panel")) panels->NoAdAvailable();
    Log::Info("No Ad");
}

void RewardedAdManager::AdSkipped() {
    if (RewardAdPanels* panels = Panels("the skipped panel")) panels->SkippedAd();
    Log::Info("Ad Skipped");
}

void RewardedAdManager::HandleRewardedAdLoaded() {
    Log::Info("HandleRewardedAdLoaded");
}

// Kept for the network's failed-load event, which is deliberately left unsubscribed: a failed
// load stays silent and the next show asks again.
void RewardedAdManager::HandleRewardedAdFailedToLoad() {
    Log::Info("HandleRewardedAdFailedToLoad");
}

// Subscribed, but opening needs no reaction.
void RewardedAdManager::HandleRewardedAdOpening() {}

// Closing early grants nothing and shows no panel.
void RewardedAdManager::HandleRewardedAdClosed() {
    AdPacing::Get().FullScreenAdClosed(engine::Time::unscaledTime());
}
