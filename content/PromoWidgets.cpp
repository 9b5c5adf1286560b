/*
 * Builds two clickable promotion widgets, a wide banner and a square icon, from UI nodes. Each
 * function lays out the images and labels, adds the manager component that works with the shared
 * ad data, and stores in its fields the parts it is to update. The images and labels inside have
 * raycastTarget turned off, so clicks reach the root, which carries the Button.
 */
#include "content/PromoWidgets.h"

#include "content/HudStyle.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Outline.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Shadow.h"
#include "engine/ui/Text.h"
#include "frontend/promo/BannerTransition.h"
#include "frontend/promo/QX_CustomAdManager.h"
#include "frontend/promo/QX_CustomIconAdManager.h"

using engine::Image;
using engine::RectTransform;
using engine::Vec2;
using engine::Vec4;
using namespace content::hud;

namespace content {
namespace {

Image& Art(const std::string& name, engine::Transform& parent, float inset) {
    Image& img = Fill(name, parent, inset).gameObject().AddComponent<Image>(kWhite);
    // Artwork of another shape is fitted into the frame undistorted.
    img.preserveAspect = true;
    img.raycastTarget = false;
    return img;
}

void SoftShadow(engine::GameObject& go) {
    auto& shadow = go.AddComponent<engine::Shadow>();
    shadow.effectColor = {0.f, 0.f, 0.f, 0.45f};
    shadow.effectDistance = {0.f, -8.f};
    shadow.softness = 10.f;
}

}  // namespace

QX_CustomAdManager& PromoBanner(engine::Transform& parent, Vec2 anchor, Vec2 position,
                                std::shared_ptr<const QX_CustomAdData> ads) {
    constexpr float kW = 640.f, kH = 170.f, kArt = 140.f;
    RectTransform& root = Node("promo banner", parent, anchor, position, {kW, kH});
    Image& face = root.gameObject().AddComponent<Image>(kPanel, Image::Shape::RoundedRect);
    face.cornerRadius = 28.f;
    SoftShadow(root.gameObject());
    root.gameObject().AddComponent<engine::Button>();
    auto& banner = root.gameObject().AddComponent<QX_CustomAdManager>();
    banner._AdsData = std::move(ads);

    // The artwork in a frame of the game's colour; the next game's artwork fades in above it.
    RectTransform& frame =
        Node("art frame", root.transform(), {0.f, 0.5f}, {15.f + kArt * 0.5f, 0.f}, {kArt, kArt});
    // The frame's centre is at 15 + 70 = 85 from the banner's left edge, so it spans 15 to 155.
    // Gold is the starting colour; the banner gets the image as AdIcon.
    Image& icon = frame.gameObject().AddComponent<Image>(kGold, Image::Shape::RoundedRect);
    icon.cornerRadius = 26.f;
    icon.raycastTarget = false;
    banner.AdIcon = icon;
    banner.AdImg = Art("art", frame.transform(), 8.f);
    // Created after AdImg in the same place, so it is drawn on top of it. Swapping the two lines
    // would hide the incoming artwork behind the old one.
    banner.NextImg = Art("next art", frame.transform(), 8.f);
    auto& transition = frame.gameObject().AddComponent<BannerTransition>();
    transition.from = banner.AdImg;
    transition.to = banner.NextImg;
    // Takes the value _transitionTime has now; set that before this line if it is to count.
    transition.duration = banner._transitionTime;
    banner._nextAnim = transition;

    // The name on a plate of the game's colour, and the call to play.
    const float textLeft = 15.f + kArt + 20.f;
    // Text begins at 15 + 140 + 20 = 175. The plate is 640 - 175 - 20 = 445 wide with its centre
    // at 397.5, so it ends 20 short of the right edge.
    RectTransform& plate =
        Node("name plate", root.transform(), {0.f, 0.5f},
             {textLeft + (kW - textLeft - 20.f) * 0.5f, 22.f}, {kW - textLeft - 20.f, 74.f});
    Image& bg = plate.gameObject().AddComponent<Image>(kGold, Image::Shape::RoundedRect);
    // Half of the plate's height of 74, which makes its ends full half circles.
    bg.cornerRadius = 37.f;
    bg.raycastTarget = false;
    banner.NameBG = bg;
    // Starts empty, as the text comes from the ad on show. It is 30 narrower than the plate, which
    // keeps long names off the round ends.
    engine::Text& name = Label("name", plate.transform(), "", 40, kCenter, {0.f, 0.f},
                               {kW - textLeft - 50.f, 64.f}, kWhite);
    name.raycastTarget = false;
    auto& outline = name.gameObject().AddComponent<engine::Outline>();
    outline.effectDistance = {3.f, 3.f};
    banner.NameText = name;
    banner._outline = outline;
    Label("tag", root.transform(), "NEW FROM PEBBLEWORKS  \xE2\x96\xB6  PLAY FREE", 26, {0.f, 0.5f},
          {textLeft + (kW - textLeft - 20.f) * 0.5f, -44.f}, {kW - textLeft - 20.f, 40.f},
          kPorcelain, false)
        .raycastTarget = false;

    // The handler holds a Ref and tests it at each click, so a click after the banner is gone does
    // nothing.
    engine::Ref<QX_CustomAdManager> ref(banner);
    root.gameObject().GetComponent<engine::Button>()->onClick.Add([ref] {
        if (ref) ref->OpenAd();
    });
    return banner;
}

QX_CustomIconAdManager& PromoIcon(engine::Transform& parent, Vec2 anchor, Vec2 position, float size,
                                  std::shared_ptr<const QX_CustomAdData> ads, int index) {
    RectTransform& root = Node("promo icon", parent, anchor, position, {size, size});
    Image& frame = root.gameObject().AddComponent<Image>(kGold, Image::Shape::RoundedRect);
    // Measures here are shares of `size`, so the icon scales as a whole: at size 100 the corners
    // are 22, the art's inset 6 and the caption's font 16.
    frame.cornerRadius = size * 0.22f;
    SoftShadow(root.gameObject());
    root.gameObject().AddComponent<engine::Button>();
    auto& icon = root.gameObject().AddComponent<QX_CustomIconAdManager>();
    icon._AdsData = std::move(ads);
    icon._i = index;
    // Here the root's own image is the coloured frame, where the banner uses a child, so it also
    // takes the clicks and must stay a raycast target.
    icon.AdIcon = frame;
    icon.AdImg = Art("art", root.transform(), size * 0.06f);
    Label("caption", root.transform(), "MORE GAMES", static_cast<int>(size * 0.16f), kBottom,
          {0.f, -size * 0.2f}, {size * 1.3f, size * 0.22f}, kPorcelain)
        .raycastTarget = false;
    return icon;
}

}  // namespace content
