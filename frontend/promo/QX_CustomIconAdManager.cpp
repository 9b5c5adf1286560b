/*
 * Picks one ad at Start() and keeps its link, so a later tap opens the ad that was shown.
 */
#include "frontend/promo/QX_CustomIconAdManager.h"

#include "data/QX_CustomAdData.h"
#include "engine/core/Random.h"
#include "engine/system/AddressOpener.h"
#include "engine/ui/Image.h"

void QX_CustomIconAdManager::Start() {
    LoadAd();
}

void QX_CustomIconAdManager::LoadAd() {
    const int n = _AdsData ? static_cast<int>(_AdsData->_ads.size()) : 0;
    if (n == 0) {
        // Nothing to promote: the icon shows nothing and opens nothing.
        if (AdImg) AdImg->SetEnabled(false);
        return;
    }
    // With three ads, an _i of 0 to 2 is a fixed pick, while -1 or 3 draws one. The result indexes
    // _ads directly, so n itself must not be drawn.
    if (_i < 0 || _i >= n) _i = engine::Random::Range(0, n);
    const AdData& ad = _AdsData->_ads[_i];
    if (AdImg) AdImg->sprite = ad._bannerSprite;
    _link = ad._link;
    if (_useCustomColor && AdIcon) AdIcon->color = ad._color;
}

void QX_CustomIconAdManager::OpenAd() {
    if (!_AdsData || _AdsData->_ads.empty()) return;
    engine::AddressOpener::Open(_AdsData->storeDetailsUrlPrefix + _link);
}
