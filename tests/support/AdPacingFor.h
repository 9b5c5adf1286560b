#pragma once

#include "data/AdPacingData.h"
#include "frontend/ads/AdPacing.h"

// The game's one ad pacing, set afresh for a test: the shipped caps, or none at all for tests of
// the places that ask for interstitials (every interstitial asked for may show).
inline void UseShippedAdPacing() {
    AdPacing::Get().Reset();
    AdPacing::Get().Configure(AdPacingData{});
}
inline void LiftAdPacing() {
    AdPacing::Get().Reset();
    AdPacing::Get().Configure(
        {.freeBattles = 0, .minSecondsApart = 0, .minBattlesApart = 0, .quietSecondsAfterAd = 0});
}
