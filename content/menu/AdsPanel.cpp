/*
 * Creates the rewarded-ad manager, builds the panels that show an offer's outcome and links them
 * to the spin wheel and the character selection found in the scene. This must run after the panels
 * that own those two, or the searches can't find them.
 */
#include "content/menu/AdsPanel.h"

#include "content/RewardPanelsView.h"
#include "content/menu/MenuBuild.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "frontend/ads/AppOpen.h"
#include "frontend/ads/RewardedAdManager.h"
#include "frontend/menu/MainManager.h"
#include "frontend/rewards/RewardAdPanels.h"
#include "frontend/rewards/SpinWheel.h"
#include "progression/PlayerSelManager.h"

namespace content::menu {

void BuildAdsPanel(MenuBuild& menu) {
    engine::GameObject& offers = engine::GameObject::Create("RewardedAdManager");
    offers.AddComponent<RewardedAdManager>().rewardedAdId = "za-unit/rewarded-menu-offers";
    RewardAdPanels& panels = BuildRewardAdPanels(&menu.Place(MenuPlace::RewardPanels));
    // The panels built before this one (the slots run in order) are in the scene already.
    engine::Runtime& rt = engine::Runtime::Get();
    panels.Wheel = rt.FindObjectOfType<SpinWheel>(true);
    panels._playerSelManager = rt.FindObjectOfType<PlayerSelManager>(true);
    menu.AddButton(MenuButton::FreeCoins, [] {
        // The manager is looked up at the press instead of being captured, so a press while there
        // is none does nothing.
        if (RewardedAdManager* ads = RewardedAdManager::instance.get())
            ads->ShowRewardedAd(RewardAdPanels::FreeCoinsMenu);
    });

    engine::GameObject::Create("AppOpen").AddComponent<AppOpen>()._adUnitId =
        "za-unit/app-open-menu";
}

}  // namespace content::menu
