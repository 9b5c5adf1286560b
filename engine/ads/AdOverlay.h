#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/ads/AdTypes.h"
#include "engine/core/Object.h"

namespace engine {

class Button;
class GameObject;
class Image;
class RectTransform;
class Text;

// How the simulated networks put their ads on screen, as UI canvases of the surviving scene:
//  - a full-screen ad covers the whole window with a card, an "Ad" badge, a countdown, a close
//    button and a status line. While it is up it takes every tap (nothing under it can be
//    touched) and the runtime is suspended, as a backgrounded app would be. Closing it resumes
//    the runtime. A rewarded ad is "watched" once its countdown has run out; closing before
//    then is an early close;
//  - a banner is a strip across the top of the window, over everything but full-screen ads.
// The card's picture comes from the creative builder the game installs (its own characters);
// without one a plain card is drawn. The overlay calls back synchronously; the networks turn
// those calls into main-loop deliveries.
class AdOverlay {
public:
    // What the creative builder is asked to draw into `area`.
    struct Creative {
        AdFormat format = AdFormat::Interstitial;
        bool banner = false;
        bool test = false;
        int pick = 0;  // which of the builder's creatives, drawn from the networks' random source
    };
    using CreativeBuilder = std::function<void(RectTransform& area, const Creative& creative)>;

    struct Show {
        AdFormat format = AdFormat::Interstitial;
        bool test = false;
        int pick = 0;
        std::function<void()> onClicked;             // a tap on the card
        std::function<void()> onWatched;             // the countdown ran out (rewarded: earned)
        std::function<void(bool watched)> onClosed;  // the close button
    };

    static constexpr int kSortingOrder = 30000;
    static constexpr int kBannerSortingOrder = 29000;
    // Seconds an ad plays before it counts as watched.
    static float Duration(AdFormat format);
    static bool IsRewarded(AdFormat format);
    // The status line's hint, worded for the device in use.
    static std::string CloseHint();

    AdOverlay() = default;
    ~AdOverlay();
    AdOverlay(const AdOverlay&) = delete;
    AdOverlay& operator=(const AdOverlay&) = delete;

    void SetCreativeBuilder(CreativeBuilder builder, int choices);
    int creativeChoices() const { return choices_; }

    // Puts a full-screen ad up; false when one is up already (nothing changes then).
    bool Open(Show show);
    bool showing() const { return showing_; }
    AdFormat format() const { return show_.format; }
    float remaining() const { return remaining_; }
    bool watched() const { return watched_; }
    // When (real time, Time::unscaledTime) an ad of `format` last went up; negative if never.
    double lastOpenedAt(AdFormat format) const { return openedAt_[static_cast<int>(format)]; }
    void Close();  // what the close button does
    void Click();  // what a tap on the card does
    Button* closeButton() const;
    Button* cardButton() const;
    // Advances the countdown by `dt` seconds of real time (the service calls it each frame).
    void Step(float dt);

    // Banners: a strip across the top; ids are never reused.
    int AddBanner(bool test, int pick);
    void RemoveBanner(int id);
    int bannerCount() const { return static_cast<int>(banners_.size()); }

    // Puts everything away and resumes the runtime; nothing is called back after this.
    void Shutdown();

private:
    double openedAt_[5] = {-1.0, -1.0, -1.0, -1.0, -1.0};  // by AdFormat
    void Build();
    void Refresh();

    CreativeBuilder builder_;
    int choices_ = 1;
    bool shut_ = false;
    bool showing_ = false;
    bool watched_ = false;
    float remaining_ = 0.f;
    Show show_;

    Ref<GameObject> root_;
    Ref<GameObject> content_;
    Ref<RectTransform> card_;
    Ref<Button> close_;
    Ref<Button> cardButton_;
    Ref<Text> badge_;
    Ref<RectTransform> badgeBox_;
    Ref<Text> countdown_;
    Ref<Image> ring_;
    Ref<Text> status_;

    struct Banner {
        int id;
        Ref<GameObject> root;
    };
    std::vector<Banner> banners_;
    int lastBannerId_ = 0;
};

}  // namespace engine
