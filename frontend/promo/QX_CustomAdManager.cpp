/*
 * Runs the banner's loop over the ad list and opens the store page of the game on show. Enabling
 * starts Cycle, which alternates ChangeAd, showing an entry, with LoadNextAd, fading in the one
 * after it. Both work from _i, which after ChangeAd points at the entry to come, while _link stays
 * with the one last shown.
 */
#include "frontend/promo/QX_CustomAdManager.h"

#include "data/QX_CustomAdData.h"
#include "engine/system/AddressOpener.h"
#include "engine/system/Network.h"
#include "engine/ui/Image.h"
#include "engine/ui/Outline.h"
#include "engine/ui/Text.h"
#include "frontend/promo/BannerTransition.h"

int QX_CustomAdManager::count() const {
    return _AdsData ? static_cast<int>(_AdsData->_ads.size()) : 0;
}

void QX_CustomAdManager::OnEnable() {
    // Offline there is no store page to open: the banner steps aside.
    if (!engine::Network::IsReachable()) {
        gameObject().SetActive(false);
        return;
    }
    if (count() == 0) {
        // Nothing to promote: the banner shows nothing and opens nothing.
        if (AdImg) AdImg->SetEnabled(false);
        if (NextImg) NextImg->SetEnabled(false);
        if (NameText) NameText->text.clear();
        return;
    }
    StartRoutine(Cycle());
}

void QX_CustomAdManager::OnDisable() {
    // OnEnable starts a new Cycle each time, so the old one ends here. _i is kept, and the banner
    // resumes with the next entry.
    StopAllRoutines();
}

engine::Routine QX_CustomAdManager::Cycle() {
    ChangeAd();
    co_await engine::WaitRealtime(_waitTime);
    for (;;) {
        LoadNextAd();
        co_await engine::WaitRealtime(_transitionTime);
        ChangeAd();
        co_await engine::WaitRealtime(_waitTime);
    }
}

void QX_CustomAdManager::ChangeAd() {
    if (count() == 0) return;
    // With three ads, showing index 2 leaves _i at 3, and the next call wraps it to 0.
    if (_i < 0 || _i >= count()) _i = 0;
    const AdData& ad = _AdsData->_ads[_i];
    if (AdImg) AdImg->sprite = ad._bannerSprite;
    if (NameText) NameText->text = ad._name;
    _link = ad._link;
    if (_useCustomColor) {
        if (_outline) _outline->effectColor = ad._color;
        if (NameBG) NameBG->color = ad._color;
        if (AdIcon) AdIcon->color = ad._color;
    }
    ++_i;
}

void QX_CustomAdManager::LoadNextAd() {
    if (count() == 0) return;
    // Wraps as ChangeAd does but leaves _i alone, so the artwork faded in is the one ChangeAd
    // shows next.
    const int next = _i >= 0 && _i < count() ? _i : 0;
    if (NextImg) NextImg->sprite = _AdsData->_ads[next]._bannerSprite;
    if (_nextAnim) _nextAnim->SetTrigger("animate");
}

void QX_CustomAdManager::OpenAd() {
    if (count() == 0 || !engine::Network::IsReachable()) return;
    engine::AddressOpener::Open(_AdsData->storeDetailsUrlPrefix + _link);
}
