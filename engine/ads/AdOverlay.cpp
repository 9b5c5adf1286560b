/*
 * Draws simulated ads as UI canvases and runs the countdown of the full-screen one. Open builds
 * the canvas on first use, fills in the current ad and suspends the runtime; Step then counts down
 * and reports the ad as watched, and Close hides the canvas, resumes the runtime and reports
 * whether the countdown had finished. The full-screen canvas is hidden and reused between ads,
 * while a banner gets a canvas of its own. After Shutdown no further ad or banner can be put up.
 */
#include "engine/ads/AdOverlay.h"

#include <cmath>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Shadow.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"

namespace engine {
namespace {

constexpr Vec4 kBackdrop{0.02f, 0.03f, 0.06f, 0.97f};
constexpr Vec4 kBadge{1.f, 0.8f, 0.2f, 1.f};
constexpr Vec4 kInk{0.05f, 0.06f, 0.1f, 1.f};
constexpr Vec4 kLight{0.93f, 0.95f, 0.98f, 1.f};
constexpr Vec4 kDark{0.1f, 0.12f, 0.2f, 1.f};
constexpr Vec4 kBannerBand{0.08f, 0.1f, 0.18f, 0.98f};

RectTransform& Node(const std::string& name, Transform& parent, Vec2 anchor, Vec2 position,
                    Vec2 size) {
    RectTransform& rt = RectTransform::Create(name, &parent);
    rt.Place(anchor, position, size);
    return rt;
}

RectTransform& Fill(const std::string& name, Transform& parent, float inset = 0.f) {
    RectTransform& rt = RectTransform::Create(name, &parent);
    rt.Stretch(inset);
    return rt;
}

// Text shrinks to fit its box, down to half the asked size. It is no raycast target, so a tap on
// it reaches the button or backdrop behind.
Text& Label(Transform& parent, const std::string& name, const std::string& text, int size,
            Vec2 anchor, Vec2 position, Vec2 box, Vec4 colour) {
    RectTransform& rt = Node(name, parent, anchor, position, box);
    Text& label = rt.gameObject().AddComponent<Text>(text, size);
    label.color = colour;
    label.bold = true;
    label.bestFit = true;
    label.minFontSize = size / 2;
    label.raycastTarget = false;
    return label;
}

// The creative drawn when the game installed none: a plain sponsored card.
void PlainCreative(RectTransform& area, const AdOverlay::Creative& creative) {
    Image& face = area.gameObject().AddComponent<Image>(kDark, Image::Shape::RoundedRect);
    face.raycastTarget = false;
    const int size = creative.banner ? 40 : 90;
    // A stretched area can have a negative sizeDelta, as the banner's -130 does, which is no
    // usable width; the label then takes 1200.
    Label(area.transform(), "text", "Sponsored", size, {0.5f, 0.5f}, {0.f, 0.f},
          {area.sizeDelta.x > 0.f ? area.sizeDelta.x : 1200.f, size * 1.5f}, kLight);
}

// The "Ad" mark every ad carries, so it can never pass for the game's own screen.
void Badge(Transform& parent, bool test, Vec2 anchor, Vec2 position, float height,
           Ref<Text>* textOut, Ref<RectTransform>* boxOut) {
    // At height 72 this gives 244.8 for a test ad and 122.4 otherwise, the widths Open sets again
    // for each ad; change them together.
    const float width = test ? height * 3.4f : height * 1.7f;
    RectTransform& box = Node("ad badge", parent, anchor, position, {width, height});
    Image& face = box.gameObject().AddComponent<Image>(kBadge, Image::Shape::RoundedRect);
    face.cornerRadius = height * 0.3f;
    face.raycastTarget = false;
    Text& t = Fill("label", box.transform(), 6.f)
                  .gameObject()
                  .AddComponent<Text>(test ? "Test Ad" : "Ad", static_cast<int>(height * 0.62f));
    t.color = kInk;
    t.bold = true;
    t.raycastTarget = false;
    if (textOut) *textOut = t;
    if (boxOut) *boxOut = box;
}

}  // namespace

float AdOverlay::Duration(AdFormat format) {
    return IsRewarded(format) ? 10.f : 5.f;
}

bool AdOverlay::IsRewarded(AdFormat format) {
    return format == AdFormat::Rewarded || format == AdFormat::PlacementRewarded;
}

AdOverlay::~AdOverlay() {
    Shutdown();
}

// The builder is used from the next ad or banner on. At least one choice is reported, even for a
// count of zero or less.
void AdOverlay::SetCreativeBuilder(CreativeBuilder builder, int choices) {
    builder_ = std::move(builder);
    choices_ = choices < 1 ? 1 : choices;
}

Button* AdOverlay::closeButton() const {
    return close_.get();
}

Button* AdOverlay::cardButton() const {
    return cardButton_.get();
}

// Runs once, from the first Open. The parts that change from ad to ad are kept in Ref members,
// which Open and Refresh use without a null check, so each of them must be set here.
void AdOverlay::Build() {
    RectTransform& rootRt = RectTransform::Create("ad overlay", nullptr);
    Canvas& canvas = rootRt.gameObject().AddComponent<Canvas>();
    canvas.expand = true;
    canvas.sortingOrder = kSortingOrder;
    root_ = rootRt.gameObject();
    // Keeps the canvas through scene changes, since root_ is reused for later ads.
    DontDestroyOnLoad(rootRt.gameObject());

    // The backdrop is a raycast target over the whole window: no tap reaches the game.
    RectTransform& backdrop = Fill("backdrop", rootRt.transform());
    backdrop.gameObject().AddComponent<Image>(kBackdrop);

    RectTransform& card =
        Node("card", rootRt.transform(), {0.5f, 0.5f}, {0.f, -10.f}, {1500.f, 780.f});
    Image& cardFace = card.gameObject().AddComponent<Image>(kDark, Image::Shape::RoundedRect);
    cardFace.cornerRadius = 40.f;
    Button& cardButton = card.gameObject().AddComponent<Button>();
    cardButton.pressedScale = 0.99f;
    cardButton.onClick.Add([this] { Click(); });
    cardButton.navigable = false;  // the keys close an ad; they do not follow it
    cardButton_ = cardButton;
    card_ = card;

    // Built as a normal badge; Open sets the text and width that suit the ad.
    Badge(rootRt.transform(), false, {0.f, 1.f}, {40.f, -36.f}, 72.f, &badge_, &badgeBox_);

    RectTransform& dial =
        Node("countdown", rootRt.transform(), {1.f, 1.f}, {-170.f, -30.f}, {104.f, 104.f});
    Image& track = dial.gameObject().AddComponent<Image>(kDark, Image::Shape::Ring);
    track.thickness = 10.f;
    track.raycastTarget = false;
    RectTransform& ringRt = Fill("ring", dial.transform());
    Image& ring = ringRt.gameObject().AddComponent<Image>(kBadge, Image::Shape::Ring);
    ring.thickness = 10.f;
    ring.fillMethod = Image::FillMethod::Radial360;
    ring.raycastTarget = false;
    ring_ = ring;
    countdown_ =
        Label(dial.transform(), "seconds", "5", 46, {0.5f, 0.5f}, {0.f, 0.f}, {90.f, 70.f}, kLight);

    RectTransform& close =
        Node("close ad", rootRt.transform(), {1.f, 1.f}, {-36.f, -30.f}, {104.f, 104.f});
    Image& closeFace = close.gameObject().AddComponent<Image>(kLight, Image::Shape::Circle);
    (void)closeFace;
    RectTransform& cross = Node("cross", close.transform(), {0.5f, 0.5f}, {0.f, 0.f}, {48.f, 48.f});
    Image& crossImg = cross.gameObject().AddComponent<Image>(kInk, Image::Shape::Cross);
    crossImg.thickness = 10.f;
    crossImg.raycastTarget = false;
    Button& closeButton = close.gameObject().AddComponent<Button>();
    closeButton.onClick.Add([this] { Close(); });
    closeButton.navRole = Selectable::NavRole::Back;  // Escape or B closes the ad
    closeButton.defaultFocus = true;
    close_ = closeButton;

    status_ = Label(rootRt.transform(), "status", "", 40, {0.5f, 0.f}, {0.f, 34.f}, {1500.f, 60.f},
                    kLight);
}

// Refuses while an ad is up or after Shutdown, before touching any state, so the running ad keeps
// its callbacks and countdown.
bool AdOverlay::Open(Show show) {
    if (showing_ || shut_) return false;
    if (!root_) Build();
    show_ = std::move(show);
    showing_ = true;
    watched_ = false;
    remaining_ = Duration(show_.format);
    // The format's integer value is the index, so openedAt_ needs an entry for each AdFormat
    // value.
    openedAt_[static_cast<int>(show_.format)] = Time::unscaledTime();

    // A fresh picture each time; the old one is hidden at once (destroys wait for a live frame).
    if (GameObject* old = content_.get()) {
        old->SetActive(false);
        Destroy(*old);
    }
    RectTransform& area = Fill("creative", card_->transform(), 24.f);
    content_ = area.gameObject();
    const Creative creative{show_.format, false, show_.test, show_.pick};
    if (builder_)
        builder_(area, creative);
    else
        PlainCreative(area, creative);

    badge_->text = show_.test ? "Test Ad" : "Ad";
    badgeBox_->sizeDelta.x = show_.test ? 245.f : 122.f;
    root_->SetActive(true);
    Refresh();
    // A finger held on a game button when the ad came up must not click it afterwards.
    UiSystem::CancelAllPointers();
    // Paired with the resume in Close or Shutdown; a new way of ending an ad must resume the
    // runtime too.
    if (Runtime* rt = Runtime::TryGet()) rt->SetSuspended(true);
    return true;
}

// How to close the ad with what the player is holding.
std::string AdOverlay::CloseHint() {
    switch (Input::lastDevice()) {
        case InputDevice::Touch:
            return "Tap X to close the ad";
        case InputDevice::Mouse:
            return "Click X to close the ad";
        case InputDevice::Keyboard:
            return "Press Escape to close the ad";
        case InputDevice::Gamepad:
            return "Press B to close the ad";
    }
    return "";
}

// Rounds the seconds up: with 4.2 of 5 left the ring is 0.84 full and the number reads 5, so 0
// does not appear before the ad counts as watched. As Step calls this during the countdown, the
// close hint follows a change of input device.
void AdOverlay::Refresh() {
    if (!showing_) return;
    const float total = Duration(show_.format);
    ring_->fillAmount = total > 0.f ? remaining_ / total : 0.f;
    countdown_->text = watched_ ? "0" : std::to_string(static_cast<int>(std::ceil(remaining_)));
    const bool rewarded = IsRewarded(show_.format);
    if (rewarded)
        status_->text = watched_ ? "Reward earned! Close the ad to collect it"
                                 : "Watch to the end to earn your reward";
    else
        status_->text = watched_ ? "Thanks for watching" : CloseHint();
}

// Does nothing once the ad is watched, so onWatched runs at most once per ad. A negative or zero
// `dt` leaves the time as it is.
void AdOverlay::Step(float dt) {
    if (!showing_ || watched_) return;
    if (dt > 0.f) remaining_ -= dt;
    // The small margin absorbs the rounding left by many float subtractions, which could otherwise
    // cost an extra frame.
    if (remaining_ <= 1e-4f) {
        remaining_ = 0.f;
        watched_ = true;
        // The watched state and its texts are in place before the callback runs.
        Refresh();
        if (show_.onWatched) show_.onWatched();
        return;
    }
    Refresh();
}

// Leaves the ad open and the countdown running, so one ad can report several clicks.
void AdOverlay::Click() {
    if (showing_ && show_.onClicked) show_.onClicked();
}

void AdOverlay::Close() {
    if (!showing_) return;
    // Cleared first, so a second Close returns at once and onClosed is not called twice.
    showing_ = false;
    if (root_) root_->SetActive(false);
    if (Runtime* rt = Runtime::TryGet()) rt->SetSuspended(false);
    // Moved to a local because show_ is emptied before the call. By then the overlay is idle and
    // the runtime resumed, so the callback can open the next ad.
    auto onClosed = std::move(show_.onClosed);
    const AdFormat format = show_.format;
    show_ = Show{};
    // Kept so that format() still names the ad that has just closed.
    show_.format = format;
    if (onClosed) onClosed(watched_);
}

// Returns 0 after Shutdown; real ids start at 1, so 0 never names a banner.
int AdOverlay::AddBanner(bool test, int pick) {
    if (shut_) return 0;
    RectTransform& rootRt = RectTransform::Create("ad banner", nullptr);
    Canvas& canvas = rootRt.gameObject().AddComponent<Canvas>();
    canvas.expand = true;
    canvas.sortingOrder = kBannerSortingOrder;
    DontDestroyOnLoad(rootRt.gameObject());
    // Full width at the top, as tall as a phone's adaptive banner in landscape.
    RectTransform& strip = RectTransform::Create("strip", &rootRt.transform());
    // Anchored to both top corners with the pivot on the top edge: a width delta of 0 spans the
    // window, and the 96 of height hangs down from the top.
    strip.SetAnchors({0.f, 1.f}, {1.f, 1.f});
    strip.pivot = {0.5f, 1.f};
    strip.sizeDelta = {0.f, 96.f};
    strip.anchoredPosition = {0.f, 0.f};
    strip.gameObject().AddComponent<Image>(kBannerBand);
    Badge(strip.transform(), test, {0.f, 0.5f}, {14.f, 0.f}, 52.f, nullptr, nullptr);
    RectTransform& area = RectTransform::Create("creative", &strip.transform());
    area.SetAnchors({0.f, 0.f}, {1.f, 1.f});
    // Leaves room for the badge on the left. With a centred pivot a test banner's area starts 110
    // + 100 = 210 in and ends 10 short of the right edge, against a badge 52 * 3.4 = 177 wide; a
    // normal one starts at 120, against 88.
    area.sizeDelta = {test ? -220.f : -130.f, -12.f};
    area.anchoredPosition = {test ? 100.f : 55.f, 0.f};
    // A banner carries the Interstitial format, so a builder must look at `banner` to tell the two
    // apart.
    const Creative creative{AdFormat::Interstitial, true, test, pick};
    if (builder_)
        builder_(area, creative);
    else
        PlainCreative(area, creative);
    banners_.push_back({++lastBannerId_, rootRt.gameObject()});
    return lastBannerId_;
}

// An unknown id is ignored. The banner is hidden at once, as its destruction may come later.
void AdOverlay::RemoveBanner(int id) {
    if (shut_) return;
    for (auto it = banners_.begin(); it != banners_.end(); ++it) {
        if (it->id != id) continue;
        if (GameObject* go = it->root.get()) {
            go->SetActive(false);
            Destroy(*go);
        }
        banners_.erase(it);
        // The erase has invalidated the iterator, so the loop must not go on.
        return;
    }
}

// Reached from the destructor as well as from the service's stop, so it has to bear being called
// twice. An ad still up is dropped without its onClosed.
void AdOverlay::Shutdown() {
    shut_ = true;
    banners_.clear();
    // Resumes the runtime only if an ad of this overlay was holding it suspended.
    if (showing_) {
        showing_ = false;
        show_ = Show{};
        if (root_) root_->SetActive(false);
        if (Runtime* rt = Runtime::TryGet()) rt->SetSuspended(false);
    }
    builder_ = nullptr;
}

}  // namespace engine
