#include "content/SurvivingManagers.h"

#include "combat/AudioManager.h"
#include "content/GameAssets.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "frontend/ads/AdsManager.h"
#include "frontend/rewards/PendingReward.h"
#include "progression/CurrencyManager.h"
#include "progression/PlayerSelManager.h"

namespace content {
namespace {
// The coins a fresh install starts with.
constexpr int kStartingCoins = 500;

// The game's own ad identifiers (the networks' test identifiers are the facade's defaults).
void AuthorAds(AdsManager& ads) {
    ads.appId = "za-app-4417203958~2290461185";
    ads.BannerAdId = "za-unit/banner-menu-top";
    ads.InterstitialAdId = "za-unit/interstitial-between-battles";
    ads.KlavoAdId = "5510203";
    ads.interstitialKeyword = "games";
    ads.bHasBanner = true;
    // Off: the menu asks for its own banner, and a second one made here would outlive the
    // battle's close of the first.
    ads.bShowBannerAtStart = false;
    ads.showTestAds = false;
}
}  // namespace

void EnsureSurvivingManagers() {
    // Held in a build so that the fields below are set before the managers wake.
    engine::Runtime& runtime = engine::Runtime::Get();
    runtime.BeginBuild();
    const bool starting = !CurrencyManager::instance;
    if (starting) {
        engine::GameObject& go = engine::GameObject::Create("CurrencyManager");
        go.AddComponent<CurrencyManager>()._CoinDefaultValue = kStartingCoins;
    }
    if (!AudioManager::instance) {
        engine::GameObject& go = engine::GameObject::Create("AudioManager");
        go.AddComponent<AudioManager>().Use(Sounds());
    }
    if (!AdsManager::instance) {
        engine::GameObject& go = engine::GameObject::Create("AdsManager");
        AuthorAds(go.AddComponent<AdsManager>());
    }
    runtime.EndBuild();
    // A spin or a reward count that a kill or a quit cut short is paid before anything shows.
    if (starting) PendingReward::PayLeftOver();
    // The stored choice of character, so that a restart, or a start straight into a battle,
    // plays it before any roster has been opened; the menu opens on it too.
    if (starting) PlayerSelManager::SelectedPlayerNum = PlayerSelManager::LoadSelection();
}

}  // namespace content
